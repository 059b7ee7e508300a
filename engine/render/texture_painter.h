// engine/render/texture_painter.h — draws anti-aliased shapes into a CPU texture: faces, icons
// and particle sprites are made with it at start-up. Coordinates are pixels with the origin at
// the bottom left and y up (like the screen); row 0 of the pixels is still the top row.
// Shapes blend over what is there (straight alpha). Relies only on TextureData.
//
//   TexturePainter p(128, 128);
//   p.Circle({64, 64}, 60, skin);
//   p.Arc({64, 50}, 24, 4, 200, 340, plum);   // a smile
//   TextureId face = p.Upload();
//
//   // The same picture, painted only when first drawn (and again if its pixels were dropped):
//   TextureId later = TexturePainter::Deferred(128, 128, {}, "face", [](TexturePainter& p) { ... });
#pragma once
#include "engine/render/color.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {

class TexturePainter {
public:
    TexturePainter(int width, int height, Color fill = Color{1, 1, 1, 0});
    explicit TexturePainter(TextureData data);  // keep painting on existing pixels

    int Width() const { return data_.width; }
    int Height() const { return data_.height; }

    void Clear(Color color);
    void Circle(glm::vec2 centre, float radius, Color color);
    void Ellipse(glm::vec2 centre, glm::vec2 radii, Color color);
    // A band `thickness` wide centred on the circle of `radius`.
    void Ring(glm::vec2 centre, float radius, float thickness, Color color);
    // Part of a ring from `fromDegrees` to `toDegrees`, counter-clockwise, 0 pointing right;
    // the ends are round.
    void Arc(glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees, Color color);
    // Corner x, y is the bottom left.
    void RoundedRect(glm::vec2 corner, glm::vec2 size, float radius, Color color);
    void Line(glm::vec2 a, glm::vec2 b, float thickness, Color color);  // round ends
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color);
    // A heart filling a box of `size` centred on `centre`, point down.
    void Heart(glm::vec2 centre, float size, Color color);
    // A drop `height` tall with its round end at the bottom and its point at the top.
    void TearDrop(glm::vec2 centre, float height, Color color);
    // Multiplies every pixel's alpha by a radial falloff: 1 in the middle, 0 at the edge.
    void RadialFade(float softness = 1.0f);

    uint32_t Pixel(int x, int y) const;        // y up, like the shapes
    const TextureData& Data() const { return data_; }
    TextureData Take();                         // the pixels; leaves the painter empty
    // Registers the pixels as a new texture.
    TextureId Upload(std::string name = {}, bool smooth = true);
    // Replaces the pixels of an existing texture and asks the renderer to upload them again.
    // They are its only copy from then on: a texture painted on demand stops repainting.
    void UploadTo(TextureId texture);

    // Registers a texture of this size whose pixels `paint` draws on a fresh painter filled with
    // `fill` whenever they are needed (see TextureData::paint); `paint` must draw the same
    // picture every time and is kept with the texture, so it captures values, not references.
    static TextureId Deferred(int width, int height, Color fill, std::string name,
                              std::function<void(TexturePainter&)> paint, bool smooth = true);

private:
    // Blends `color` with coverage from `distance` (signed, pixels; < 0 inside) over the box.
    template <class Sdf>
    void Fill(glm::vec2 lo, glm::vec2 hi, Color color, Sdf&& distance);
    void Blend(int x, int row, Color color, float coverage);

    TextureData data_;
};

} // namespace engine
