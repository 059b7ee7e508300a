/*
 * Draws antialiased shapes into an RGBA8 buffer and hands the result over as a texture. Each basic
 * shape gives Fill a bounding box and a signed distance, negative inside; Fill turns the distance
 * into coverage and Blend composites the pixel. Drawing coordinates have y up while rows are
 * stored from the top, so Fill, RadialFade and Pixel flip y. Take, Upload and UploadTo move the
 * buffer out, which ends the painting, whereas Deferred stores a callback that paints later.
 */
#include "engine/render/texture_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // h is the nearest point's place along the segment, from 0 at a to 1 at b. A segment of zero
    // length falls back to the distance to a.
    const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// Positive when b lies counter-clockwise from a, negative when clockwise; Triangle uses the sign
// as a side test.
float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
} // namespace

TexturePainter::TexturePainter(int width, int height, Color fill) {
    data_.width = std::max(1, width);
    data_.height = std::max(1, height);
    data_.pixels.assign(size_t(data_.width) * size_t(data_.height), PackRGBA(fill.r, fill.g, fill.b, fill.a));
}

TexturePainter::TexturePainter(TextureData data) : data_(std::move(data)) {
    // Must come before paint is cleared, or a texture whose pixels are made on demand would start
    // out blank.
    data_.EnsurePixels();
    data_.paint = nullptr;  // what is painted from here on is a new picture
    const size_t n = size_t(std::max(0, data_.width)) * size_t(std::max(0, data_.height));
    if (data_.pixels.size() != n) data_.pixels.assign(n, 0u);
}

void TexturePainter::Clear(Color c) { std::fill(data_.pixels.begin(), data_.pixels.end(), PackRGBA(c.r, c.g, c.b, c.a)); }

// Takes a storage row, 0 at the top, and does no bounds check: callers must clip first, as Fill
// does.
void TexturePainter::Blend(int x, int row, Color c, float coverage) {
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    uint32_t& px = data_.pixels[size_t(row) * size_t(data_.width) + size_t(x)];
    const float dr = float(px & 0xFF) / 255.0f, dg = float((px >> 8) & 0xFF) / 255.0f;
    const float db = float((px >> 16) & 0xFF) / 255.0f, da = float(px >> 24) / 255.0f;
    // Source-over with colours not premultiplied by alpha. Half-covered red on opaque white gives
    // alpha 1 and green 0.5; on a transparent pixel it gives alpha 0.5 and still pure red, so soft
    // edges don't darken.
    const float oa = sa + da * (1.0f - sa);
    auto mix = [&](float s, float d) { return oa > 0 ? (s * sa + d * da * (1.0f - sa)) / oa : 0.0f; };
    px = PackRGBA(mix(c.r, dr), mix(c.g, dg), mix(c.b, db), oa);
}

template <class Sdf>
void TexturePainter::Fill(glm::vec2 lo, glm::vec2 hi, Color color, Sdf&& distance) {
    // The box grows by a pixel for the soft edge and is then clipped to the canvas, so shapes may
    // lie partly or wholly outside.
    const int x0 = std::max(0, int(std::floor(lo.x - 1)));
    const int x1 = std::min(data_.width - 1, int(std::ceil(hi.x + 1)));
    const int y0 = std::max(0, int(std::floor(lo.y - 1)));
    const int y1 = std::min(data_.height - 1, int(std::ceil(hi.y + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
            // The edge fades over one pixel, measured at the pixel's centre: distance -0.5 gives
            // full coverage, 0 gives half and 0.5 none.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, data_.height - 1 - y, color, coverage);
        }
}

void TexturePainter::Circle(glm::vec2 c, float r, Color color) {
    Fill(c - r, c + r, color, [&](glm::vec2 p) { return glm::length(p - c) - r; });
}

void TexturePainter::Ellipse(glm::vec2 c, glm::vec2 radii, Color color) {
    // Keeps the division by the radii below from meeting zero.
    const glm::vec2 rr = glm::max(radii, glm::vec2(0.01f));
    const float minR = std::min(rr.x, rr.y);
    // Scaled-circle distance: exact on the axes, close enough elsewhere for small shapes.
    Fill(c - rr, c + rr, color, [&](glm::vec2 p) { return (glm::length((p - c) / rr) - 1.0f) * minR; });
}

void TexturePainter::Ring(glm::vec2 c, float r, float thickness, Color color) {
    const float h = thickness * 0.5f;
    Fill(c - (r + h), c + (r + h), color, [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - h; });
}

void TexturePainter::Arc(glm::vec2 c, float r, float thickness, float fromDeg, float toDeg, Color color) {
    const float h = thickness * 0.5f;
    float a0 = fromDeg * kPi / 180.0f, a1 = toDeg * kPi / 180.0f;
    if (a1 < a0) std::swap(a0, a1);
    const glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), std::sin(a0));
    const glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), std::sin(a1));
    Fill(c - (r + h), c + (r + h), color, [&](glm::vec2 p) {
        const glm::vec2 d = p - c;
        // atan2 gives -pi to pi, so the angle is raised by whole turns until it reaches a0. For an
        // arc from 170 to 190 degrees, a point at -175 becomes 185 and falls inside the sweep.
        float a = std::atan2(d.y, d.x);
        while (a < a0) a += 2.0f * kPi;
        if (a <= a1) return std::abs(glm::length(d) - r) - h;
        // Outside the sweep the nearer end point counts, which rounds the ends of the arc.
        return std::min(glm::length(p - e0), glm::length(p - e1)) - h;
    });
}

