// engine/platform/sdl/sdl_text.h — text labels as GL textures, rendered with SDL2_ttf from
// DejaVu Sans (regular and bold). A label is rendered once per (text, pixel size, weight,
// colour, outline, alignment) and reused while it is drawn; textures unused for a couple of
// seconds are freed. Lines break only at the newlines of the text: the UI renderer fits and
// breaks a label before it asks (engine/ui/text_fit.h). Needs TTF_Init and a current GL context.
#pragma once
#include "engine/render/color.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for TTF_Font

namespace engine::gl {

struct TextImage {
    unsigned texture = 0;
    int width = 0;   // pixels
    int height = 0;
};

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    uint32_t rgb = 0;          // 0x00BBGGRR; the label's alpha is applied when drawing
    uint32_t outline = 0;      // RGBA8 outline colour; 0: none
    int outlinePixels = 0;
    int align = 0;             // 0 left, 1 centre, 2 right (of the lines of a text with newlines)
};

class TextCache {
public:
    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font folder holds DejaVuSans.ttf and DejaVuSans-Bold.ttf. False with a message naming
    // the missing file.
    bool Init(const std::string& fontDir, std::string& error);

    // The rendered label, or null when there is nothing to draw (empty text, render failure).
    // Valid until the next EndFrame.
    const TextImage* Get(std::string_view text, const TextStyle& style);
    // Frees textures that were not drawn for a while.
    void EndFrame();

    // Font metrics in pixels, for fitting labels (engine/ui/text_fit.h). A line has no newline;
    // widths and heights include an outline of `outline` pixels on each side. 0 when the font
    // cannot be opened.
    float LineWidth(std::string_view line, int pixelSize, bool bold, int outline);
    float LineHeight(int pixelSize, bool bold, int outline);
    float LineSkip(int pixelSize, bool bold);
    size_t Size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        TextStyle style;
    };
    struct KeyView {
        std::string_view text;
        const TextStyle& style;
    };
    using Tied = std::tuple<std::string_view, int, bool, uint32_t, uint32_t, int, int>;
    static Tied Tie(std::string_view t, const TextStyle& s) {
        return Tied(t, s.pixelSize, s.bold, s.rgb, s.outline, s.outlinePixels, s.align);
    }
    static Tied Tie(const Key& k) { return Tie(k.text, k.style); }
    static Tied Tie(const KeyView& k) { return Tie(k.text, k.style); }
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return Tie(a) < Tie(b); }
    };
    struct Entry {
        TextImage image;
        long long lastUsed = 0;
    };
    // The face of a weight and outline, set to the size. One face serves every size: opening one
    // costs FreeType's hinter a scan of the whole font, while a size change costs only the glyphs
    // drawn at the new size (the same pixels as a face opened at that size).
    _TTF_Font* Font(int pixelSize, bool bold, int outline);
    bool Render(const std::string& text, const TextStyle& style, TextImage& out);

    std::string regularPath_, boldPath_;
    struct Face {
        _TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<std::tuple<bool, int>, Face> fonts_;
    std::map<Key, Entry, Less> entries_;
    long long frame_ = 0;
};

} // namespace engine::gl
