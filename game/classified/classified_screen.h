// game/classified/classified_screen.h — the classified board: "DAY n", three pages of three ads
// in a snapping paged view with a toggle per page, one selection marker per baby allowed today,
// and "Next" once exactly that many are chosen. "Next" hands the choice, in the order chosen, to
// the day (Act_StartDay). The pages are taken from the board's panel pool at the first opening
// and reused every day after.
#pragma once
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/screen_base.h"

#include <vector>

namespace game {

struct BabyDef;
class ClassifiedPanelBase;
class ClassifiedSubPanel;

class ClassifiedScreen : public ScreenBase, public engine::SingleInstance<ClassifiedScreen> {
public:
    static constexpr int kPageCount = 3;
    static constexpr float kToggleSpacing = 28.0f;  // canvas units between page toggles

    engine::Text* dayText = nullptr;
    engine::Text* pickCountText = nullptr;           // "Pick 2 (1/2)", where "Next" comes
    std::vector<engine::RectTransform*> statusBase;  // selection markers; first child = filled image
    bool isButtonTouchDown = false;
    engine::GameObject* baseGo = nullptr;
    const engine::Template* toggleGO = nullptr;      // page toggle template
    engine::GameObject* nextBtnGo = nullptr;
    bool isInited = false;
    int maxSelectCount = 0;
    int currSelectCount = 0;
    std::vector<BabyDef*> selectedBabyDef;
    std::vector<ClassifiedSubPanel*> classifiedPanelsList;
    engine::ScrollView* classifiedScroller = nullptr;

    void OnCreate() override;
    void ShowClassified(int dayCount, int _maxSelectCount);
    void OnSelectPanelClick(ClassifiedSubPanel* _panel);
    void OnUnSelectPanelClick(ClassifiedSubPanel* _panel);
    void UpdateTitleBabyImage();

    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void ButtonTouchDown(engine::Button* _button) override;
    void ButtonTouchUP(engine::Button* _button) override;
    void ButtonClick(engine::Button* _button) override;

    // Marker i of n: a centred row 22 apart at y = -7.5.
    static glm::vec2 MarkerPosition(int i, int n) { return {-11.0f * float(n) + 11.0f + 22.0f * float(i), -7.5f}; }
    int AdCount() const { return int(classifiedPanelsList.size()); }

private:
    void AddPageToggle();
    ClassifiedPanelBase* TakePage();
    void ShowCurrentToggle(int page);
    std::vector<engine::Button*> toggles_;
};

} // namespace game
