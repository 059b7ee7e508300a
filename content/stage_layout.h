// content/stage_layout.h — the nursery's layout from assets/nursery.json: the seats (at least
// four; "kind" chair or mat), the day and day's-end viewpoints, and the dressing of each care
// game's set, one per location id the games use (0 high chair, 1 play mat, 2 rocking horse,
// 3 balloon pump; see assets/minigames.json). Bad or missing entries throw ContentError naming the
// file and what is missing.
#pragma once
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace content {

struct SeatSpec {
    std::string name;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    bool mat = false;  // a play mat on the floor instead of a high chair
};

struct ViewSpec {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
};

struct LocationSpec {
    int id = 0;
    std::string prop;  // sideTable, toys, rug, bunting
    glm::vec3 rest{0.0f};
};

struct StageLayout {
    std::vector<SeatSpec> seats;
    ViewSpec dayView, dayEndView;
    std::vector<LocationSpec> locations;
};

inline constexpr size_t kMinSeats = 4;
inline constexpr int kLocationIds = 4;

StageLayout LoadStageLayout(const std::string& assetsDir);

} // namespace content
