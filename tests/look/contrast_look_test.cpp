// Every text a player must read stands out from what is drawn behind it: on the board, the day
// view, the upgrade, stats, settings and reputation pop-ups, the level-up panel and the care
// games' result with each verdict, each label on
// a button or a panel is measured in the drawn frame, its own colour against the colour that
// fills the rest of its box, and reaches a contrast of 4.5 : 1 (3 : 1 from 24 units up). Each
// screen measured is written next to the test binary (contrast-*.png).
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/ui/graphic.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/day/game_play_manager.h"
#include "game/minigames/minigame_result_screen.h"

#include <cctype>
#include <cmath>
#include <map>

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;

const std::string kBanner = std::string(support::kMainCanvas) + "/TopBanner";
const std::string kSettings = std::string(support::kMainCanvas) + "/SettingsScreen";

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

double Luminance(Rgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Of(engine::Color c) { return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))}; }

class ContrastLook : public look::NurseryLookTest {
protected:
    ContrastLook() : NurseryLookTest("contrast-") {}
    void SetUp() override {
        n.SaveReturningPlayer();
        n.store().SetInt(K("dayCount"), 6);
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        session->Attach(n.loop);
        n.Boot();
        n.WaitForFade();
    }
    void Click(std::string_view path) {
        const engine::Rect r = PixelsOf(path);
        const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        session->PostMouseButton(centre, true);
        Frames(1);
        session->PostMouseButton(centre, false);
        Frames(20);
    }

    // Measures every readable label on a button or panel that is shown on the frame; returns how
    // many were measured.
    int Measure(const engine::sdl::FrameImage& image, const std::string& screen, std::initializer_list<std::string_view> roots) {
        int measured = 0;
        for (std::string_view root : roots) {
            const engine::GameObject* o = n.Find(root);
            EXPECT_TRUE(o) << root;
            if (o) Walk(image, screen, o->transform(), measured);
        }
        return measured;
    }

private:
    void Walk(const engine::sdl::FrameImage& image, const std::string& screen, const engine::Transform& t, int& measured) {
        if (!t.gameObject().ActiveInHierarchy()) return;
        for (const engine::Transform* c : t.Children()) Walk(image, screen, *c, measured);
        const auto* text = t.gameObject().GetComponent<engine::Text>();
        const engine::Transform* parent = t.Parent();
        if (!text || !text->enabled() || !parent || !parent->gameObject().GetComponent<engine::Image>()) return;
        // Words only: a lone symbol drawn as a glyph ("!", "$", a tick) is an icon.
        int letters = 0;
        for (unsigned char ch : text->text()) letters += std::isalnum(ch) != 0;
        if (letters == 0) return;
        const engine::Rect r = t.gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
        const float k = engine::Canvas::ScaleFactor();
        std::map<uint32_t, int> counts;
        const Rgb own = Of(text->color);
        std::map<uint32_t, int> fill;
        for (int y = std::max(0, int(r.y * k)); y < std::min(image.height, int((r.y + r.h) * k)); ++y)
            for (int x = std::max(0, int(r.x * k)); x < std::min(image.width, int((r.x + r.w) * k)); ++x) {
                const uint32_t p = image.At(x, y) & 0xFFFFFF;
                ++counts[p];
                if (Distance(Unpack(p), own) < 90) ++fill[p];
            }
        if (counts.empty() || fill.empty()) return;
        auto mode = [](const std::map<uint32_t, int>& m) {
            return std::max_element(m.begin(), m.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        };
        const Rgb back = Unpack(mode(counts)), drawn = Unpack(mode(fill));
        if (Distance(back, drawn) < 30) return;  // the text is not drawn here (clipped or hidden behind)
        ++measured;
        const double needed = text->fontSize >= 24 ? 3.0 : 4.5;
        const double ratio = Contrast(back, drawn);
        EXPECT_GE(ratio, needed) << screen << ": \"" << text->text() << "\" (" << t.gameObject().Name() << " in "
                                 << parent->gameObject().Name() << ") " << drawn.r << "," << drawn.g << "," << drawn.b
                                 << " on " << back.r << "," << back.g << "," << back.b;
    }
};

TEST_F(ContrastLook, EveryLabelOnTheMainScreensStandsOutFromItsBackground) {
    const auto board = Shot("board");
    EXPECT_GT(Measure(board, "board", {support::kBoard}), 8);
    ASSERT_TRUE(n.ChooseBabies(4));
    n.RunSeconds(30.5);  // the reputation button has dropped in
    Frames(10);
    const auto day = Shot("day");
    EXPECT_GT(Measure(day, "day", {support::kDayScreen, kBanner}), 3);

    const std::string bar = std::string(support::kDayScreen) + "/BottomBar";
    Click(bar + "/UpgradeBtn");
    EXPECT_GT(Measure(Shot("upgrades"), "upgrades", {support::kUpgradePanel}), 4);
    Click(std::string(support::kUpgradePanel) + "/CloseUpgradePopUp");

    Click(support::kStatsButton);
    EXPECT_GT(Measure(Shot("stats"), "stats", {support::kStatsScreen}), 2);
    Click(std::string(support::kStatsScreen) + "/Base/Panel/Close");

    Click(support::kSettingsButton);
    EXPECT_GT(Measure(Shot("settings"), "settings", {kSettings}), 2);
    Click(kSettings + "/Base/Panel/Back");

    auto* dayManager = game::DayManager::Instance();
    for (game::PlayerObject* baby : dayManager->allActors) {
        baby->isCorrectPlay = true;
        baby->finalCredit = 50;
    }
    dayManager->miniGameCount = int(dayManager->allActors.size());
    game::GamePlayManager::Instance()->OnDayComplete();
    Frames(20);
    EXPECT_GT(Measure(Shot("levelup"), "level-up", {support::kLevelUp}), 2);
}

// The verdict word is drawn in its own colour ("Perfect" gold, "Average" sky, "Poor" grey) on the
// result's white panel, so each of the three is measured.
TEST_F(ContrastLook, EachVerdictOnTheResultStandsOutFromItsPanel) {
    ASSERT_TRUE(n.ChooseBabies(4));
    n.RunSeconds(2);
    auto* result = game::MiniGameResultScreen::Instance();
    ASSERT_TRUE(result);
    for (const char* word : {"Poor", "Average", "Perfect"}) {
        result->SetupResultScreen(nullptr, word, "3 Feeds Complete");
        Frames(30);
        const auto shot = Shot(std::string("result-") + word);
        EXPECT_GE(Measure(shot, word, {support::kResultPanel}), 3) << word;
    }
}

} // namespace
