// The tutorial overlay on a small scene of its own: a timed step advances by itself (once, saved,
// logged), a step's own button advances it before its time and shows the input blocker while it
// is up, a step hidden by "Back" keeps its place and its clock, and a character step slides its
// picture in from where it was built each time it is shown, its sub-group appearing at the end.
#include "harness/nursery.h"

#include "content/ui_kit.h"
#include "content/make_screen.h"
#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/global_class.h"
#include "game/persistence/local_data_manager.h"
#include "game/ui/char_tutorial_state.h"
#include "game/ui/tutorial_manager.h"
#include "game/ui/tutorial_screen.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

class TutorialSteps : public testing::Test {
protected:
    // Step 0: a character step that advances by itself after 2 s; step 1: a step with an "Ok"
    // button of its own and 3 s; "Back" under the content root, outside the steps.
    void SetUp() override {
        h.scene.Load([this](engine::Scene& s) {
            GameObject* managers = s.CreateObject("Managers");
            managers->AddComponent<game::LocalDataManager>();
            manager = managers->AddComponent<game::TutorialManager>();
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            GameObject* root = content::MakeNode(s, &canvas->transform(), "Overlay", {}, true);
            GameObject* base = content::MakeNode(s, &root->transform(), "Base", {}, true);
            GameObject* step0 = content::MakeNode(s, &base->transform(), "Step0", {}, true);
            picture = content::MakePanel(s, &step0->transform(), "Picture", {{0, 0}, {-50, 100}, {80, 80}})
                          ->GetComponent<engine::RectTransform>();
            bubble = content::MakeNode(s, &step0->transform(), "Bubble");
            auto* chr = step0->AddComponent<game::CharTutorialState>();
            chr->tutTime = 2.0f;
            chr->charTrans = picture;
            chr->charTargetPos = {60, 100};
            chr->charTweenTime = 0.5f;
            chr->subgroup = bubble;
            GameObject* step1 = content::MakeNode(s, &base->transform(), "Step1", {}, true);
            content::MakeButton(s, &step1->transform(), "Ok", {}, "Ok");
            step1->AddComponent<game::TutorialState>()->tutTime = 3.0f;
            blocker = content::MakeNode(s, &base->transform(), "InputBlocker", {}, true);
            content::MakeButton(s, &base->transform(), "Back", {}, "Back");
            overlay = content::MakeScreen<game::TutorialScreen>(*root);
            overlay->inputBlocker = blocker;
        });
        h.RunFrames(1);
        manager->InitTutorialManager();
        ASSERT_TRUE(game::GlobalClass::isTutorialActive);
    }
    engine::Button* ButtonAt(const char* path) { return h.Find(path)->GetComponent<engine::Button>(); }
    bool Shown(const char* path) { return h.Find(path)->ActiveInHierarchy(); }
    int Saved() { return h.store().GetInt(K("TutorialState"), 0); }

    support::Harness h;
    game::TutorialManager* manager = nullptr;
    game::TutorialScreen* overlay = nullptr;
    engine::RectTransform* picture = nullptr;
    GameObject* bubble = nullptr;
    GameObject* blocker = nullptr;
};

TEST_F(TutorialSteps, ATimedStepAdvancesByItselfAndAButtonGetsThereFirst) {
    manager->SetCurrTutorials();
    EXPECT_TRUE(Shown("Canvas/Overlay/Base/Step0"));
    EXPECT_FALSE(blocker->ActiveSelf()) << "a step without a button leaves the screen to the player";
    h.RunSeconds(1.9);
    EXPECT_EQ(manager->currState, 0);
    h.RunSeconds(0.2);
    EXPECT_EQ(manager->currState, 1);
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(h.log.Count("tutorial complete | next State : 1"), 1);
    EXPECT_FALSE(Shown("Canvas/Overlay/Base/Step0"));
    EXPECT_TRUE(Shown("Canvas/Overlay/Base/Step1"));
    EXPECT_TRUE(blocker->ActiveSelf()) << "the step's own button is the only way on";

    h.RunSeconds(1.0);
    ButtonAt("Canvas/Overlay/Base/Step1/Ok")->SimulateTap();
    EXPECT_EQ(manager->currState, 2);
    EXPECT_EQ(Saved(), 2);
    EXPECT_FALSE(game::GlobalClass::isTutorialActive);
    h.RunSeconds(4.0);
    EXPECT_EQ(manager->currState, 2) << "the button cancelled the step's own time";
    EXPECT_EQ(h.log.Count("tutorial complete | next State : 2"), 1);
    EXPECT_FALSE(h.log.AnyContaining("next State : 3"));
    EXPECT_FALSE(Shown("Canvas/Overlay/Base"));
}

TEST_F(TutorialSteps, AStepHiddenByBackKeepsItsPlaceAndItsClock) {
    manager->SetCurrTutorials();
    h.RunSeconds(0.5);
    ButtonAt("Canvas/Overlay/Base/Back")->SimulateTap();
    h.RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/Overlay/Base"));
    EXPECT_EQ(manager->currState, 0) << "hiding does not move the step on";
    EXPECT_TRUE(game::GlobalClass::isTutorialActive);
    // Its time runs on while it is hidden: 2 s after it was shown, it is over.
    h.RunSeconds(1.3);
    EXPECT_EQ(manager->currState, 0);
    h.RunSeconds(0.3);
    EXPECT_EQ(manager->currState, 1) << "a hidden timed step still runs out";
    EXPECT_EQ(h.log.Count("tutorial complete | next State : 1"), 1);
    EXPECT_TRUE(Shown("Canvas/Overlay/Base/Step1")) << "the next step comes up";
}

TEST_F(TutorialSteps, ACharacterStepSlidesItsPictureInEachTimeItIsShown) {
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        manager->SetCurrTutorials();
        EXPECT_EQ(picture->anchoredPosition, glm::vec2(-50, 100)) << "from where it was built";
        EXPECT_FALSE(bubble->ActiveSelf());
        h.RunSeconds(0.25);
        EXPECT_GT(picture->anchoredPosition.x, -50.0f);
        EXPECT_LT(picture->anchoredPosition.x, 60.0f);
        EXPECT_FALSE(bubble->ActiveSelf()) << "hidden while it slides";
        h.RunSeconds(0.35);
        EXPECT_EQ(picture->anchoredPosition, glm::vec2(60, 100));
        EXPECT_TRUE(bubble->ActiveSelf());
        manager->HideTutorials();
        h.RunFrames(1);
    }
}

} // namespace
