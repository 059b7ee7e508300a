// engine/render/image_decode.h — turns downloaded picture bytes (PNG, JPEG, BMP, GIF's first
// frame...) into texture pixels. The size is read from the header before anything is decoded,
// so a picture beyond the caps is refused without its pixels ever being allocated.
#pragma once
#include "engine/render/texture.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ImageLimits {
    int maxWidth = 2048;
    int maxHeight = 2048;
};

// The pixels, or nothing with `error` saying why (not a picture, too large).
std::optional<TextureData> DecodeImage(std::string_view bytes, ImageLimits limits, std::string& error);

} // namespace engine
