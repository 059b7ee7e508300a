/*
 * Parses a six-character hex colour after dropping one leading '#'; white with the given alpha
 * stands for failure.
 */
#include "engine/render/color.h"

#include <cstdlib>
#include <string>

namespace engine {

Color Color::Hex(std::string_view hex, float alpha) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6) return {1, 1, 1, alpha};
    char* end = nullptr;
    const std::string s(hex);
    const unsigned long v = std::strtoul(s.c_str(), &end, 16);
    if (end != s.c_str() + 6) return {1, 1, 1, alpha};
    // "F6EBDD" gives 246, 235 and 221, each over 255.
    return {float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f, alpha};
}

} // namespace engine
