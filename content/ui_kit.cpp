/*
 * Builds UI nodes in layers: MakeNode creates the object and its rectangle, MakePanel and
 * MakeLabel add a graphic to it, and the button, bar and switch are put together from those.
 * Caption colours are chosen by computed contrast, not per call. The builders return different
 * things (object, text, image or slider), and for a bar that is a component on a child rather than
 * on the outer node.
 */
#include "content/ui_kit.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

namespace content {

using namespace engine;

GameObject* MakeNode(Scene& scene, Transform* parent, const std::string& name, const Place& place, bool stretch) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    if (stretch) {
        rt->Stretch();
    } else {
        // Both anchors share one point, so the node keeps place.size whatever the parent's size;
        // when stretched, `place` is not read at all.
        rt->anchorMin = rt->anchorMax = place.anchor;
        rt->pivot = place.pivot;
        rt->anchoredPosition = place.offset;
        rt->sizeDelta = place.size;
    }
    return o;
}

GameObject* MakePanel(Scene& scene, Transform* parent, const std::string& name, const Place& place, Color color,
                      float cornerRadius) {
    GameObject* o = MakeNode(scene, parent, name, place);
    auto* img = o->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    return o;
}

Text* MakeLabel(Scene& scene, Transform* parent, const std::string& name, const Place& place, const std::string& text,
                int fontSize, Color color, TextAnchor align) {
    GameObject* o = MakeNode(scene, parent, name, place);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

namespace {

// Undoes the sRGB curve for each channel before weighting. The weights add up to 1, so white gives
// 1 and black 0. Alpha plays no part.
double Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

} // namespace

// The lighter colour goes on top, so the order of arguments doesn't matter. White on black gives
// 1.05 / 0.05 = 21; equal colours give 1.
double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color CaptionColourOn(Color fill) {
    const Color white{1, 1, 1, 1};
    // On kPeach white reaches about 1.7 and plum about 7.3, so plum is taken. A tie goes to white.
    return ContrastRatio(white, fill) >= ContrastRatio(palette::kPlum, fill) ? white : palette::kPlum;
}

GameObject* MakeButton(Scene& scene, Transform* parent, const std::string& name, const Place& place,
                       const std::string& caption, Color color, int fontSize) {
    GameObject* o = MakePanel(scene, parent, name, place, color, place.size.y * 0.5f);
    o->AddComponent<Button>();
    // The outline test below tells the two inks apart by red alone: 1 for white, 61/255 or about
    // 0.24 for plum. Another light ink would need that test changed.
    const Color ink = CaptionColourOn(color);
    Text* label = MakeLabel(scene, &o->transform(), "Text", Place{{0.5f, 0.5f}, {0, 0}, place.size}, caption, fontSize, ink);
    label->bold = true;
    label->wrap = false;  // a caption is one line; too long, it shrinks and then is cut
    // White captions keep a darker rim of the button's colour; plum ones need none.
    if (ink.r == 1.0f) label->outline = Color{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1};
    return o;
}

Image* MakeBar(Scene& scene, Transform* parent, const std::string& name, const Place& place, Color fill, Color back) {
    // Half the height as radius rounds the ends fully; the fill uses the same radius to match its
    // track.
    GameObject* o = MakePanel(scene, parent, name, place, back, place.size.y * 0.5f);
    GameObject* f = MakeNode(scene, &o->transform(), "Fill", {}, true);
    auto* img = f->AddComponent<Image>();
    img->color = fill;
    img->filled = true;
    // A new bar is empty. The caller gets the fill's image and sets fillAmount on it; the track is
    // its parent.
    img->fillAmount = 0.0f;
    img->cornerRadius = place.size.y * 0.5f;
    img->raycastTarget = false;
    return img;
}

Slider* MakeSwitch(Scene& scene, Transform* parent, const std::string& name, const Place& place, Color on) {
    GameObject* o = MakePanel(scene, parent, name, place, Color{0.85f, 0.85f, 0.85f, 1}, place.size.y * 0.5f);
    GameObject* fill = MakeNode(scene, &o->transform(), "Fill", {}, true);
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->color = on;
    fillImage->cornerRadius = place.size.y * 0.5f;
    fillImage->raycastTarget = false;
    // The knob stands out over the track by 4 units above and below: a track 24 high gets a knob
    // of 32 with radius 16.
    const float knob = place.size.y + 8.0f;
    GameObject* handle = MakePanel(scene, &o->transform(), "Handle", Place{{0, 0.5f}, {0, 0}, {knob, knob}},
                                   Color{1, 1, 1, 1}, knob * 0.5f);
    // Fill and handle ignore touches so that these reach the track, the object that carries the
    // Slider.
    handle->GetComponent<Image>()->raycastTarget = false;
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 1;
    // With the range 0 to 1, whole numbers leave just the two states, off and on.
    slider->wholeNumbers = true;
    slider->tapClicks = true;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    return slider;
}

} // namespace content
