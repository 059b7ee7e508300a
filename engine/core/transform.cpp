/*
 * Keeps a local pose and works out world values on demand by recursing up the parent chain; world
 * setters convert into the parent's space and store the local result. Nothing is cached, so
 * writing a local field needs no update call. Child order is held twice, in the transform's links
 * and in the game object's list, and both must stay in step. SetParent leaves relinking to the
 * scene, then uses the same world setters to keep the pose.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle would otherwise read as 359.99999 or round up to 360 itself.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
} // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qf) {
    // In double, and the pitch from atan2 rather than asin: near straight up or down asin of a
    // value close to 1 loses most of its digits, and the yaw then comes from float noise.
    const glm::dquat q(qf);
    const glm::dvec3 f = q * glm::dvec3(0, 0, 1);
    const glm::dvec3 u = q * glm::dvec3(0, 1, 0);
    const glm::dvec3 r = q * glm::dvec3(1, 0, 0);
    const double horizontal = std::sqrt(f.x * f.x + f.z * f.z);  // cos of the pitch
    // The forward axis is (sin yaw cos pitch, -sin pitch, cos yaw cos pitch). As the root is not
    // negative, pitch stays within -90..90: 100 comes back as 80, with yaw and roll turned by 180.
    const double x = std::atan2(-f.y, horizontal);
    double y = 0, z = 0;
    // Below this the float input cannot tell yaw from roll; all of it goes to the yaw.
    constexpr double kVertical = 5e-4;
    if (horizontal > kVertical) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // With roll taken as 0 the right axis is (cos yaw, 0, -sin yaw). Pitch 90, yaw 50, roll 20
        // reads back as yaw 30, roll 0, which is the same rotation.
        y = std::atan2(-r.z, r.x);
    }
    return {Wrap360(float(glm::degrees(x))), Wrap360(float(glm::degrees(y))), Wrap360(float(glm::degrees(z)))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-7f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-7f) x = glm::cross(glm::vec3(0, 0, -1), z);  // looking straight up/down
    x = glm::normalize(x);
    // Recomputed because up need not be perpendicular to forward, and quat_cast needs orthonormal
    // columns.
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

// Compares the first segment with direct children, so a bare name does not reach grandchildren.
// When the rest of the path fails under one child, the search goes on to later siblings of the
// same name.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& links = parent_->children_;
    auto& owned = parent_->owner_->children_;
    const int from = SiblingIndex();
    // The index is the final place: in A B C D, moving A to 2 gives B C A D, and moving D to 1
    // gives A D B C.
    const int to = std::clamp(index, 0, int(links.size()) - 1);
    if (from == to) return;
    // Both lists hold the children in the same order; rotate the same range in each.
    auto move = [&](auto& list) {
        if (from < to) std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
        else std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    };
    move(links);
    move(owned);
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->LocalToWorld() * m : m;
}

glm::vec3 Transform::Position() const {
    return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? glm::vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
}

// A per-axis product that ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about z is stretched along its own y, yet the 2 shows on x.
glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale : localScale; }
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = EulerToQuat(d); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(p, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // Read while parent_ is still the old parent; after Reparent these would give the new world
    // pose.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    owner_->scene().Reparent(*owner_, newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of 4 becomes 0.5. An axis where the parent's scale is 0
        // keeps the undivided world value.
        localScale = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                               ps.z != 0 ? scale.z / ps.z : scale.z);
    }
}

} // namespace engine
