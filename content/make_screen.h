// content/make_screen.h — puts a screen component on a built UI tree and binds every button below
// it (hidden ones too) to the screen's pointer down, up and click.
#pragma once
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

#include <vector>

namespace content {

template <class T>
T* MakeScreen(engine::GameObject& root) {
    T* screen = root.AddComponent<T>();
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren<engine::Button>(buttons, true);
    for (engine::Button* b : buttons) screen->BindButton(b);
    return screen;
}

} // namespace content
