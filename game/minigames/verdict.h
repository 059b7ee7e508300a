// game/minigames/verdict.h — the three verdict words every care game ends with, and the rule
// of each game that picks one. Pure functions: the games call them from ShowResult and the
// tests read them as tables.
#pragma once
#include <glm/glm.hpp>

#include <span>
#include <string>

namespace game {

enum class Verdict { Poor, Average, Perfect };

const char* VerdictWord(Verdict v);  // "Poor", "Average", "Perfect"
// "Average" and "Perfect" count as a correct play (the baby is paid the middle of its range).
inline bool IsCorrectPlay(Verdict v) { return v != Verdict::Poor; }

// Spoon feeding: every spoon hit; more than half (whole-number half) hit.
Verdict SpoonVerdict(int completedNum, int maxSpoon);
// Toy shaking: every point done; more than half of the points (whole-number half) done.
Verdict ShakeVerdict(int completedNum, int totalPoints);
// Rocking chair: seconds in the calm band, more than 10 / more than 7.
Verdict RockingVerdict(float currentScore);

// Balloon blowing, over the scales the balloons had when tied (zero for a burst one).
struct BalloonSummary {
    Verdict verdict = Verdict::Poor;
    int bigBalloons = 0;    // scale x above 2
    int failures = 0;       // scale x below 0.5
    float meanLength = 0;   // mean length of the scale vectors
};
BalloonSummary BalloonVerdict(std::span<const glm::vec3> scales);

} // namespace game
