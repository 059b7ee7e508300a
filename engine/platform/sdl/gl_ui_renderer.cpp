/*
 * Turns the scene's UI into one list of vertices and indices, cut into batches, and draws it with
 * a single shader. Prepare walks the UI and sends each element through Visit, which leaves its
 * clip in shared state that Use reads to decide whether the open batch can go on. Damage then
 * compares the elements with those of the last drawn frame, and Submit uploads and draws the
 * batches in order. Init must have succeeded first, and Prepare must run before Damage or Submit,
 * which only read what it left behind.
 */
#include "engine/platform/sdl/gl_ui_renderer.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_walk.h"

#include "engine/platform/sdl/gl_api.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

// Positions arrive in pixels with the origin at the lower left and y running up: on an 800 x 600
// screen (400, 0) becomes (0, -1), the middle of the bottom edge.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;   // half size, radius, softness
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// d is the signed distance in pixels to the rounded rectangle, negative inside. With half size
// (50, 20) and radius 10, the local point (50, 0) gives q = (10, -10) and d = 0, so an
// anti-aliased edge has half its alpha there. Softness above 1 fades instead from half the
// softness inside the edge to the full softness outside. The v coordinate is flipped because
// textures keep row 0 at the top.
const char* kUiFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
    float soft = vShape.w;
    if (soft > 0.0) {
        float r = vShape.z;
        vec2 q = abs(vLocal) - vShape.xy + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= soft <= 1.0 ? clamp(0.5 - d, 0.0, 1.0) : 1.0 - smoothstep(-soft * 0.5, soft, d);
    }
    if (c.a <= 0.002) discard;
    outColor = c;
}
)";

// The attribute sizes in Init and the order of values in Vertex must both add up to this;
// signatures and boxes also step through the vertices by it.
constexpr int kFloats = 14;  // pos 2, uv 2, colour 4, local 2, shape 4

// Only alpha is scaled. The colour stays unmultiplied, as the source-alpha blending in Submit
// expects.
Color Tint(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Rect ToPixels(const Rect& r, float s) { return {r.x * s, r.y * s, r.w * s, r.h * s}; }
} // namespace

