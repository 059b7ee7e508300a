/*
 * Runs the day's choice of babies. ShowClassified resets the count, the picks and the ads; the
 * select and unselect handlers then keep the count, the pick list, the ad buttons and the markers
 * in step. "Next" closes the board and sends the pick list on. Pages, toggles and ads are built
 * once, in the first InitScreen, and toggles_ and classifiedPanelsList hold them for later
 * openings.
 */
#include "game/classified/classified_screen.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/classified/classified_panel_base.h"
#include "game/core/credit_ledger.h"
#include "game/core/event_broker.h"
#include "game/pools/dress_up_ui_pool.h"
#include "game/ui/top_banner_ui.h"

#include <algorithm>

namespace game {

void ClassifiedScreen::OnCreate() {
    Register(this);
    ScreenBase::OnCreate();
}

void ClassifiedScreen::ShowClassified(int dayCount, int _maxSelectCount) {
    // The day count starts at zero, so 0 reads "DAY 1". Widening to 64 bits first keeps the
    // addition from overflowing at the largest int.
    if (dayText) dayText->SetText("DAY " + std::to_string(int64_t(dayCount) + 1));
    for (auto* marker : statusBase) marker->gameObject().SetActive(false);
    for (int i = 0; i < _maxSelectCount && i < int(statusBase.size()); ++i) {
        statusBase[size_t(i)]->gameObject().SetActive(true);
        // With three markers the x positions are -22, 0 and 22; a single marker sits at 0.
        statusBase[size_t(i)]->anchoredPosition = MarkerPosition(i, _maxSelectCount);
    }
    // Must come before the ads are filled below: at the first opening classifiedPanelsList is
    // empty until this call builds the pages.
    InitScreen();
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(false);
    maxSelectCount = _maxSelectCount;
    currSelectCount = 0;
    selectedBabyDef.clear();
    if (baseGo) baseGo->SetActive(true);
    if (nextBtnGo) nextBtnGo->SetActive(false);
    const CreditLedger* gpm = CreditLedger::Instance();
    for (size_t j = 0; j < classifiedPanelsList.size(); ++j) {
        // The content refuses to start with fewer definitions than ads.
        BabyDef* def = gpm && j < gpm->babyDefArray.size() ? gpm->babyDefArray[j] : nullptr;
        classifiedPanelsList[j]->SetupPanel(def);
    }
    UpdateTitleBabyImage();
}

void ClassifiedScreen::InitScreen() {
    ScreenBase::InitScreen();
    if (!isInited) {
        isInited = true;
        for (int k = 0; k < kPageCount && classifiedScroller; ++k) {
            // The toggle is made before its page is added, so PageCount() inside still equals the
            // index of the page to come.
            AddPageToggle();
            ClassifiedPanelBase* page = TakePage();
            if (!page) {
                engine::Log::Error("classifieds: the board has no page to show");
                break;
            }
            if (!classifiedScroller->AddPage(k, &page->gameObject())) break;
            for (ClassifiedSubPanel* ad : page->thisSubPanel)
                if (ad) classifiedPanelsList.push_back(ad);
        }
        // Subscribed inside the first-time block; outside it, each opening would add another
        // handler.
        if (classifiedScroller)
            classifiedScroller->onPageChanged.Add(this, std::function<void(int)>([this](int p) { ShowCurrentToggle(p); }));
    }
    if (classifiedScroller) {
        // Page indices start at 0, so the board opens on the middle of its three pages. The
        // toggles are then refreshed directly, without relying on the snap to raise a page change.
        classifiedScroller->SnapToPage(1, false);
        ShowCurrentToggle(classifiedScroller->CurrentPage());
    }
    OnScreenLoadComplete();
}

// One toggle per page, spaced along the pagination object, which moves left so the row stays
// centred on it.
void ClassifiedScreen::AddPageToggle() {
    engine::Transform* pagination = classifiedScroller->pagination;
    if (!pagination || !toggleGO) return;
    auto* holder = pagination->gameObject().GetComponent<engine::RectTransform>();
    const int n = classifiedScroller->PageCount();
    engine::GameObject* toggle = gameObject().scene().Instantiate(*toggleGO, pagination);
    toggle->SetName("Toggle" + std::to_string(n));
    // Toggles 0, 1 and 2 get x = 28, 56 and 84.
    if (auto* rt = toggle->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {kToggleSpacing * float(n) + kToggleSpacing, 0.0f};
    auto* button = toggle->GetComponent<engine::Button>();
    if (!button) button = toggle->AddComponent<engine::Button>();
    BindButton(button);
    // A toggle's place in this list is its page index; ShowCurrentToggle and ButtonClick both
    // depend on that order.
    toggles_.push_back(button);
    if (holder) holder->anchoredPosition.x -= kToggleSpacing;
}

// A page from the panel pool, at the origin; the view places it.
ClassifiedPanelBase* ClassifiedScreen::TakePage() {
    DressUpUIPool* pool = DressUpUIPool::instance();
    return pool ? pool->GetInstance(glm::vec3(0.0f)) : nullptr;
}

void ClassifiedScreen::ShowCurrentToggle(int page) {
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (auto* img = toggles_[i]->GetComponent<engine::Image>()) img->color.a = int(i) == page ? 1.0f : 0.35f;
}

// With a limit of 2, the first pick leaves the other ads selectable; the second hides their select
// buttons and shows "Next".
void ClassifiedScreen::OnSelectPanelClick(ClassifiedSubPanel* _panel) {
    if (!_panel) return;
    currSelectCount += 1;
    selectedBabyDef.push_back(_panel->thisBabyDef);
    _panel->OnSelect();
    if (currSelectCount >= maxSelectCount) {
        for (ClassifiedSubPanel* ad : classifiedPanelsList) ad->SetSelectButton(false);
        if (nextBtnGo) nextBtnGo->SetActive(true);
    }
    UpdateTitleBabyImage();
}

void ClassifiedScreen::OnUnSelectPanelClick(ClassifiedSubPanel* _panel) {
    if (!_panel) return;
    currSelectCount -= 1;
    // Erasing in place keeps the remaining picks in the order chosen: A, B, C without B becomes A,
    // C.
    if (auto it = std::find(selectedBabyDef.begin(), selectedBabyDef.end(), _panel->thisBabyDef); it != selectedBabyDef.end())
        selectedBabyDef.erase(it);
    // Clears the ad's selected flag before the loop below, which skips ads still flagged. This ad
    // gets its select button back and the others chosen keep their marker.
    _panel->OnUnSelect();
    if (currSelectCount < maxSelectCount) {
        for (ClassifiedSubPanel* ad : classifiedPanelsList) ad->SetSelectButton(true);
        if (nextBtnGo) nextBtnGo->SetActive(false);
    }
    UpdateTitleBabyImage();
}

// Markers show how many babies are picked, not which: all are emptied, then the first
// currSelectCount are filled. Undoing the first of two picks therefore empties the second marker.
void ClassifiedScreen::UpdateTitleBabyImage() {
    for (auto* marker : statusBase)
        if (marker->transform().ChildCount() > 0) marker->transform().GetChild(0)->gameObject().SetActive(false);
    for (int i = 0; i < currSelectCount && i < int(statusBase.size()); ++i)
        if (statusBase[size_t(i)]->transform().ChildCount() > 0) statusBase[size_t(i)]->transform().GetChild(0)->gameObject().SetActive(true);
    // Until "Next" appears in its place, the board says how many to pick and how many are picked.
    if (pickCountText) {
        const std::string n = std::to_string(maxSelectCount);
        pickCountText->SetText("Pick " + n + " (" + std::to_string(currSelectCount) + "/" + n + ")");
        pickCountText->gameObject().SetActive(currSelectCount < maxSelectCount);
    }
}

// Brings back the top banner buttons that ShowClassified hid.
void ClassifiedScreen::ExitScreen() {
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(true);
    ScreenBase::ExitScreen();
}

void ClassifiedScreen::ButtonTouchDown(engine::Button*) { isButtonTouchDown = true; }
void ClassifiedScreen::ButtonTouchUP(engine::Button*) { isButtonTouchDown = false; }

void ClassifiedScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    isButtonTouchDown = false;
    const std::string& name = _button->Name();
    // Clicks are told apart by object name, so renaming "Next" or the "Toggle" prefix set in
    // AddPageToggle would cut the button off from its action.
    if (name == "Next") {
        // Only a full choice reaches "Next" (it is shown only then); a stray call is refused.
        if (currSelectCount != maxSelectCount) return;
        // The board closes before the day starts. The picks outlast the exit, as they are cleared
        // at the next opening.
        ExitScreen();
        EventBroker::CallAct_StartDay(selectedBabyDef);
    } else if (name.rfind("Toggle", 0) == 0 && classifiedScroller) {
        const auto it = std::find(toggles_.begin(), toggles_.end(), _button);
        if (it != toggles_.end()) classifiedScroller->SnapToPage(int(it - toggles_.begin()), true);
    }
}

} // namespace game
