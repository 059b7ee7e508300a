// The settings and credits pop-ups: the two switches (a tap toggles, a drag sets), saved at once,
// the music following the sound switch, the links, "Back" and the back key.
#include "harness/nursery.h"

#include "game/services/cross_promotion.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/day/day_screen.h"
#include "game/core/global_class.h"
#include "game/input/touch_script.h"
#include "game/services/cross_promotion.h"
#include "game/world/audio_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The music is off: stopped and at volume 0 (sound on: it loops at 0.4).
bool MusicMuted(const game::AudioManager* audio) {
    // Both conditions are needed. A source that plays on at volume 0, as after a fade-out, does
    // not count as muted, and neither does a stopped one that kept its volume.
    return !audio->BgSource->IsPlaying() && audio->BgSource->volume() == 0.0f;
}

// Globals in one file are initialised in the order they are written, so this string must stay
// above kPanel, which is built from it.
const std::string kSettings = "GuiController/MainCanvas/SettingsScreen/Base";
const std::string kPanel = kSettings + "/Panel";
const std::string kCredits = "GuiController/MainCanvas/CreditsScreen/Base";

// Each test here begins with a day running and the settings pop-up already open and accepting
// input. Tests that look at the banner or the credits start from that state.
class SettingsScreens : public testing::Test {
protected:
    void SetUp() override {
        n.Boot();
        n.WaitForFade();
        ASSERT_TRUE(n.ChooseBabies());  // the banner's buttons come back with the day
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on without
        // its pop-up.
        ASSERT_TRUE(n.Tap(support::kSettingsButton));
        n.RunSeconds(0.2);  // past the input gate
    }
    // Turns a place on a widget into the screen position that injected pointer events use. The
    // fraction runs from 0 at the left edge to 1 at the right, at half height: with x = 100 and w
    // = 200, 0.2 gives canvas x 140. The path must name an existing object with a RectTransform,
    // as the result is used unchecked.
    glm::vec2 ScreenPoint(const std::string& path, float across) const {
        const engine::Rect r = n.Find(path)->GetComponent<engine::RectTransform>()->CanvasRect();
        return engine::Canvas::CanvasToScreen({r.x + r.w * across, r.y + r.h / 2});
    }
    // Press and release happen at one point but in separate frames, so the UI sees first a held
    // pointer and then a released one. Having no movement between them is what sets this apart
    // from DragSwitch.
    void TapSwitch(const std::string& name) {
        const glm::vec2 at = ScreenPoint(kPanel + "/" + name, 0.2f);  // a tap anywhere on it toggles
        engine::Input::InjectPointerDown(at);
        n.RunFrames(1);
        engine::Input::InjectPointerUp(at);
        n.RunFrames(1);
    }
    // Spends one frame each on press, move and release. The release repeats the end point, so the
    // side the drag ends on is the one at `to`.
    void DragSwitch(const std::string& name, float from, float to) {
        engine::Input::InjectPointerDown(ScreenPoint(kPanel + "/" + name, from));
        n.RunFrames(1);
        engine::Input::InjectPointerMove(ScreenPoint(kPanel + "/" + name, to));
        n.RunFrames(1);
        engine::Input::InjectPointerUp(ScreenPoint(kPanel + "/" + name, to));
        n.RunFrames(1);
    }
    // The default of -1 keeps a level that was never written apart from a saved 0, so a check for
    // "off" cannot pass on a missing key.
    int Saved(const std::string& suffix) const {
        return n.store_->GetInt(engine::Application::Identifier() + "." + suffix, -1);
    }
    float SliderValue(const std::string& name) const {
        return n.Find(kPanel + "/" + name)->GetComponent<engine::Slider>()->value();
    }
    support::Nursery n;
};

TEST_F(SettingsScreens, TheBannersSetOpensThePopUpOverTheBanner) {
    EXPECT_TRUE(n.Visible(kSettings));
    EXPECT_TRUE(game::TouchScript::isPopupPresent);
    EXPECT_FALSE(n.Visible(support::kSettingsButton)) << "the banner's buttons hide under the pop-up";
    EXPECT_FLOAT_EQ(SliderValue("Vibration"), 1.0f);
    EXPECT_FLOAT_EQ(SliderValue("Sound"), 1.0f);
}

TEST_F(SettingsScreens, TheDaysButtonsHideUnderThePopUpAndComeBackAfterIt) {
    // The pointer is tested before the flag, so a missing day fails the assertion instead of being
    // dereferenced.
    const game::DayScreen* day = game::DayScreen::Instance();
    ASSERT_TRUE(day && day->isUpdateInput) << "the day runs under the pop-up";
    engine::GameObject* bar = day->gameplay.bottomBtnBaseGo;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(n.Tap(kPanel + "/Back"));
    // Without this the bar might already be inactive, and the check that the pop-up hides it would
    // prove nothing.
    bar->SetActive(true);  // the bar as a running day shows it
    ASSERT_TRUE(n.Tap(support::kSettingsButton));
    EXPECT_FALSE(bar->ActiveSelf());
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kPanel + "/Back"));
    EXPECT_TRUE(bar->ActiveSelf());
}

