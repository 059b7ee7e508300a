/*
 * Replaces a label's text, bumping its revision only when the text differs.
 */
#include "engine/ui/graphic.h"


#include <utility>

namespace engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    ++revision_;
}

} // namespace engine
