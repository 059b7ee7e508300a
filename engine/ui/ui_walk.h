// engine/ui/ui_walk.h — visits UI elements in draw order: canvases by sorting order (ties in
// scene order), each tree depth first. Inactive objects are skipped with their subtree. The
// renderer and hit testing share this one walk so they always agree on what is on top.
#pragma once
#include <functional>

namespace engine {

class Canvas;
class GameObject;
class Scene;

struct UiVisit {
    GameObject* object;
    Canvas* canvas;  // the canvas the element belongs to
    float alpha;     // product of canvas-group alphas down to here
    bool interactable;  // every canvas group above allows interaction
    bool blocksRaycasts;  // every canvas group above takes hits (else touches pass through)
};

void WalkUi(Scene& scene, const std::function<void(const UiVisit&)>& visit);

} // namespace engine