TEST_F(SettingsScreens, ATapTogglesASwitchAndSavesAtOnce) {
    auto* audio = game::AudioManager::Instance();
    // The counter is shared by the whole process. Clearing it drops the feedback from the taps in
    // SetUp, so the 1 expected below belongs to this tap alone.
    engine::Haptics::ResetCounts();
    TapSwitch("Sound");
    // One tap is followed through four places: the live level, the saved level, the slider and the
    // music.
    EXPECT_EQ(game::GlobalClass::SoundVoulme, 0);
    EXPECT_EQ(Saved("SoundVol"), 0);
    EXPECT_FLOAT_EQ(SliderValue("Sound"), 0.0f);
    EXPECT_TRUE(MusicMuted(audio)) << "the music follows the sound switch";
    EXPECT_EQ(engine::Haptics::Selections(), 1) << "the tap gives the button feedback";
    // The second tap lands on the same point, 0.2 across, yet turns the switch on. That shows a
    // tap flips the level and does not take it from the position.
    TapSwitch("Sound");
    EXPECT_EQ(Saved("SoundVol"), 1);
    EXPECT_FALSE(MusicMuted(audio));

    TapSwitch("Vibration");
    EXPECT_EQ(game::GlobalClass::VibrationLevel, 0);
    EXPECT_EQ(Saved("VibLevel"), 0);
    EXPECT_EQ(Saved("SoundVol"), 1) << "the other switch keeps its level";
    engine::Haptics::ResetCounts();
    TapSwitch("Vibration");
    EXPECT_EQ(Saved("VibLevel"), 1);
    EXPECT_EQ(engine::Haptics::Selections(), 0) << "the feedback of the tap that turned vibration on came before it";
}

TEST_F(SettingsScreens, ADragSetsTheSideItEndsOn) {
    DragSwitch("Sound", 0.9f, 0.1f);
    EXPECT_EQ(Saved("SoundVol"), 0);
    EXPECT_TRUE(MusicMuted(game::AudioManager::Instance()));
    // A tap would have flipped the switch here. Staying at 0 shows that a drag goes by its end
    // point even when it begins and ends on the same side.
    DragSwitch("Sound", 0.1f, 0.3f);  // still below the middle: stays off
    EXPECT_EQ(Saved("SoundVol"), 0);
    DragSwitch("Sound", 0.1f, 0.95f);
    EXPECT_EQ(Saved("SoundVol"), 1);
    DragSwitch("Vibration", 0.9f, 0.0f);
    EXPECT_EQ(Saved("VibLevel"), 0);
}

TEST_F(SettingsScreens, TheLevelsComeBackAfterARestart) {
    TapSwitch("Sound");
    n.Restart();
    n.Boot();
    // Read right after Boot, before the pop-up exists again, so the level must come from the store
    // and not from the slider.
    EXPECT_EQ(game::GlobalClass::SoundVoulme, 0);
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_TRUE(n.Tap(support::kSettingsButton));
    EXPECT_FLOAT_EQ(SliderValue("Sound"), 0.0f);
    // Vibration was not touched before the restart, so it still shows its starting level of 1.
    EXPECT_FLOAT_EQ(SliderValue("Vibration"), 1.0f);
}

TEST_F(SettingsScreens, BackAndTheBackKeyCloseAtTheEndOfTheFrame) {
    ASSERT_TRUE(n.Tap(kPanel + "/Back"));
    EXPECT_FALSE(n.Visible(kSettings));
    EXPECT_FALSE(game::TouchScript::isPopupPresent);
    EXPECT_TRUE(n.Visible(support::kSettingsButton)) << "the banner's buttons are back";

    ASSERT_TRUE(n.Tap(support::kSettingsButton));
    // A reopened pop-up has its input gate again, so the wait from SetUp is repeated before the
    // next input.
    n.RunSeconds(0.2);
    engine::Haptics::ResetCounts();
    engine::Input::InjectBackKey();
    n.RunFrames(1);
    EXPECT_FALSE(n.Visible(kSettings));
    EXPECT_EQ(engine::Haptics::Selections(), 0) << "the back key gives no button feedback";
}

TEST_F(SettingsScreens, TheCreditsOpenOverTheSettingsAndTheBackKeyClosesThemAlone) {
    ASSERT_TRUE(n.Tap(kPanel + "/Credits"));
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Visible(kCredits));
    // Tap reports failure when the button cannot be reached, which is the expected result here.
    EXPECT_FALSE(n.Tap(kPanel + "/Back")) << "the credits cover the settings";
    engine::Input::InjectBackKey();
    // The second frame gives the settings a chance to react as well, so a single key press that
    // closed both pop-ups would show up.
    n.RunFrames(2);
    EXPECT_FALSE(n.Visible(kCredits));
    EXPECT_TRUE(n.Visible(kSettings));
    ASSERT_TRUE(n.Tap(kPanel + "/Credits"));
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kCredits + "/Panel/Back"));
    EXPECT_FALSE(n.Visible(kCredits));
    EXPECT_TRUE(n.Visible(kSettings));
}

