/*
 * Opens and closes the exit prompt and decides who owns the back key. Opening sets the shared
 * pop-up flag and closing clears it; the end-of-frame check reads that flag with the loading,
 * tutorial and promotion states. The next frame's update uses the stored answer, so the key acts
 * on what was open before the press.
 */
#include "game/ui/cross_promotion_screen.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "game/core/director.h"
#include "game/core/global_class.h"
#include "game/input/touch_script.h"
#include "game/services/cross_promotion.h"
#include "game/ui/preloader_screen.h"
#include "game/ui/settings_screen.h"

namespace game {

void CrossPromotionScreen::OnCreate() {
    ScreenBase::OnCreate();
    Register(this);
}

void CrossPromotionScreen::InitScreen() {
    TouchScript::isPopupPresent = true;
    const CrossPromotion* promo = CrossPromotion::instance();
    // Decided anew at each opening, since a promotion may have loaded since the last one.
    if (installGo) installGo->SetActive(promo && promo->HasPromotion());
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
}

void CrossPromotionScreen::ExitScreen() {
    TouchScript::isPopupPresent = false;
    ScreenBase::ExitScreen();
}

void CrossPromotionScreen::UpdateLoop() {
    if (engine::Input::BackKeyPressed()) ExitScreen();
}

void CrossPromotionScreen::OnUpdate() {
    // Read before the base update, so if that update closes the screen, the same key press cannot
    // open it again.
    const bool open = screenBaseObj && screenBaseObj->ActiveSelf();
    ScreenBase::OnUpdate();
    if (!open && backIsOurs_ && engine::Input::BackKeyPressed()) InitScreen();
}

void CrossPromotionScreen::OnLateUpdate() {
    const CrossPromotion* promo = CrossPromotion::instance();
    const bool loading = dynamic_cast<const PreloaderScreen*>(Director::_currentScreen) != nullptr;
    // While this screen is open its own pop-up flag makes this false. After it closes, the next
    // late update can make it true, and a later press opens the prompt again.
    backIsOurs_ = !loading && !TouchScript::isPopupPresent && !GlobalClass::isTutorialActive &&
                  !(promo && promo->isPromoShown);
}

void CrossPromotionScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    const std::string& name = _button->Name();
    if (name == "Back") {
        ExitScreen();
    } else if (name == "Install") {
        engine::Log::Info("Install Selected");
    } else if (name == "Exit") {
        engine::Log::Info("Exit Selected");
        engine::Application::Quit();
    } else if (const std::string link = SettingsScreen::LinkOf(name, false); !link.empty()) {
        engine::Application::OpenURL(link);
    }
}

} // namespace game
