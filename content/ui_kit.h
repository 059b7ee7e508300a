// content/ui_kit.h — small builders for UI content: panels, labels, buttons and bars in the
// house style (see the palette below). Every builder returns the new object; positions are in
// the 360 x 640 reference units, relative to the parent's rectangle.
#pragma once
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

namespace palette {
inline const engine::Color kCream = engine::Color::Hex("#F6EBDD");
inline const engine::Color kMint = engine::Color::Hex("#BFE3D0");
inline const engine::Color kPeach = engine::Color::Hex("#F7B7A3");
inline const engine::Color kSky = engine::Color::Hex("#A7C7E7");
inline const engine::Color kLemon = engine::Color::Hex("#F9E79F");
inline const engine::Color kLilac = engine::Color::Hex("#CDB4DB");
inline const engine::Color kPanel{1, 1, 1, 0.95f};
inline const engine::Color kPlum = engine::Color::Hex("#3D2C4E");
inline const engine::Color kGood = engine::Color::Hex("#5DBB63");
inline const engine::Color kBad = engine::Color::Hex("#E45858");
inline const engine::Color kGold = engine::Color::Hex("#F2B705");
inline const engine::Color kGrey = engine::Color::Hex("#8A8A8A");
// The verdict words' gold and sky in a deeper shade: the light ones reach only 1.8 : 1 and
// 1.7 : 1 on the result's white panel, these 3.5 : 1 and 4.3 : 1.
inline const engine::Color kGoldInk = engine::Color::Hex("#B08000");
inline const engine::Color kSkyInk = engine::Color::Hex("#3F7FB8");
} // namespace palette

// Placement in the parent's rectangle: anchor point (0..1 each way), offset from it, size.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f, 40.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// An empty UI node; `stretch` fills the parent instead of using `place`.
engine::GameObject* MakeNode(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                             const Place& place = {}, bool stretch = false);
engine::GameObject* MakePanel(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                              const Place& place, engine::Color color = palette::kPanel, float cornerRadius = 16.0f);
engine::Text* MakeLabel(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                        const Place& place, const std::string& text, int fontSize = 20,
                        engine::Color color = palette::kPlum, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// The contrast ratio of two colours (1 to 21), from their relative luminance.
double ContrastRatio(engine::Color a, engine::Color b);
// White or plum, whichever reads better on `fill`.
engine::Color CaptionColourOn(engine::Color fill);
// A coloured button whose caption (a child named "Text") is white or plum, whichever reads
// better on its colour.
engine::GameObject* MakeButton(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                               const Place& place, const std::string& caption, engine::Color color = palette::kPeach,
                               int fontSize = 20);
// A bar whose child "Fill" is a filled image (fillAmount 0..1).
engine::Image* MakeBar(engine::Scene& scene, engine::Transform* parent, const std::string& name, const Place& place,
                       engine::Color fill = palette::kGood, engine::Color back = engine::Color{0.9f, 0.9f, 0.9f, 1});

// An on/off switch: a 0..1 whole-number slider whose tap raises onClick and whose drag sets the
// value. The track is the raycast target; its children "Fill" and "Handle" show the value.
engine::Slider* MakeSwitch(engine::Scene& scene, engine::Transform* parent, const std::string& name, const Place& place,
                           engine::Color on = palette::kGood);

} // namespace content
