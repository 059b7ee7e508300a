// content/day_screens.h — the screens of the day loop, under the main canvas and below the top
// banner: the classified board (assets/ui/classifieds.json, its ads from classified_ad.json), the
// day screen with the action menu (day_screen.json; the four care actions from actions.json)
// and the first-day tutorial overlay. Throws ContentError naming the file and what is missing.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace game {
class ClassifiedScreen;
class DayScreen;
} // namespace game

namespace content {

struct DayScreenSet {
    game::ClassifiedScreen* board = nullptr;
    game::DayScreen* day = nullptr;
    int adCount = 0;  // ads on the board; the baby list must hold as many definitions
};

DayScreenSet BuildDayScreens(engine::Scene& scene, engine::Transform* canvas, const std::string& assetsDir);

} // namespace content