// Names still at zero were never created, as when the program failed to build in Init. The GL
// context must still be current here.
UiRenderer::~UiRenderer() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool UiRenderer::Init(Device& device, TextCache& text, std::string& error) {
    device_ = &device;
    text_ = &text;
    program_ = Device::BuildProgram(kUiVertex, kUiFragment, error);
    if (!program_) return false;
    screenLoc_ = glGetUniformLocation(program_, "uScreen");
    texLoc_ = glGetUniformLocation(program_, "uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this index buffer binding, so Submit only binds the vertex array
    // before it fills the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = kFloats * sizeof(float);
    const int sizes[] = {2, 2, 4, 2, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        // The offset counts floats: the five attributes start at 0, 2, 4, 8 and 10.
        offset += size_t(sizes[i]);
    }
    glBindVertexArray(0);
    vertices_.reserve(4096 * kFloats);
    // Four vertices and six indices make a quad, so both reserves hold 1024 quads before they
    // grow.
    indices_.reserve(4096 * 6 / 4);
    return true;
}

// Everything of the previous frame is reset except the drawn elements, the fitted labels and the
// covers count, which Visit only compares before and after one element.
void UiRenderer::Prepare(Scene& scene, int width, int height, FrameSignature& sig) {
    scale_ = Canvas::ScaleFactor();
    width_ = width;
    height_ = height;
    frameSig_ = &sig;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    elements_.clear();
    open_ = Batch{};
    covered_ = false;
    WalkUi(scene, [this](const UiVisit& v) { Visit(v); });
    // The last batch has no following Use to close it, so without this its indices would never be
    // drawn.
    Close();
    for (const Batch& b : batches_) {
        sig.Add(b.texture);
        sig.Add(b.clipped);
        sig.Add(b.clip);
        sig.Add(b.count);
    }
    sig.Add(covered_);
    // The signature belongs to the caller, so the pointer is not kept beyond this call.
    frameSig_ = nullptr;
    // Entries of destroyed labels are swept out once every 300 frames, after the walk, when no
    // reference returned by Fit is in use.
    if (++frames_ % 300 == 0) std::erase_if(fits_, [](const auto& e) { return e.second.life.expired(); });
}

// Each call replaces the list it compares against, so it belongs once to each frame that is really
// drawn; a second call for the same frame marks nothing.
void UiRenderer::Damage(engine::Damage& damage) {
    // Elements the same at the start and at the end of both lists stayed; whatever lies between
    // was drawn, moved, changed or went away.
    const size_t was = drawn_.size(), now = elements_.size();
    // With A B C D before and A X C D now, first ends at 1 and last at 2, so only the boxes of B
    // and X are marked.
    size_t first = 0;
    while (first < was && first < now && drawn_[first].sig == elements_[first].sig) ++first;
    // The tail may not reach into the matched head. For A A before and A now, first is 1 and last
    // stays 0, which marks the second A as gone.
    size_t last = 0;
    while (last < was - first && last < now - first && drawn_[was - 1 - last].sig == elements_[now - 1 - last].sig) ++last;
    for (size_t i = first; i < was - last; ++i) damage.Add(drawn_[i].box);
    for (size_t i = first; i < now - last; ++i) damage.Add(elements_[i].box);
    drawn_ = elements_;
}

void UiRenderer::Submit(int width, int height, const PixelBox& box) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors, so the framebuffer's alpha gathers coverage instead of being
    // multiplied by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenLoc_, float(width), float(height));
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    if (!indices_.empty()) {
        // One upload for the whole UI; orphaned so the driver need not wait for the last frame.
        const size_t vBytes = vertices_.size() * sizeof(float);
        const size_t iBytes = indices_.size() * sizeof(uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // Buffers at least double when they grow: 1000 bytes becomes 2000 for a need of 1100, but
        // 5000 for a need of 5000.
        if (vBytes > bufferBytes_) bufferBytes_ = std::max(vBytes, bufferBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferBytes_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vBytes), vertices_.data());
        if (iBytes > indexBytes_) indexBytes_ = std::max(iBytes, indexBytes_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexBytes_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(iBytes), indices_.data());
    }
    glEnable(GL_SCISSOR_TEST);
    // No scissor that gets this far equals this box, because empty ones are skipped, so the first
    // batch drawn sets its own state.
    PixelBox set{0, 0, -1, -1};  // the scissor last given, which batches alike share
    for (const Batch& b : batches_) {
        if (!b.bounds.Intersects(box)) continue;
        PixelBox scissor = box;
        if (b.clipped)
            scissor = Intersection(scissor, PixelBox{int(std::floor(b.clip.x)), int(std::floor(b.clip.y)),
                                                     int(std::floor(b.clip.x)) + int(std::ceil(b.clip.w)),
                                                     int(std::floor(b.clip.y)) + int(std::ceil(b.clip.h))});
        if (scissor.Empty()) continue;
        // A software rasteriser pays for every change of state: give the scissor only when it
        // moves, and none at all for the whole screen.
        if (!(scissor == set)) {
            const bool whole = scissor == PixelBox{0, 0, width, height};
            if (whole) glDisable(GL_SCISSOR_TEST);
            else {
                // The test is off only after a whole-screen batch; in other cases it is still on
                // and just the rectangle has to move.
                if (set == PixelBox{0, 0, width, height}) glEnable(GL_SCISSOR_TEST);
                glScissor(scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0);
            }
            set = scissor;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : device_->WhiteTexture());
        // The last argument is a byte offset into the bound index buffer, so a batch starting at
        // index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.first * sizeof(uint32_t)));
        device_->CountDraw();
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Elements that are transparent, disabled or without a rectangle leave no trace in the frame. The
// clip is set before drawing, because Use and the covering test in DrawImage read it.
void UiRenderer::Visit(const UiVisit& v) {
    if (v.alpha <= 0.0f) return;
    const auto* rt = v.object->GetComponent<RectTransform>();
    if (!rt) return;
    const Graphic* graphic = v.object->GetComponent<Graphic>();
    if (!graphic || !graphic->enabled()) return;
    Rect clip;
    clippedNow_ = RectMask::ClipRectFor(*v.object, clip);
    if (clippedNow_) {
        clipNow_ = ToPixels(clip, scale_);
        if (clipNow_.w <= 0.5f || clipNow_.h <= 0.5f) return;
    }
    const Rect px = ToPixels(rt->CanvasRect(), scale_);
    const Rect& c = clipNow_;
    // Touching the mask's edge counts as outside, since no area is shared.
    if (clippedNow_ && (px.x >= c.x + c.w || px.x + px.w <= c.x || px.y >= c.y + c.h || px.y + px.h <= c.y))
        return;  // wholly outside its mask: a page scrolled away
    // What this element adds to the frame, with its own signature and box, so a frame can tell
    // which elements changed since the last one drawn.
    FrameSignature element;
    sig_ = &element;
    element.Add(clippedNow_);
    if (clippedNow_) element.Add(clipNow_);
    // An image that covers the screen empties the vertex list, which would leave first pointing
    // past the start of its own vertices; the changed count reveals this.
    const int covers = covers_;
    size_t first = vertices_.size();
    // A graphic of another kind adds no vertices and therefore no element.
    if (const auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, px, v.alpha);
    else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) DrawRawImage(*raw, px, v.alpha);
    else if (const auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, px, v.alpha);
    sig_ = nullptr;
    if (covers_ != covers) first = 0;  // it covered the screen and dropped what came before
    if (vertices_.size() == first) return;
    // The vertices hold pixel positions, texture coordinates, colours and shapes, so a change in
    // any of these changes the signature.
    element.Bytes(vertices_.data() + first, (vertices_.size() - first) * sizeof(float));
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = first; i < vertices_.size(); i += kFloats) {
        lo = glm::min(lo, glm::vec2(vertices_[i], vertices_[i + 1]));
        hi = glm::max(hi, glm::vec2(vertices_[i], vertices_[i + 1]));
    }
    // One pixel of margin on each side takes in what rasterising may touch at the edge; the mask
    // then cuts the box down to what can show.
    PixelBox box{int(std::floor(lo.x)) - 1, int(std::floor(lo.y)) - 1, int(std::ceil(hi.x)) + 1, int(std::ceil(hi.y)) + 1};
    if (clippedNow_)
        box = Intersection(box, PixelBox{int(std::floor(clipNow_.x)), int(std::floor(clipNow_.y)),
                                         int(std::ceil(clipNow_.x + clipNow_.w)), int(std::ceil(clipNow_.y + clipNow_.h))});
    elements_.push_back({element.Value(), box});
    frameSig_->Add(element.Value());
}

