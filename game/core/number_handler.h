// game/core/number_handler.h — the short text of credit amounts ("1.235M", "12.3K", "1Dc")
// shown on the credit banner, the level-up and the welcome-back screens. Owns the static
// threshold tables of the suffixes from "Qi" up; relies on engine/core/credit.h, the log and
// the component base (the one NumberHandler in the scene fills the tables at creation).
//
//   NumberHandler::GetString(Credit{1234567}) == "1.235M"
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using engine::Credit;

// A scene component whose data (the rng* lists) fills the static tables once, at creation,
// before any credit is shown. Every operation is static and main-thread only.
class NumberHandler : public engine::Component {
public:
    // Fills the tables (FillTables); the component has no other behaviour.
    void OnCreate() override;

    // Values below 1000 (every negative value included) in full, without grouping; larger
    // ones divided by the largest power of 1000 they reach, rounded half away from zero to at
    // most 3/2/1 decimals (by decade within the suffix), trailing zero decimals dropped, then
    // the suffix K M B T Qa Qi Sx Sp Oc No, and "Dc" (two decimals, open-ended) beyond.
    // Bounds from 10^18 up come from the static tables; until they are filled, the bounds
    // the shipped data holds (10^19 .. 10^33) stand in for them.
    static std::string GetString(const Credit& num);

    // A 32-bit amount in full with digit grouping below 10000, "12.3K" from 10000 to 99999,
    // and one more "K" per further factor of 1000 ("1,234K", "12.3KK").
    static std::string FormatNumber(int num);

    // bigNum itself when it is at most `length` UTF-16 units long, else the empty text.
    static std::string GetString(std::string_view bigNum, int length);

    // isMul: doubleNum * base10 in wrapping 32-bit arithmetic. Otherwise doubleNum * 10^base10
    // as a credit amount; a negative base10 divides, truncating toward zero, and an exponent
    // above kMaxNewNumberExponent is refused with a warning and gives 0. The result's decimal
    // text is logged as an information line.
    static Credit NewNumber(int doubleNum, int base10, bool isMul);
    static constexpr int kMaxNewNumberExponent = 100000;

    // The player's decimal mark, '.' (the default) or ','; any other mark is refused with a
    // warning. Grouping in FormatNumber uses the other one of the two.
    static void SetDecimalMark(char mark);
    static char DecimalMark();
    // The mark of the user's environment locale (LC_ALL, LC_NUMERIC, LANG); '.' when the
    // locale is unknown, cannot be built, or uses some other mark.
    static char DecimalMarkFromLocale();

    // Parses entries 0..2 of the five rng lists into the static tables. Data that
    // CheckThresholdLists refuses (number_thresholds.h) leaves the tables as they were and
    // logs an error naming the entry.
    void FillTables();
    // Zero tables again, as in a new process: the stand-in bounds serve until the next fill.
    static void ResetTables();

    // Scene data, set by the content layer; only entries 0..2 are read.
    std::vector<std::string> rngQuintillion;
    std::vector<std::string> rngSextillion;
    std::vector<std::string> rngSeptillion;
    std::vector<std::string> rngOctillion;
    std::vector<std::string> rngNonillion;
    std::vector<std::string> rngDecillion;  // read by nothing

    // Upper bounds of the three decades of each suffix; zero until FillTables succeeds.
    static std::array<Credit, 3> m_Quintillion;
    static std::array<Credit, 3> m_Sextillion;
    static std::array<Credit, 3> m_Septillion;
    static std::array<Credit, 3> m_Octillion;
    static std::array<Credit, 3> m_Nonillion;

private:
    static bool s_tablesFilled;
    static char s_decimalMark;
};

} // namespace game
