// engine/ui/canvas_group.h — fades and locks a whole UI subtree. Alphas multiply down the tree;
// a group that does not block raycasts lets touches through to what lies below. The UI walk
// (ui_walk.h) combines the groups above each element.
#pragma once
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
