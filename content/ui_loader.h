// content/ui_loader.h — builds UI trees from assets/ui/*.json. A node names its type ("node",
// "panel", "label", "button", "bar", "switch", "raw"), its placement in the parent and its look; children
// nest. Behaviour is attached afterwards by the screen builders, which find nodes by path.
//
//   { "name": "Panel", "type": "panel", "anchor": [0.5, 0.5], "offset": [0, 20], "size": [300, 360],
//     "color": "#FFFFFF", "alpha": 0.95, "children": [ { "name": "Title", "type": "label", "text": "Day 1" } ] }
#pragma once
#include "engine/core/game_object.h"

#include <stdexcept>
#include <string>

namespace content {

// Bad content: the message names the file and the node.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the tree in `file` (relative to the assets folder) under `parent`; throws ContentError.
engine::GameObject* LoadUiTree(engine::Scene& scene, engine::Transform* parent, const std::string& assetsDir,
                               const std::string& file);

// Finds a node by path below `root`; throws ContentError naming the path when it is missing.
engine::GameObject& Need(engine::GameObject& root, const std::string& path);
template <class T>
T& NeedComponent(engine::GameObject& root, const std::string& path) {
    engine::GameObject& o = Need(root, path);
    T* c = o.GetComponent<T>();
    if (!c) throw ContentError("content: node \"" + path + "\" under \"" + root.Name() + "\" lacks a needed component");
    return *c;
}

} // namespace content