// Points at the global string instead of copying it, so the comparison reads the address that the
// game itself holds.
struct LinkCase {
    std::string button;
    const std::string* link;
};

TEST_F(SettingsScreens, EachLinkButtonOpensItsAddress) {
    const std::vector<LinkCase> settingsLinks{{"PrivacyPolicy", &game::GlobalClass::privacyPolicy},
                                              {"More Games", &game::GlobalClass::moreGamesAndroid},
                                              {"Tamsel Logo", &game::GlobalClass::makerPage}};
    // The buttons are tapped one after another with no reopening, so following a link must leave
    // the pop-up open.
    for (const LinkCase& c : settingsLinks) {
        ASSERT_TRUE(n.Tap(kPanel + "/" + c.button)) << c.button;
        EXPECT_EQ(engine::Application::LastOpenedUrl(), *c.link) << c.button;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // exactly when the address begins with the prefix.
        EXPECT_EQ(c.link->rfind("https://", 0), 0u) << c.button;
    }
    ASSERT_TRUE(n.Tap(kPanel + "/Credits"));
    n.RunSeconds(0.2);
    const std::vector<LinkCase> creditsLinks{{"More Games", &game::GlobalClass::moreGamesAndroid},
                                             {"Tamsel Logo", &game::GlobalClass::makerPage}};
    for (const LinkCase& c : creditsLinks) {
        ASSERT_TRUE(n.Tap(kCredits + "/Panel/" + c.button)) << c.button;
        EXPECT_EQ(engine::Application::LastOpenedUrl(), *c.link) << c.button;
    }
    // If the two addresses were equal, the loops above could not notice that the two buttons had
    // been swapped.
    EXPECT_NE(game::GlobalClass::makerPage, game::GlobalClass::moreGamesAndroid);
}

} // namespace

namespace {

const std::string kPrompt = "GuiController/MainCanvas/CrossPromotionScreen/Base";

// Unlike the settings fixture, this one stops at the board with no pop-up open, so the first back
// key has nothing to close.
class ExitPrompt : public testing::Test {
protected:
    void SetUp() override {
        n.Boot();
        n.WaitForFade();
    }
    // Runs two frames after the key, so that both the closing of one pop-up and a wrongly opened
    // second one would be visible to the caller.
    void Back() {
        engine::Input::InjectBackKey();
        n.RunFrames(2);
    }
    support::Nursery n;
};

TEST_F(ExitPrompt, TheBackKeyOpensItOverTheBoardAndClosesIt) {
    Back();
    ASSERT_TRUE(n.Visible(kPrompt));
    EXPECT_TRUE(game::TouchScript::isPopupPresent);
    n.RunSeconds(0.2);
    Back();
    EXPECT_FALSE(n.Visible(kPrompt));
    EXPECT_FALSE(game::TouchScript::isPopupPresent);
}

TEST_F(ExitPrompt, TheBackKeyThatClosesAPopUpDoesNotOpenIt) {
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_TRUE(n.Tap(support::kSettingsButton));
    n.RunSeconds(0.2);
    Back();
    EXPECT_FALSE(n.Visible(kSettings));
    EXPECT_FALSE(n.Visible(kPrompt));
}

TEST_F(ExitPrompt, InstallShowsOnceAPromotionIsLoaded) {
    auto* promo = game::CrossPromotion::instance();
    ASSERT_TRUE(promo && promo->gameImage);
    // Set before the prompt opens, because Install is shown only when there is a picture; the
    // ItsButtons test covers the case without one.
    promo->gameImage->texture = engine::TextureId{1};  // as a fetched picture would set it
    Back();
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kPrompt + "/Panel/Install"));
    EXPECT_TRUE(n.log.Contains("Install Selected"));
    promo->gameImage->texture = {};
}

TEST_F(ExitPrompt, ItsButtons) {
    Back();
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kPrompt + "/Panel/More Games"));
    EXPECT_EQ(engine::Application::LastOpenedUrl(), game::GlobalClass::moreGamesAndroid);
    ASSERT_TRUE(n.Tap(kPrompt + "/Panel/Tamsel Logo"));
    EXPECT_EQ(engine::Application::LastOpenedUrl(), game::GlobalClass::makerPage);
    EXPECT_FALSE(n.Visible(kPrompt + "/Panel/Install")) << "no promotion loaded: nothing to install";
    // Following links must not request a quit. This is checked before Exit is tapped, since that
    // tap raises the flag.
    EXPECT_FALSE(engine::Application::QuitRequested());
    ASSERT_TRUE(n.Tap(kPrompt + "/Panel/Exit"));
    EXPECT_TRUE(n.log.Contains("Exit Selected"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The quit request is static state that outlives the fixture, so it is cleared for the tests
    // that run later in the same process.
    engine::Application::ClearQuit();
}

} // namespace
