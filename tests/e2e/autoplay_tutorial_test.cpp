// The built-in player on a fresh store meets the first day's tutorial and does what its hand
// shows: the caretaker's words, then the menu step, then the day's line; the tutorial ends for
// good (saved) with each step logged once. The careless player follows the hand as well.
#include "e2e/daycare_e2e.h"

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::ProcessResult;
using support::RunDaycare;

class AutoplayTutorial : public e2e::Daycare, public testing::WithParamInterface<const char*> {};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST_P(AutoplayTutorial, FollowsTheHandOnDayOneAndEndsTheTutorial) {
    const ProcessResult r = RunDaycare({"--headless", "--data-dir", Data(), "--seed", "11", "--autoplay", "--days", "1",
                                        "--skill", GetParam(), "--narrate"},
                                       dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const size_t hand = r.out.find("MainCanvas/TutorialScreen/Base/Step0/Bubble/Text | Tap the crying baby!");
    const size_t menu = r.out.find("MainCanvas/TutorialScreen/Base/Step1/Caption/Text | Pick the care it needs");
    const size_t day = r.out.find("\nday 1: ");
    ASSERT_NE(hand, std::string::npos) << r.out;
    ASSERT_NE(menu, std::string::npos) << r.out;
    ASSERT_NE(day, std::string::npos) << r.out;
    EXPECT_LT(hand, menu);
    EXPECT_LT(menu, day);
    EXPECT_EQ(Count(r.err, "[info] tutorial complete | next State : 1\n"), 1) << r.err;
    EXPECT_EQ(Count(r.err, "[info] tutorial complete | next State : 2\n"), 1) << r.err;
    EXPECT_NE(DumpSave().find(engine::Application::Identifier() + ".TutorialState\tint\t2\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Skills, AutoplayTutorial, testing::Values("perfect", "random"));

} // namespace
