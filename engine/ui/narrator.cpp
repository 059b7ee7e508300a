/*
 * Walks the scene tree once per pass, building each object's path and combined alpha on the way
 * down, and reports labels that are newly visible or changed. What was last said is stored on each
 * label, as a pass number and a text revision.
 */
#include "engine/ui/narrator.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <fmt/format.h>

namespace engine {

void Narrator::Observe(Scene& scene) {
    ++pass_;
    path_.clear();
    for (const auto& root : scene.Roots()) Walk(*root, 1.0f, false);
}

void Narrator::Walk(GameObject& object, float alpha, bool underCanvas) {
    if (!object.ActiveInHierarchy()) return;  // hidden labels are not seen; they are said again when shown
    const size_t parentLength = path_.size();
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;  // not drawn, as in the UI walk
        if (!underCanvas) {
            underCanvas = true;
            path_ = object.Name();
        } else {
            path_.append("/").append(object.Name());
        }
    } else if (underCanvas) {
        path_.append("/").append(object.Name());
    }
    if (const auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;
    if (underCanvas && alpha > 0.0f) {
        if (Text* text = object.GetComponent<Text>(); text && text->enabled()) {
            // True when the label was also seen in the previous pass. The stored pass starts at 0
            // and the first walk is pass 2, so a new label counts as newly shown.
            const bool wasVisible = text->narratedPass_ + 1 == pass_;
            if (!text->text().empty() && (!wasVisible || text->narratedRevision_ != text->Revision()))
                say_(fmt::format("[say] {:.2f} {} | {}", Time::TimeSinceStart(), path_, text->text()));
            // Recorded for empty labels too; text set later is then noticed by its revision.
            text->narratedPass_ = pass_;
            text->narratedRevision_ = text->Revision();
        }
    }
    for (Transform* child : object.transform().Children()) Walk(child->gameObject(), alpha, underCanvas);
    // Cuts the path back to the parent's, so the next sibling appends to the right prefix.
    path_.resize(parentLength);
}

} // namespace engine
