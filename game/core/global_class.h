// game/core/global_class.h — process-wide settings: the sound and vibration switches, the
// tutorial flag, the button colours, the outside links and two shared routine waits.
#pragma once
#include "engine/core/routine.h"
#include "engine/render/color.h"

#include <string>
#include <string_view>

namespace game {

class GlobalClass {
public:
    static inline std::string GameName = "Quenby";
    // The links are deployment settings; the content layer sets them from assets/deployment.json.
    static inline std::string moreGamesAndroid = "https://example.org/daycare/more-games";
    static inline std::string privacyPolicy = "https://example.org/daycare/privacy";
    static inline std::string makerPage = "https://example.org/daycare";  // the maker's web page
    static inline std::string moreGamesIos;
    static inline bool isDebug = false;
    static inline bool isTutorialActive = false;
    static inline bool isWide = false;
    static inline std::string PlayerName;
    static inline const engine::EndOfFrame update_EOF{};
    static inline const engine::PhysicsStep update_FixedUpdate{};
    static inline int totalGunCount = 5;
    static inline int SoundVoulme = 1;
    static inline int VibrationLevel = 1;
    static inline int currLevelIndex = 0;
    static inline engine::Color enableColor{0, 0, 0, 0};
    static inline engine::Color disableColor{0, 0, 0, 0};

    // True exactly for "true", "True" and "TRUE".
    static bool ToBool(std::string_view text) { return text == "true" || text == "True" || text == "TRUE"; }

    // Back to the values of a fresh process (tests start each case from here).
    static void ResetToDefaults();
};

} // namespace game