// Must come before the vertices it is meant for. The texture enters the element's signature even
// when the batch goes on, since an element may change its texture without moving.
void UiRenderer::Use(unsigned texture) {
    if (sig_) sig_->Add(texture);
    const Rect& c = clipNow_;
    const Rect& b = open_.clip;
    // Unclipped elements compare by the flag alone, because the current clip may still hold the
    // rectangle of an earlier element.
    const bool sameClip = clippedNow_ == open_.clipped && (!clippedNow_ || (c.x == b.x && c.y == b.y && c.w == b.w && c.h == b.h));
    if (texture == open_.texture && sameClip) return;
    // The finished batch is stored with its old texture and clip, so it has to be closed before
    // these are overwritten.
    Close();
    open_.texture = texture;
    open_.clipped = clippedNow_;
    open_.clip = clippedNow_ ? clipNow_ : Rect{};
}

// An open batch without indices is not stored. Texture and clip stay as they are, so Use can still
// compare against them.
void UiRenderer::Close() {
    open_.count = indices_.size() - open_.first;
    if (open_.count > 0) batches_.push_back(open_);
    open_.first = indices_.size();
    open_.count = 0;
    open_.bounds = PixelBox{};
}

void UiRenderer::Vertex(glm::vec2 pos, glm::vec2 uv, const Color& c, const Shape& s) {
    open_.bounds = Union(open_.bounds, PixelBox{int(std::floor(pos.x)) - 1, int(std::floor(pos.y)) - 1,
                                                int(std::ceil(pos.x)) + 1, int(std::ceil(pos.y)) + 1});
    // The offset from the shape's centre, in pixels, is interpolated over the quad and gives the
    // fragment shader its distance to the edge.
    const glm::vec2 local = pos - s.centre;
    vertices_.insert(vertices_.end(), {pos.x, pos.y, uv.x, uv.y, c.r, c.g, c.b, c.a, local.x, local.y, s.half.x, s.half.y,
                                       s.radius, s.softness});
}

