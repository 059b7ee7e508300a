// game/core/game_types.h — small shared types of the day cycle.
#pragma once

namespace game {

enum class MiniGameType { Empty = 0, ShakingToy = 1, SpoonFeeding = 2, RockingChair = 3, BalloonBlow = 4 };
enum class ActorAnimStates { Chair = 0, Floor = 1, Stand = 2, Horse = 3 };
enum class EmotionType { Normal = 0, Cry = 1, Happy = 2, Sad = 3 };

} // namespace game
