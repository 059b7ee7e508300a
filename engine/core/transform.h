// engine/core/transform.h — position, rotation and scale of a game object, local and world.
// Owned by its GameObject (a member, not a component). World: y up, left-handed, forward is +z,
// Euler angles in degrees. Children are owned by the GameObject; the transform only links them.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* Parent() const { return parent_; }
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_[size_t(index)]; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Finds a descendant by name; "a/b" walks a path. Null when nothing matches.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    // Moves this object to `index` among its siblings (clamped), which changes UI draw order
    // and page order. Root objects keep their place.
    void SetSiblingIndex(int index);

    // Moves this object under newParent (null: the scene root). With worldPositionStays the
    // world pose is kept and the local pose recomputed.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 LocalToWorld() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;
    glm::vec3 EulerAngles() const;              // world, degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Rotation helpers in the engine's conventions (degrees, left-handed, Z then X then Y).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace engine