void UiRenderer::Quad(const Rect& px, glm::vec2 uv0, glm::vec2 uv1, const Color& c, const Shape& s) {
    // Taken before the four vertices are added, so the indices point at this quad. The two
    // triangles share the diagonal from the lower left to the upper right corner.
    const uint32_t base = uint32_t(vertices_.size() / kFloats);
    Vertex({px.x, px.y}, {uv0.x, uv0.y}, c, s);
    Vertex({px.x + px.w, px.y}, {uv1.x, uv0.y}, c, s);
    Vertex({px.x + px.w, px.y + px.h}, {uv1.x, uv1.y}, c, s);
    Vertex({px.x, px.y + px.h}, {uv0.x, uv1.y}, c, s);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// An amount of 0.25 gives 16 steps and ends at angle 0, pointing right. The texture coordinates
// follow the position in the rectangle, so the image is uncovered rather than bent.
void UiRenderer::RadialFan(const Rect& px, float amount, const Color& c, const Shape& s) {
    // From twelve o'clock, clockwise; points are pushed out to the rectangle's edge.
    const glm::vec2 centre{px.x + px.w * 0.5f, px.y + px.h * 0.5f};
    const glm::vec2 half{px.w * 0.5f, px.h * 0.5f};
    auto uvOf = [&](glm::vec2 p) { return glm::vec2((p.x - px.x) / px.w, (p.y - px.y) / px.h); };
    const int steps = std::max(2, int(std::ceil(64.0f * amount)));
    const uint32_t base = uint32_t(vertices_.size() / kFloats);
    Vertex(centre, uvOf(centre), c, s);
    for (int i = 0; i <= steps; ++i) {
        const float a = 1.5707963f - 6.2831853f * amount * float(i) / float(steps);
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // The nearer of the two edges along the ray wins. In a 100 x 40 rectangle at 45 degrees
        // the distances are about 70.7 and 28.3, so the point lies (20, 20) from the centre. The
        // large fallback keeps a ray parallel to an edge from dividing by almost zero.
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        const glm::vec2 p = centre + d * t;
        Vertex(p, uvOf(p), c, s);
    }
    for (int i = 0; i < steps; ++i) indices_.insert(indices_.end(), {base, base + 1 + uint32_t(i), base + 2 + uint32_t(i)});
}

void UiRenderer::DrawImage(const Image& image, const Rect& rect, float alpha) {
    Rect px = rect;
    if (image.preserveAspect && image.sprite)
        if (const TextureData* t = Textures::Get(image.sprite); t && t->width > 0 && t->height > 0) {
            // A square sprite in a 200 x 100 rectangle becomes 100 wide and moves 50 to the right,
            // which centres it.
            const float aspect = float(t->width) / float(t->height);
            if (px.w / px.h > aspect) { const float w = px.h * aspect; px.x += (px.w - w) * 0.5f; px.w = w; }
            else { const float h = px.w / aspect; px.y += (px.h - h) * 0.5f; px.h = h; }
        }
    // No more than half the shorter side: a radius of 30 on a 100 x 40 image becomes 20.
    const float radius = std::min(image.cornerRadius * scale_, std::min(px.w, px.h) * 0.5f);
    if (image.shadowSize > 0.0f && image.shadowColor.a > 0.0f) {
        // The shadow goes first, into the plain white batch, under the image.
        const float spread = image.shadowSize * scale_;
        const glm::vec2 off = image.shadowOffset * scale_;
        // Softness stays above 1 so that the shader takes its shadow branch and not the sharp
        // edge.
        Shape s{{px.x + px.w * 0.5f + off.x, px.y + px.h * 0.5f + off.y}, {px.w * 0.5f, px.h * 0.5f}, radius, std::max(1.5f, spread)};
        const Rect quad{px.x + off.x - spread, px.y + off.y - spread, px.w + 2 * spread, px.h + 2 * spread};
        Use(device_->WhiteTexture());
        Quad(quad, {0, 0}, {0, 0}, Tint(image.shadowColor, alpha), s);
    }
    const Color color = Tint(image.color, alpha);
    // This test comes after the shadow, so an image with a transparent colour can still cast one.
    if (color.a <= 0.0f) return;
    const float fillAll = image.filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    // A sprite, a rounded corner, a partial fill or a mask could let something below show through,
    // so each of them rules covering out.
    if (color.a >= 1.0f && !image.sprite && radius <= 0.0f && fillAll >= 1.0f && !clippedNow_ && px.x <= 0.0f &&
        px.y <= 0.0f && px.x + px.w >= float(width_) && px.y + px.h >= float(height_)) {
        // An opaque plain colour over the whole screen: nothing before it can show.
        vertices_.clear();
        indices_.clear();
        batches_.clear();
        elements_.clear();
        // The open batch still refers to indices just dropped, so it starts over too; the covering
        // image is then added as the first quad.
        open_ = Batch{};
        covered_ = true;
        ++covers_;
    }
    // Repainted pixels may leave the texture name and the vertices the same, so the revision is
    // what marks the element as changed.
    if (const TextureData* t = Textures::Get(image.sprite)) sig_->Add(t->revision);
    Use(device_->Texture(image.sprite));
    // A plain rectangle gets softness 0, which skips the distance cut in the shader.
    const Shape shape{{px.x + px.w * 0.5f, px.y + px.h * 0.5f}, {px.w * 0.5f, px.h * 0.5f}, radius, radius > 0.0f ? 1.0f : 0.0f};
    const float fill = image.filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f) return;
    if (fill >= 1.0f) {
        Quad(px, {0, 0}, {1, 1}, color, shape);
    } else if (image.fillMethod == FillMethod::Horizontal) {
        // A fill of 0.3 on a 200 pixel wide image draws 60 pixels and stops at u = 0.3, so nothing
        // is squeezed. The shape still describes the full rectangle, which leaves the cut end
        // straight.
        Quad({px.x, px.y, px.w * fill, px.h}, {0, 0}, {fill, 1}, color, shape);
    } else if (image.fillMethod == FillMethod::Vertical) {
        // Grows from the lower edge, since y runs up.
        Quad({px.x, px.y, px.w, px.h * fill}, {0, 0}, {1, fill}, color, shape);
    } else {
        RadialFan(px, fill, color, shape);
    }
}

