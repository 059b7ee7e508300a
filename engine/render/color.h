// engine/render/color.h — an RGBA colour of floats (0..1), and hex parsing for content.
#pragma once
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color Hex(std::string_view hex, float alpha = 1.0f);  // "#F6EBDD" or "F6EBDD"; bad text gives white
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

} // namespace engine
