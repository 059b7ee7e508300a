/*
 * Holds each part's offset from rest together with a flag saying whether it was written. Pose
 * functions fill a cleared pose, Blend glides between two of them, and Override and Add stack
 * layers onto a result. The flag lets a layer leave alone the parts it does not animate.
 */
#include "engine/anim/pose.h"

#include "engine/core/transform.h"

#include <algorithm>

namespace engine {

namespace {
// Indexing returns a reference, so unwritten parts need a lasting rest value to refer to.
const PartPose kRest{};

PartPose Mix(const PartPose& a, const PartPose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t), glm::mix(a.scale, b.scale, t)};
}
} // namespace

void Pose::Resize(int parts) {
    parts_.assign(size_t(parts < 0 ? 0 : parts), PartPose{});
    written_.assign(parts_.size(), 0);
}

// Resets in place and keeps the storage, as it runs for every layer on each step.
void Pose::Clear() {
    for (size_t i = 0; i < parts_.size(); ++i) {
        parts_[i] = PartPose{};
        written_[i] = 0;
    }
}

const PartPose& Pose::operator[](int part) const { return Written(part) ? parts_[size_t(part)] : kRest; }

void Pose::Move(int part, glm::vec3 offset) {
    if (part < 0 || part >= Size()) return;
    parts_[size_t(part)].position += offset;
    written_[size_t(part)] = 1;
}

// Multiplied on the right, so a second turn of the same part goes about its already turned axes,
// and the order of calls matters.
void Pose::Turn(int part, glm::vec3 degrees) {
    if (part < 0 || part >= Size()) return;
    PartPose& p = parts_[size_t(part)];
    p.rotation = p.rotation * EulerToQuat(degrees);
    written_[size_t(part)] = 1;
}

// Factors multiply: 2 and then 1.5 stretch the part by 3 in all.
void Pose::Stretch(int part, glm::vec3 factor) {
    if (part < 0 || part >= Size()) return;
    parts_[size_t(part)].scale *= factor;
    written_[size_t(part)] = 1;
}

void Pose::Set(int part, const PartPose& pose) {
    if (part < 0 || part >= Size()) return;
    parts_[size_t(part)] = pose;
    written_[size_t(part)] = 1;
}

void Pose::Blend(const Pose& a, const Pose& b, float t, Pose& out) {
    const int n = std::max(a.Size(), b.Size());
    if (out.Size() != n) out.Resize(n);
    for (int i = 0; i < n; ++i) {
        // A part written on one side only glides to or from rest, because the other side reads as
        // rest. It counts as written so that the layer keeps affecting it during the glide.
        const bool any = a.Written(i) || b.Written(i);
        const PartPose mixed = Mix(a[i], b[i], t);
        out.parts_[size_t(i)] = mixed;
        out.written_[size_t(i)] = any ? 1 : 0;
    }
}

void Pose::Override(const Pose& layer, float weight) {
    for (int i = 0; i < std::min(Size(), layer.Size()); ++i) {
        if (!layer.Written(i)) continue;
        // Over a position of 2, a layer at 6 with weight 0.25 gives 3. If nothing below wrote the
        // part, the mix starts from rest.
        parts_[size_t(i)] = Mix((*this)[i], layer[i], weight);
        written_[size_t(i)] = 1;
    }
}

void Pose::Add(const Pose& layer, float weight) {
    for (int i = 0; i < std::min(Size(), layer.Size()); ++i) {
        if (!layer.Written(i)) continue;
        const PartPose& l = layer[i];
        PartPose p = (*this)[i];
        p.position += l.position * weight;
        // Slerp from the identity takes just the weighted share of the turn. Likewise a scale of 2
        // at weight 0.25 multiplies by 1.25, and weight 0 changes nothing.
        p.rotation = p.rotation * glm::slerp(glm::quat(1, 0, 0, 0), l.rotation, weight);
        p.scale *= glm::mix(glm::vec3(1.0f), l.scale, weight);
        parts_[size_t(i)] = p;
        written_[size_t(i)] = 1;
    }
}

} // namespace engine
