/*
 * Decodes picture bytes in memory through stb_image, checking the length, then the header, then
 * the size limits before it decodes any pixels. Each refusal sets the error text and returns
 * nothing.
 */
#include "engine/render/image_decode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace engine {

std::optional<TextureData> DecodeImage(std::string_view bytes, ImageLimits limits, std::string& error) {
    // stb_image takes the length as an int, so a longer input would not survive the cast below.
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
        error = "the picture is empty or too long";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", more than the " +
                std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight) + " allowed";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the source holds, which is what makes the copy of four
    // bytes per pixel fit.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
        return std::nullopt;
    }
    TextureData t;
    t.width = w;
    t.height = h;
    t.pixels.resize(size_t(w) * size_t(h));
    // Rows come top first as R, G, B, A bytes: the packing TextureData keeps.
    std::memcpy(t.pixels.data(), pixels, t.pixels.size() * 4);
    // The buffer belongs to stb_image and is freed once its pixels are copied.
    stbi_image_free(pixels);
    return t;
}

} // namespace engine
