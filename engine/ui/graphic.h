// engine/ui/graphic.h — the drawable UI elements: images (sprite or plain colour, filled),
// raw images, and text labels. Pure data; the windowed backend draws them in tree order.
#pragma once
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // takes pointer input (hit tests)
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    TextureId sprite;            // none: a plain colour quad
    bool filled = false;         // draw only fillAmount of the image
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;     // 0..1
    float cornerRadius = 0.0f;   // canvas units; rounded panels
    float shadowSize = 0.0f;     // canvas units of soft shadow spreading around the image (0: none)
    glm::vec2 shadowOffset{0.0f, -3.0f};
    Color shadowColor{0.24f, 0.17f, 0.31f, 0.22f};
    bool preserveAspect = false;
};

class RawImage : public Graphic {
public:
    TextureId texture;
    glm::vec4 uvRect{0, 0, 1, 1};  // x, y, w, h
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int fontSize = 24;          // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outline{0, 0, 0, 0};  // alpha 0: no outline
    bool wrap = true;

    uint32_t Revision() const { return revision_; }  // bumps on every change of the text

private:
    friend class Narrator;
    std::string text_;
    uint32_t revision_ = 0;
    // What the narrator last said of this label: the pass it was seen visible in, and the text.
    unsigned long long narratedPass_ = 0;
    uint32_t narratedRevision_ = 0;
};

} // namespace engine
