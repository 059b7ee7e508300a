// game/minigames/day_links.h — what a care game asks of the rest of the day: the camera rig, the
// baby being cared for, the location props and the top banner. Every game goes through these
// few calls, so each outside call is written once; each does nothing when its manager is absent
// (a test scene with only a mini-game in it).
#pragma once
#include "game/core/game_types.h"

namespace engine { class Transform; }

namespace game::day_links {

// The camera rig jumps to the pose of `pose` (not parented); ReleaseCamera hands it back to the
// parent it had at creation.
void CameraTo(engine::Transform* pose);
void ReleaseCamera();

// The location prop with this id is shown at `target`; every other one is hidden.
void SetLocation(int locId, engine::Transform* target);
void ResetLocation();

// The baby being cared for (the day's current actor), when there is one.
void BabyToGamePos(engine::Transform* pos, ActorAnimStates state);
void BabyEmotion(EmotionType emotion, bool reset, float seconds);
EmotionType BabyCurrentEmotion();
void BabyCryAnim(bool crying);
MiniGameType BabyNeed();  // Empty without a current baby

// Babies of the day: all placed today, and those still waiting (the one just played included).
int BabiesToday();
int BabiesWaiting();

void SetBanner(bool shown);

} // namespace game::day_links
