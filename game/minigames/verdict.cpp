/*
 * Turns the tallies of a finished mini-game into one of three verdicts through fixed thresholds,
 * tested from best to worst so that the first match wins. Nothing is kept between calls. The
 * balloon rule also hands back the counts and the mean it judged by.
 */
#include "game/minigames/verdict.h"

namespace game {

const char* VerdictWord(Verdict v) {
    switch (v) {
        case Verdict::Perfect: return "Perfect";
        case Verdict::Average: return "Average";
        case Verdict::Poor: break;
    }
    return "Poor";
}

Verdict SpoonVerdict(int completedNum, int maxSpoon) {
    if (completedNum == maxSpoon) return Verdict::Perfect;
    // Integer division sets the bar: with 5 spoons 5 / 2 is 2, so 3 hits give Average; with 4
    // spoons 2 hits are still Poor.
    if (completedNum > maxSpoon / 2) return Verdict::Average;
    return Verdict::Poor;
}

Verdict ShakeVerdict(int completedNum, int totalPoints) {
    if (completedNum == totalPoints) return Verdict::Perfect;
    if (completedNum > totalPoints / 2) return Verdict::Average;
    return Verdict::Poor;
}

Verdict RockingVerdict(float currentScore) {
    if (currentScore > 10.0f) return Verdict::Perfect;
    if (currentScore > 7.0f) return Verdict::Average;
    return Verdict::Poor;
}

BalloonSummary BalloonVerdict(std::span<const glm::vec3> scales) {
    BalloonSummary s;
    float sum = 0;
    for (const glm::vec3& v : scales) {
        if (v.x < 0.5f) ++s.failures;
        if (v.x > 2.0f) ++s.bigBalloons;
        sum += glm::length(v);
    }
    // No record at all cannot happen in play (at least three balloons); it counts as a poor play.
    s.meanLength = scales.empty() ? 0.0f : sum / float(scales.size());
    // A uniform scale of 2 has length 2 x sqrt(3), about 3.46. One failure caps the play at
    // Average, however large the mean.
    if (s.meanLength > 3.0f && s.failures == 0) s.verdict = Verdict::Perfect;
    else if (s.meanLength > 2.4f) s.verdict = Verdict::Average;
    else s.verdict = Verdict::Poor;
    return s;
}

} // namespace game
