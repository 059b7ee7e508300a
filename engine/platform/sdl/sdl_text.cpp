/*
 * Turns labels into OpenGL textures and keeps them while they are in use. Get looks a label up by
 * text and style and has Render draw it on a miss; EndFrame advances the frame counter and throws
 * out labels not asked for lately. Drawing and measuring share a few open fonts, which Font
 * resizes on demand. Init must succeed first, since it sets the font paths, and drawing or
 * dropping labels needs a current GL context.
 */
#include "engine/platform/sdl/sdl_text.h"

#include "engine/core/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include "engine/platform/sdl/gl_api.h"

#include <algorithm>
#include <filesystem>

namespace engine::gl {
namespace {
constexpr long long kKeepFrames = 120;  // about two seconds at 60 frames per second

SDL_Color ToSdl(uint32_t rgba) {
    return {Uint8(rgba & 0xFF), Uint8((rgba >> 8) & 0xFF), Uint8((rgba >> 16) & 0xFF), Uint8(rgba >> 24)};
}
} // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.image.texture);
    for (auto& [key, face] : fonts_) TTF_CloseFont(face.font);
}

bool TextCache::Init(const std::string& fontDir, std::string& error) {
    regularPath_ = fontDir + "/DejaVuSans.ttf";
    boldPath_ = fontDir + "/DejaVuSans-Bold.ttf";
    for (const std::string* path : {&regularPath_, &boldPath_}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*path, ec)) {
            error = "text: font file not found: " + *path + " (install the fonts-dejavu-core package)";
            return false;
        }
    }
    // Open both faces once so a broken file is reported now, not on the first label.
    if (!Font(16, false, 0) || !Font(16, true, 0)) {
        error = std::string("text: cannot open the font in ") + fontDir + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// Size is not part of the key: one face per weight and outline is resized as needed. Font(24,
// false, 0) after Font(16, false, 0) returns the same pointer, now at 24, so finish with one size
// before asking for another.
_TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
    const auto key = std::tuple(bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        Face& face = it->second;
        if (face.pixelSize != pixelSize) {
            const bool sized = TTF_SetFontSize(face.font, pixelSize) == 0;
            face.pixelSize = sized ? pixelSize : 0;  // after a failure, set again next time
            if (!sized) return nullptr;
        }
        return face.font;
    }
    TTF_Font* font = TTF_OpenFont(bold ? boldPath_.c_str() : regularPath_.c_str(), pixelSize);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, Face{font, pixelSize});
    return font;
}

bool TextCache::Render(const std::string& text, const TextStyle& style, TextImage& out) {
    TTF_Font* font = Font(style.pixelSize, style.bold, 0);
    if (!font) return false;
    TTF_SetFontWrappedAlign(font, style.align);
    // Wrap length 0: lines break at the text's newlines only.
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(style.rgb | 0xFF000000u), 0);
    if (!fill) return false;
    SDL_Surface* image = fill;
    if (style.outline && style.outlinePixels > 0) {
        // This face has its own key, so fetching it leaves the fill's font alone. If it or its
        // surface fails, the label is kept without an outline.
        if (TTF_Font* outlined = Font(style.pixelSize, style.bold, style.outlinePixels)) {
            TTF_SetFontWrappedAlign(outlined, style.align);
            if (SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(outlined, text.c_str(), ToSdl(style.outline), 0)) {
                // The outlined surface is larger by the outline on each side, so the fill goes in
                // that far: with 2 pixels, a 100-wide line sits at x 2 in a 104-wide surface.
                SDL_Rect at{style.outlinePixels, style.outlinePixels, fill->w, fill->h};
                SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(fill, nullptr, back, &at);
                SDL_FreeSurface(fill);
                image = back;
            }
        }
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    if (!rgba) return false;
    glGenTextures(1, &out.texture);
    glBindTexture(GL_TEXTURE_2D, out.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad rows, and GL counts the row length in pixels, hence pitch / 4. The setting
    // outlives this call, so it goes back to 0 below, or later uploads would be read with this
    // stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    out.width = rgba->w;
    out.height = rgba->h;
    SDL_FreeSurface(rgba);
    return true;
}

// Null for empty text, a size of zero or less, or a label that could not be rendered. Do not keep
// the pointer past EndFrame, which may erase the entry.
const TextImage* TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    auto it = entries_.find(KeyView{text, style});
    if (it == entries_.end()) {
        Key key{std::string(text), style};
        Entry entry;
        if (!Render(key.text, style, entry.image)) {
            // Remember the failure too, so a bad label is not re-rendered every frame.
            Log::Warning(std::string("text: cannot render \"") + key.text + "\": " + TTF_GetError());
        }
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image.texture ? &it->second.image : nullptr;
}

float TextCache::LineWidth(std::string_view line, int pixelSize, bool bold, int outline) {
    TTF_Font* font = Font(pixelSize, bold, 0);
    if (!font || line.empty()) return 0.0f;
    const std::string text(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    // The plain face is measured, so the outline is added for both sides: 80 wide with outline 2
    // gives 84.
    return float(w + 2 * std::max(0, outline));
}

float TextCache::LineHeight(int pixelSize, bool bold, int outline) {
    TTF_Font* font = Font(pixelSize, bold, 0);
    return font ? float(TTF_FontHeight(font) + 2 * std::max(0, outline)) : 0.0f;
}

float TextCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold, 0);
    return font ? float(TTF_FontLineSkip(font)) : 0.0f;
}

// Sweeps on every 30th frame. A label last used at frame 10 survives the sweep at 120 (110 frames
// old) and goes at 150 (140 frames old).
void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed <= kKeepFrames) { ++it; continue; }
        if (it->second.image.texture) glDeleteTextures(1, &it->second.image.texture);
        it = entries_.erase(it);
    }
}

} // namespace engine::gl
