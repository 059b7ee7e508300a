// engine/platform/sdl/gl_ui_renderer.h — draws the UI canvases over the 3D view in the order of
// WalkUi: images (sprite or colour, rounded corners, soft shadows, fills), raw images and text.
// Quads are batched into one buffer and drawn per run of the same texture and clip rectangle.
// A frame is prepared first (no drawing: the walk, the vertices, its signature, whether an
// opaque image covers the whole screen) and submitted after the 3D view; whatever lies under a
// covering image is dropped, and then the 3D view need not be drawn either. Each element keeps a
// signature and a screen box, so the boxes where the UI differs from the last drawn frame are
// known (Damage) and a frame can be drawn again inside them alone.
// A label is fitted into its rectangle (engine/ui/text_fit.h) once per change of its text or
// rectangle. Relies on gl::Device for textures and TextCache for labels and font metrics.
#pragma once
#include "engine/platform/sdl/frame_signature.h"
#include "engine/platform/sdl/gl_device.h"
#include "engine/platform/sdl/sdl_text.h"
#include "engine/render/color.h"
#include "engine/render/damage.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_fit.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Scene;
class Image;
class RawImage;
class Text;
struct UiVisit;
} // namespace engine

namespace engine::gl {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(Device& device, TextCache& text, std::string& error);
    // Builds the frame's UI for a width x height screen and mixes it into `sig`. Valid until
    // the next Prepare.
    void Prepare(Scene& scene, int width, int height, FrameSignature& sig);
    // An opaque image covers the whole screen: nothing drawn before the UI would show.
    bool Covered() const { return covered_; }
    // Marks in `damage` where the prepared UI differs from the one last drawn (the elements
    // that changed, came or went), and takes the prepared UI as drawn.
    void Damage(engine::Damage& damage);
    // Draws what Prepare built over the bound framebuffer, inside `box` only.
    void Submit(int width, int height, const PixelBox& box);
    // Prepare and Submit in one (tools and tests).
    void Draw(Scene& scene, int width, int height) {
        FrameSignature sig;
        Prepare(scene, width, height, sig);
        Submit(width, height, PixelBox{0, 0, width, height});
    }

private:
    // A rounded-rectangle field the fragment shader cuts the quad with (pixels).
    struct Shape {
        glm::vec2 centre{0.0f};
        glm::vec2 half{0.0f};
        float radius = 0.0f;
        float softness = 0.0f;  // 0: no cut; 1: anti-aliased edge; more: a soft shadow
    };
    void Visit(const UiVisit& visit);
    void DrawImage(const Image& image, const Rect& px, float alpha);
    void DrawRawImage(const RawImage& image, const Rect& px, float alpha);
    void DrawText(const Text& text, const Rect& px, float alpha);
    // The label's text fitted into `box`; kept until its text, rectangle or weight changes.
    const FittedText& Fit(const Text& text, const TextBox& box, int outlinePixels);
    // Starts a new batch when the texture or the current element's clip differs.
    void Use(unsigned texture);
    void Vertex(glm::vec2 pos, glm::vec2 uv, const Color& color, const Shape& shape);
    void Quad(const Rect& px, glm::vec2 uv0, glm::vec2 uv1, const Color& color, const Shape& shape);
    void RadialFan(const Rect& px, float amount, const Color& color, const Shape& shape);
    // Closes the batch being filled.
    void Close();

    Device* device_ = nullptr;
    TextCache* text_ = nullptr;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int screenLoc_ = -1, texLoc_ = -1;
    float scale_ = 1.0f;
    // The batch being filled; reused every frame.
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    bool clippedNow_ = false;  // the element being drawn
    Rect clipNow_{};
    struct Batch {
        unsigned texture = 0;
        bool clipped = false;
        Rect clip{};
        size_t first = 0, count = 0;  // indices
        PixelBox bounds;              // of its vertices
    };
    struct Element {
        uint64_t sig = 0;
        PixelBox box;
    };
    std::vector<Element> elements_;  // of the prepared frame, in drawing order
    std::vector<Element> drawn_;     // of the frame last drawn
    int covers_ = 0;                 // images that covered the screen (and dropped what came before)
    std::vector<Batch> batches_;
    Batch open_{};
    bool covered_ = false;
    int width_ = 0, height_ = 0;
    FrameSignature* frameSig_ = nullptr;  // during Prepare
    FrameSignature* sig_ = nullptr;       // the element being drawn
    size_t bufferBytes_ = 0, indexBytes_ = 0;
    struct FitEntry {
        std::weak_ptr<const int> life;  // the label's; an expired one is a label gone
        uint32_t revision = 0;
        TextBox box;
        bool bold = false;
        int outlinePixels = 0;
        FittedText fit;
    };
    std::unordered_map<const Text*, FitEntry> fits_;
    long long frames_ = 0;
};

} // namespace engine::gl
