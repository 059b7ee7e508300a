// The screen readout says what the screen shows: before the game is built there is no balance
// and no upgrade track to read, while the day already reads the save (the monkey counts days
// from its first frame); once the board is up, its masthead names the same day, and the balance
// is the saved credit in full, not the banner's short form.
#include "content/screen_readout.h"
#include "harness/nursery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Saved {
    const char* name;
    std::optional<int> paid;  // the saved day count (days paid out less one); none for a fresh install
    long long day;            // the day the board names
};

class ScreenReadoutDays : public testing::TestWithParam<Saved> {};

TEST_P(ScreenReadoutDays, ReadTheSaveBeforeTheGameAndAgreeWithTheBoardAfter) {
    const Saved& c = GetParam();
    support::Nursery n;
    if (c.paid) {
        n.SaveReturningPlayer("1234567");
        n.SaveDaysPlayed(*c.paid);
    }
    EXPECT_FALSE(content::ScreenReadout::Balance());
    EXPECT_FALSE(content::ScreenReadout::Upgrade(true));
    EXPECT_FALSE(content::ScreenReadout::Upgrade(false));
    EXPECT_EQ(content::ScreenReadout::DayNumber(), c.day);

    n.Boot();
    n.WaitForFade();
    EXPECT_EQ(content::ScreenReadout::DayNumber(), c.day);
    EXPECT_EQ(n.Label(support::kBoard + "/Masthead"), "DAY " + std::to_string(c.day));
    ASSERT_TRUE(content::ScreenReadout::Balance());
    if (c.paid) {
        EXPECT_EQ(content::ScreenReadout::Balance()->get_str(), "1234567");
    }
    EXPECT_TRUE(content::ScreenReadout::Upgrade(true));
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenReadoutDays,
                         testing::Values(Saved{"FreshInstall", std::nullopt, 1}, Saved{"FirstDayPaid", 0, 2},
                                         Saved{"SeventhDayPaid", 6, 8}),
                         [](const testing::TestParamInfo<Saved>& info) { return std::string(info.param.name); });

} // namespace
