// engine/core/template.h — a template (prefab): a name and the build of an object's components
// and children. Scene::Instantiate makes an object from it and runs every creation step of the
// new subtree as soon as the build returns.
#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};

} // namespace engine
