#include "engine/ui/narrator.h"

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <fmt/format.h>

namespace engine {

void Narrator::Observe(Scene& scene) {
    ++pass_;
    for (const auto& root : scene.Roots()) Walk(*root, {}, 1.0f, false);
}

void Narrator::Walk(GameObject& object, const std::string& parentPath, float alpha, bool underCanvas) {
    if (!object.ActiveInHierarchy()) return;  // hidden labels are not seen; they are said again when shown
    std::string path;
    if (object.GetComponent<Canvas>() && !underCanvas) {
        underCanvas = true;
        path = object.Name();
    } else if (underCanvas) {
        path = parentPath + "/" + object.Name();
    }
    if (const auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;
    if (underCanvas && alpha > 0.0f) {
        if (Text* text = object.GetComponent<Text>(); text && text->enabled()) {
            const bool wasVisible = text->narratedPass_ + 1 == pass_;
            if (!text->text().empty() && (!wasVisible || text->narratedRevision_ != text->Revision()))
                say_(fmt::format("[say] {:.2f} {} | {}", Time::TimeSinceStart(), path, text->text()));
            text->narratedPass_ = pass_;
            text->narratedRevision_ = text->Revision();
        }
    }
    for (Transform* child : object.transform().Children()) Walk(child->gameObject(), path, alpha, underCanvas);
}

} // namespace engine
