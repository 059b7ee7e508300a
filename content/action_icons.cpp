/*
 * Turns an icon name and a disc colour into a 128 by 128 texture whose pixels are painted later.
 * The name is checked first, then a stored callback draws the disc and layers the icon's shapes
 * over it, so later shapes cover earlier ones.
 */
#include "content/action_icons.h"

#include "content/ui_kit.h"
#include "engine/render/texture_painter.h"

namespace content {

using namespace engine;

namespace {

void PaintIcon(TexturePainter& p, const std::string& icon, Color disc) {
    p.Circle({64, 64}, 60, disc);
    const Color ink = palette::kPlum;
    const Color white{1, 1, 1, 1};
    if (icon == "spoon") {
        p.Line({40, 28}, {74, 78}, 9, ink);
        p.Ellipse({84, 92}, {17, 22}, ink);
        p.Ellipse({86, 95}, {9, 13}, white);
    } else if (icon == "rattle") {
        p.Line({38, 30}, {66, 62}, 10, ink);
        p.Circle({80, 80}, 26, ink);
        // The lemon circle sits on the ink one with the same centre: radius 17 over 26 leaves a
        // ring 9 pixels wide as the outline.
        p.Circle({80, 80}, 17, palette::kLemon);
        p.Circle({72, 88}, 4, white);
    } else if (icon == "horse") {
        p.Arc({64, 70}, 44, 7, 205, 335, ink);          // the rocker
        p.Ellipse({62, 62}, {26, 13}, ink);               // the body
        p.Line({82, 66}, {92, 90}, 10, ink);               // the neck
        p.Ellipse({96, 94}, {12, 8}, ink);                 // the head
        p.Line({46, 54}, {42, 38}, 5, ink);
        p.Line({78, 54}, {82, 38}, 5, ink);
    } else if (icon == "balloon") {
        p.Ellipse({64, 78}, {26, 32}, ink);
        p.Ellipse({56, 88}, {6, 9}, white.WithAlpha(0.6f));
        p.Triangle({58, 44}, {70, 44}, {64, 50}, ink);
        p.Line({64, 44}, {58, 18}, 3, ink);
    }
}

} // namespace

// Painted when a frame first shows it.
TextureId PaintActionIcon(const std::string& icon, Color disc) {
    // These names must match the branches of PaintIcon; a name accepted here without a branch
    // there would give a bare disc.
    if (icon != "spoon" && icon != "rattle" && icon != "horse" && icon != "balloon") return {};
    // Captured by value, because the callback can run after the arguments are gone.
    return TexturePainter::Deferred(128, 128, Color{1, 1, 1, 0}, "icon " + icon,
                                    [icon, disc](TexturePainter& p) { PaintIcon(p, icon, disc); });
}

} // namespace content
