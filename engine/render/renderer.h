// engine/render/renderer.h — the base of components that put something in the 3D view.
// Switching a renderer off (SetEnabled(false)) hides it without touching its object; blinking
// and spinning effects collect renderers through this base.
#pragma once
#include "engine/core/component.h"

namespace engine {

class Renderer : public Component {
public:
    // Drawn this frame: enabled, on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }
};

} // namespace engine