void UiRenderer::DrawRawImage(const RawImage& image, const Rect& px, float alpha) {
    const Color color = Tint(image.color, alpha);
    if (color.a <= 0.0f) return;
    const glm::vec4 r = image.uvRect;
    if (const TextureData* t = Textures::Get(image.texture)) sig_->Add(t->revision);
    Use(device_->Texture(image.texture));
    // The rectangle holds an offset and a size: (0.5, 0, 0.5, 1) shows the right half of the
    // texture.
    Quad(px, {r.x, r.y}, {r.x + r.z, r.y + r.w}, color, Shape{});
}

void UiRenderer::DrawText(const Text& text, const Rect& px, float alpha) {
    const Color color = Tint(text.color, alpha);
    if (color.a <= 0.0f || text.text().empty()) return;
    // An alignment of 5 gives column 2 and row 1: right, middle.
    const int column = int(text.alignment) % 3;  // left, centre, right
    const int row = int(text.alignment) / 3;     // upper, middle, lower
    TextStyle style;
    style.bold = text.bold;
    // Alpha is left out of the style and applied by the quad, so a fading label keeps asking for
    // the same style.
    style.rgb = PackRGBA(text.color.r, text.color.g, text.color.b, 0.0f);
    if (text.outline.a > 0.0f) {
        style.outline = PackRGBA(text.outline.r, text.outline.g, text.outline.b, text.outline.a);
        style.outlinePixels = std::max(1, int(std::lround(scale_)));
    }
    style.align = column;
    const TextBox box{.width = px.w,
                      .height = px.h,
                      .pixelSize = std::max(1, int(std::lround(float(text.fontSize) * scale_))),
                      .wrap = text.wrap};
    const FittedText& fit = Fit(text, box, style.outlinePixels);
    // The fitted size replaces the one asked for, so the label is rendered at the size its lines
    // were measured with.
    style.pixelSize = fit.pixelSize;
    const TextImage* image = text_->Get(fit.text, style);
    if (!image) return;
    const float w = float(image->width), h = float(image->height);
    // Starts at the lower left, so the upper row needs the largest shift and the lower one none.
    float x = px.x, y = px.y;
    if (column == 1) x += (px.w - w) * 0.5f;
    if (column == 2) x += px.w - w;
    if (row == 0) y += px.h - h;
    if (row == 1) y += (px.h - h) * 0.5f;
    // Whole pixels keep glyphs crisp: the label was rendered at this exact size.
    x = std::round(x);
    y = std::round(y);
    // A label's texture name may be reused for other words once it is freed.
    sig_->Text(fit.text);
    sig_->Add(style.rgb);
    Use(image->texture);
    // The text colour is already in the label's pixels, so the quad is white and carries only the
    // alpha.
    Quad({x, y, w, h}, {0, 0}, {1, 1}, Color{1, 1, 1, color.a}, Shape{});
}

