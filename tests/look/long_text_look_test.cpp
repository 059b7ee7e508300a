// Long texts stay inside their labels: a sixty-digit balance on the banner and long day totals on
// the level-up panel shrink and are cut with an ellipsis on one line, never wrapping out of the
// rectangle; a ten-million-digit balance is drawn like a short one. Each checked frame is also
// written next to the test binary (long-text-*.png) for people to look at.
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/platform/sdl/frame_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/day/game_play_manager.h"
#include "game/economy/level_up_screen.h"
#include "game/core/number_handler.h"

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;

const Rgb kPlum{0x3D, 0x2C, 0x4E};
const std::string kTotal = std::string(support::kLevelUpPanel) + "/Total";
const std::string kBanner = "GuiController/MainCanvas/TopBanner";
const std::string kMarkers = std::string(support::kLevelUpPanel) + "/Markers";

class LongTextLook : public look::NurseryLookTest {
protected:
    LongTextLook() : NurseryLookTest("long-text-") {}
    void Open(const std::string& balance) {
        n.SaveReturningPlayer(balance);
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        session->Attach(n.loop);
        n.Build();
        Frames(300);  // past the load at 2.5 s and the fade
        ASSERT_TRUE(n.ChooseBabies());  // past the day's board, into the nursery
        Frames(5);
    }
    // Plum (label) pixels inside `area` and outside every rectangle of `except`.
    static int PlumIn(const engine::sdl::FrameImage& image, engine::Rect area, std::initializer_list<engine::Rect> except = {}) {
        int count = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(image.height, int(area.y + area.h)); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(image.width, int(area.x + area.w)); ++x) {
                bool skip = false;
                for (const engine::Rect& r : except)
                    skip = skip || (float(x) >= r.x && float(x) < r.x + r.w && float(y) >= r.y && float(y) < r.y + r.h);
                if (!skip && Distance(Unpack(image.At(x, y)), kPlum) < 60) ++count;
            }
        return count;
    }
    // The banner: the credits drawn, and no label pixel anywhere on the banner outside the
    // credit label and the two buttons' own captions (a wrapped balance ran above and below it,
    // off the banner).
    void ExpectBannerFits(const engine::sdl::FrameImage& image) {
        const engine::Rect label = PixelsOf(support::kCreditText);
        EXPECT_GT(PlumIn(image, label), 100) << "the balance is drawn";
        EXPECT_EQ(PlumIn(image, PixelsOf(kBanner), {label, PixelsOf(support::kStatsButton), PixelsOf(support::kSettingsButton)}), 0)
            << "nothing of the balance outside its label";
    }
    // The day's end, its total shown as the game play manager shows it. A day's pay is a sum
    // of 32-bit amounts; the long totals come in through the screen's own set-up.
    void ShowLevelUp(const engine::Credit& total) {
        game::GamePlayManager::Instance()->OnDayComplete();
        auto* screen = game::LevelUpScreen::Instance();
        ASSERT_TRUE(screen);
        screen->SetUpLevelUpScreen(game::NumberHandler::GetString(total), "2", 1);
        Frames(10);
    }
    // The total drawn on one line inside its label: nothing plum in its row beside it or in the
    // gap down to the markers.
    void ExpectTotalFits(const engine::sdl::FrameImage& image) {
        const engine::Rect total = PixelsOf(kTotal);
        const engine::Rect panel = PixelsOf(support::kLevelUpPanel);
        const engine::Rect markers = PixelsOf(kMarkers);
        EXPECT_GT(PlumIn(image, total), 60) << "the total is drawn";
        const float gapBottom = markers.y + markers.h;
        const engine::Rect around{panel.x, gapBottom, panel.w, total.y + total.h - gapBottom};
        EXPECT_EQ(PlumIn(image, around, {total}), 0) << "nothing of the total outside its label";
    }

};

TEST_F(LongTextLook, ASixtyDigitBalanceAndLongTotalsStayInsideTheirLabels) {
    Open("123456789" + std::string(42, '0') + "123456789");  // 60 digits
    ASSERT_EQ(n.Label(support::kCreditText), "123456789" + std::string(18, '0') + "Dc");
    ExpectBannerFits(Shot("banner-60-digits"));

    ShowLevelUp(*engine::ParseCredit("98765" + std::string(55, '4')));
    ExpectTotalFits(Shot("levelup-60-digits"));
}

TEST_F(LongTextLook, ATotalJustTooWideForItsLabelShrinksRatherThanBreaking) {
    Open("5000");
    ShowLevelUp(*engine::ParseCredit("123456789012345678901234567"));
    ASSERT_EQ(n.Label(kTotal), "123.5Sp");
    ExpectTotalFits(Shot("levelup-123.5Sp"));
}

TEST_F(LongTextLook, ATenMillionDigitBalanceIsDrawnLikeAShortOne) {
    Open(std::string(10'000'000, '9'));  // NOLINT(bugprone-string-constructor): that long on purpose
    ExpectBannerFits(Shot("banner-ten-million-digits"));
}

} // namespace
