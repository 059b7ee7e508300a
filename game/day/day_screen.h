// game/day/day_screen.h — the overlay of the nursery while a day runs: the gameplay panel with
// its bottom bar ("UpgradeBtn" opens the upgrade pop-up, bound in the scene), the reputation
// button that drops in every 35 s, and the two-choice action menu: the right action for the
// tapped baby's need and one wrong one on random sides, or the right one alone on a retry. The pop-ups
// over it see it as their DayOverlay.
#pragma once
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "game/core/action_menu_object.h"
#include "game/ui/day_overlay.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class PlayerObject;

class DayScreen : public DayOverlay, public engine::SingleInstance<DayScreen> {
public:
    using engine::SingleInstance<DayScreen>::Instance;
    using engine::SingleInstance<DayScreen>::HasInstance;

    bool isButtonTouchDown = false;
    std::vector<ActionMenuMiniGameDef> miniGameDefArray;  // scene data: one per care type
    ActionMenuObject* correctAction = nullptr;
    ActionMenuObject* wrongAction = nullptr;
    glm::vec3 initPos{0.0f};
    float currRepPercent = 0.0f;
    glm::vec3 currRepBtnPos{0.0f};
    glm::vec3 m_ActionMenuPos{-63.0f, -150.0f, 0.0f};

    void OnCreate() override;
    void SetUpDayScreen();
    void OnShowActionMenu(PlayerObject* _obj, bool isRetry);
    const ActionMenuMiniGameDef* FindUniqueMiniGameType(MiniGameType _playerType);
    const ActionMenuMiniGameDef* GetDefForType(MiniGameType _type) const;
    void ActionClick(ActionMenuObject* _obj);
    engine::Routine RepBriefcaseDropRoutine();
    static float Round(float value, int digits);

    using ScreenBase::InitScreen;
    void InitScreen() override;
    void OnScreenLoadComplete() override { ScreenBase::OnScreenLoadComplete(); }
    void ExitScreen() override;
    void UpdateLoop() override { ScreenBase::UpdateLoop(); }
    void ButtonTouchDown(engine::Button* _button) override;
    void ButtonTouchUP(engine::Button* _button) override;
    void ButtonClick(engine::Button* _button) override;

    // The drop cycle of the reputation button runs at most once at a time.
    bool IsRepCycleRunning() const { return repCycleRunning_; }

private:
    bool repCycleRunning_ = false;
};

} // namespace game
