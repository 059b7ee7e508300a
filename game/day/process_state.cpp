/*
 * Returns state held outside the scene to its starting values, first the game's own statics and
 * then the engine services, so that a newly built scene inherits nothing from the one before.
 */
#include "game/day/process_state.h"

#include "engine/net/http.h"
#include "engine/services/games_service.h"
#include "engine/services/haptics.h"
#include "engine/services/social_sdk.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_events.h"
#include "game/core/event_broker.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/day/main_director.h"
#include "game/core/number_handler.h"
#include "game/input/camera_manager.h"
#include "game/input/touch_script.h"
#include "game/ui/gui_controller.h"
#include "game/ui/screen_fade.h"

namespace game {

void ResetProcessState() {
    GlobalClass::ResetToDefaults();
    EventBroker::ClearAll();
    TouchScript::ResetStatics();
    ScoreManager::currScoreObj = {};
    // These pointers refer to objects that belong to a scene. Left set, they would outlive it and
    // lead the next game to objects that are gone.
    MainDirector::_currentScreen = nullptr;
    ScreenFade::screenFade = nullptr;
    GuiController::guiCam = nullptr;
    GuiController::mainCanvas = nullptr;
    CameraManager::MainCamera = nullptr;
    NumberHandler::ResetTables();

    engine::Tweens::KillAll();
    engine::UiEvents::Reset();
    engine::Haptics::ResetCounts();
    engine::Http::ReleaseAll();
    engine::GamesService::Reset();
    engine::SocialSdk::Reset();
}

} // namespace game
