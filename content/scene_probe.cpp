/*
 * Answers questions about the scene's nodes by path, so that a caller can decide where to press.
 * Queries that take a path go through Node, which remembers the objects it finds; a missing node
 * or component becomes a plain answer such as null, false or an empty string.
 */
#include "content/scene_probe.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace content {

engine::GameObject* SceneProbe::Node(std::string_view path) const {
    const std::string key(path);
    auto it = nodes_.find(key);
    if (it != nodes_.end()) {
        if (engine::GameObject* o = it->second) return o;
        // emplace leaves an existing key alone, so the dead entry must go before a new object can
        // be stored. A failed search is not stored, so a node built later is still found.
        nodes_.erase(it);
    }
    engine::GameObject* o = scene_->Find(path);
    if (o) nodes_.emplace(key, o);
    return o;
}

bool SceneProbe::Visible(std::string_view path) const {
    const engine::GameObject* o = Node(path);
    return o && o->ActiveInHierarchy();
}

const engine::Text* SceneProbe::TextOf(std::string_view path) const {
    const engine::GameObject* o = Node(path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

std::string SceneProbe::Label(std::string_view path) const {
    const engine::Text* t = TextOf(path);
    return t ? t->text() : std::string();
}

glm::vec2 SceneProbe::Centre(std::string_view path) const {
    const engine::GameObject* o = Node(path);
    const auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? engine::Canvas::CanvasToScreen(rt->CanvasRect().Center()) : glm::vec2(-1);
}

engine::Button* SceneProbe::ButtonOf(std::string_view path) const {
    const engine::GameObject* o = Node(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

bool SceneProbe::Reaches(std::string_view path) const {
    engine::Button* button = ButtonOf(path);
    // The null test comes first, so that a path without a button cannot match an empty spot by
    // comparing null with null.
    return button && engine::UiEvents::ButtonAt(*scene_, Centre(path)) == button;
}

bool SceneProbe::OnScreen(glm::vec2 at) {
    // The far edges are outside: on a screen 1080 wide, x = 1079 passes and 1080 fails. Centre's
    // (-1, -1) fails too.
    return at.x >= 0 && at.y >= 0 && at.x < float(engine::Screen::Width()) && at.y < float(engine::Screen::Height());
}

} // namespace content