// The returned reference stays valid while other labels are added, as the map does not move its
// entries.
const FittedText& UiRenderer::Fit(const Text& text, const TextBox& box, int outlinePixels) {
    FitEntry& e = fits_[&text];
    // A new label may get the address of a destroyed one, so the life token is checked first. A
    // fresh entry has an expired token and is fitted on its first use.
    const bool same = !e.life.expired() && e.revision == text.Revision() && e.box.width == box.width &&
                      e.box.height == box.height && e.box.pixelSize == box.pixelSize && e.box.wrap == box.wrap &&
                      e.bold == text.bold && e.outlinePixels == outlinePixels;
    if (same) return e.fit;
    // Lends the cache to FitText with weight and outline fixed, so lines are measured in the style
    // they will be drawn in; it lives only for this call.
    struct Font final : TextMeasurer {
        TextCache& cache;
        bool bold;
        int outline;
        Font(TextCache& c, bool b, int o) : cache(c), bold(b), outline(o) {}
        float LineWidth(std::string_view line, int size) override { return cache.LineWidth(line, size, bold, outline); }
        float LineHeight(int size) override { return cache.LineHeight(size, bold, outline); }
        float LineSkip(int size) override { return cache.LineSkip(size, bold); }
    } font(*text_, text.bold, outlinePixels);
    e.life = text.LifeToken();
    e.revision = text.Revision();
    e.box = box;
    e.bold = text.bold;
    e.outlinePixels = outlinePixels;
    e.fit = FitText(text.text(), box, font);
    return e.fit;
}

} // namespace engine::gl
