// engine/anim/pose.h — a figure's pose as offsets from its rest pose, one entry per part of the
// figure's controller (its joints: body, head, arms, legs ...). Procedural state functions write
// the parts they move; parts nobody wrote stay at rest. Fixed size once made, so evaluating a
// pose every frame allocates nothing.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct PartPose {
    glm::vec3 position{0.0f};                   // added to the rest position (parent's space)
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // applied after the rest rotation (local)
    glm::vec3 scale{1.0f};                      // multiplies the rest scale
};

class Pose {
public:
    Pose() = default;
    explicit Pose(int parts) { Resize(parts); }
    void Resize(int parts);
    int Size() const { return int(parts_.size()); }
    // Every part back to rest and unwritten.
    void Clear();

    // Writers; an index outside the figure (-1: a part this figure lacks) is ignored.
    void Move(int part, glm::vec3 offset);     // adds to the position offset
    void Turn(int part, glm::vec3 degrees);    // turns further, Euler degrees (Z, X, Y order)
    void Stretch(int part, glm::vec3 factor);  // multiplies the scale
    void Set(int part, const PartPose& pose);

    bool Written(int part) const { return part >= 0 && part < Size() && written_[size_t(part)]; }
    // The part's offset; rest for a part nobody wrote.
    const PartPose& operator[](int part) const;

    // out = a blended toward b by t (0: a, 1: b), part by part; a part unwritten in one side
    // counts as rest there. `out` may be `a`.
    static void Blend(const Pose& a, const Pose& b, float t, Pose& out);
    // Layering: the parts `layer` wrote are pulled toward its pose by weight (override), or get
    // its offsets scaled by weight on top (additive).
    void Override(const Pose& layer, float weight);
    void Add(const Pose& layer, float weight);

private:
    std::vector<PartPose> parts_;
    std::vector<uint8_t> written_;
};

} // namespace engine
