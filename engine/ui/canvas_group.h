// engine/ui/canvas_group.h — fades and locks a whole UI subtree. Alphas multiply down the tree;
// a group that does not block raycasts lets touches through to what lies below.
#pragma once
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of every group's alpha from this object up to its canvas.
    static float EffectiveAlpha(const GameObject& object);
    // False when any group above refuses input (not interactable or not blocking raycasts).
    static bool AcceptsInput(const GameObject& object);
};

} // namespace engine