void TexturePainter::RoundedRect(glm::vec2 corner, glm::vec2 size, float radius, Color color) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 centre = corner + half;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Fill(corner, corner + size, color, [&](glm::vec2 p) {
        // Symmetry folds the point into one quadrant, with q measured from the centre of that
        // corner's rounding. For a 40 x 40 box with radius 4, the centre has q = -16 on both axes
        // and a result of -16 - 4 = -20, its depth inside.
        const glm::vec2 q = glm::abs(p - centre) - half + r;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

void TexturePainter::Line(glm::vec2 a, glm::vec2 b, float thickness, Color color) {
    const float h = thickness * 0.5f;
    Fill(glm::min(a, b) - h, glm::max(a, b) + h, color, [&](glm::vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void TexturePainter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    // Flips the side tests for clockwise corners, so either winding fills the same area.
    const float orientation = Cross2(b - a, c - a) < 0 ? -1.0f : 1.0f;
    Fill(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), color, [&](glm::vec2 p) {
        const float d = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
        const bool inside = orientation * Cross2(b - a, p - a) >= 0 && orientation * Cross2(c - b, p - b) >= 0 &&
                            orientation * Cross2(a - c, p - c) >= 0;
        return inside ? -d : d;
    });
}

void TexturePainter::Heart(glm::vec2 c, float size, Color color) {
    // Two lobes and a point: circles over a triangle whose sides touch them.
    const float s = size * 0.5f;
    const float r = s * 0.52f;
    const glm::vec2 left = c + glm::vec2(-s * 0.46f, s * 0.42f);
    const glm::vec2 right = c + glm::vec2(s * 0.46f, s * 0.42f);
    Circle(left, r, color);
    Circle(right, r, color);
    const glm::vec2 tip = c + glm::vec2(0, -s * 0.95f);
    Triangle(left + glm::vec2(-r * 0.93f, -r * 0.35f), right + glm::vec2(r * 0.93f, -r * 0.35f), tip, color);
    // Covers the middle, where the lobes and the triangle meet.
    Circle(c + glm::vec2(0, s * 0.2f), r * 0.9f, color);
}

void TexturePainter::TearDrop(glm::vec2 c, float height, Color color) {
    // For height 100 the bulb has radius 32 and its centre lies 18 below c, so the drop runs from
    // 50 below to 50 above.
    const float r = height * 0.32f;
    const glm::vec2 bulb = c + glm::vec2(0, -height * 0.5f + r);
    const glm::vec2 tip = c + glm::vec2(0, height * 0.5f);
    Circle(bulb, r, color);
    Triangle(bulb + glm::vec2(-r * 0.96f, r * 0.3f), bulb + glm::vec2(r * 0.96f, r * 0.3f), tip, color);
}

void TexturePainter::RadialFade(float softness) {
    const glm::vec2 centre{float(data_.width) * 0.5f, float(data_.height) * 0.5f};
    const float radius = std::min(centre.x, centre.y);
    for (int row = 0; row < data_.height; ++row)
        for (int x = 0; x < data_.width; ++x) {
            const glm::vec2 p{float(x) + 0.5f, float(data_.height - row) - 0.5f};
            // 1 at the centre, falling to 0 at the largest circle that fits the canvas and beyond
            // it.
            const float t = std::clamp(1.0f - glm::length(p - centre) / radius, 0.0f, 1.0f);
            // A higher softness fades sooner: halfway out, 2 leaves a quarter of the alpha. The
            // exponent stays above 0 because pow(0, 0) is 1, which would leave the corners opaque.
            const float k = std::pow(t, std::max(0.01f, softness));
            uint32_t& px = data_.pixels[size_t(row) * size_t(data_.width) + size_t(x)];
            const uint32_t a = uint32_t(std::lround(float(px >> 24) * k));
            px = (px & 0x00FFFFFFu) | (a << 24);
        }
}

uint32_t TexturePainter::Pixel(int x, int y) const {
    // Outside the canvas reads as transparent black.
    if (x < 0 || y < 0 || x >= data_.width || y >= data_.height) return 0;
    return data_.pixels[size_t(data_.height - 1 - y) * size_t(data_.width) + size_t(x)];
}

TextureData TexturePainter::Take() {
    TextureData out = std::move(data_);
    // Resets the size along with the moved pixels. The painter is then 0 x 0, so further shapes
    // draw nothing instead of writing to an empty buffer.
    data_ = TextureData{};
    return out;
}

TextureId TexturePainter::Upload(std::string name, bool smooth) {
    TextureData out = Take();
    out.name = std::move(name);
    out.smooth = smooth;
    return Textures::Create(std::move(out));
}

void TexturePainter::UploadTo(TextureId texture) {
    TextureData* target = Textures::Get(texture);
    // Returns before Take, so an unknown handle leaves the painting intact.
    if (!target) return;
    TextureData painted = Take();
    target->width = painted.width;
    target->height = painted.height;
    target->pixels = std::move(painted.pixels);
    // An old paint step would let ReleasePixels drop this picture and later bring back the former
    // one. The target's name, filtering and wrapping stay as they were.
    target->paint = nullptr;
    Textures::Touch(texture);
}

TextureId TexturePainter::Deferred(int width, int height, Color fill, std::string name,
                                   std::function<void(TexturePainter&)> paint, bool smooth) {
    TextureData data;
    data.width = std::max(1, width);
    data.height = std::max(1, height);
    data.name = std::move(name);
    data.smooth = smooth;
    // The callback is kept with the texture and may run again after each ReleasePixels, so
    // whatever it refers to must live as long as the texture.
    data.paint = [paint = std::move(paint), fill](TextureData& t) {
        TexturePainter p(t.width, t.height, fill);
        paint(p);
        // Only the pixels are taken over: assigning the whole TextureData would replace the paint
        // function while it is running.
        t.pixels = p.Take().pixels;
    };
    return Textures::Create(std::move(data));
}

} // namespace engine
