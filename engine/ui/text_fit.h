// engine/ui/text_fit.h — fits a label's text into its rectangle: the text shrinks, down to a
// floor of 60 % of its size, until it fits; what still does not fit is cut with an ellipsis.
// A single-line label never wraps; a wrapped one breaks between words only, never inside one.
// The work is bounded by what the rectangle can show, not by the length of the text: a
// ten-million-digit balance costs what a short one does. Pure layout: the backend measures.
//
//   FittedText fit = FitText(label.text(), {.width = 240, .height = 66, .pixelSize = 45}, measurer);
//   // draw fit.text (lines joined by '\n') at fit.pixelSize
#pragma once
#include <string>
#include <string_view>

namespace engine {

// What the backend's font says; sizes and results in pixels.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of one line (no newline in it) drawn at the size.
    virtual float LineWidth(std::string_view line, int pixelSize) = 0;
    // Height of one line, and the distance from one line's top to the next's.
    virtual float LineHeight(int pixelSize) = 0;
    virtual float LineSkip(int pixelSize) = 0;
};

struct TextBox {
    float width = 0;
    float height = 0;
    int pixelSize = 16;  // the label's own size
    bool wrap = false;   // break between words onto further lines
};

struct FittedText {
    std::string text;    // what to draw; lines joined by '\n'
    int pixelSize = 0;
    bool cut = false;    // the text ends with the ellipsis
};

// The floor of the shrinking: this share of the label's size, at least one pixel.
inline constexpr float kTextShrinkFloor = 0.6f;
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

FittedText FitText(std::string_view text, const TextBox& box, TextMeasurer& measure);

// The longest prefix of `text` of at most `codePoints` whole UTF-8 code points.
std::string_view Utf8Prefix(std::string_view text, size_t codePoints);

} // namespace engine
