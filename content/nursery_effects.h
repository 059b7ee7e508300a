// content/nursery_effects.h — the nursery's small effects: a rattle on the toy box that gives a
// shake now and then, a mobile turning over the seats, sparkle bursts (pooled) where a baby is
// paid through the ParticleManager, and a glow that blinks over the board's "Next" while it is
// shown (once the day's allowance of babies is chosen).
#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

struct StageSet;

void BuildNurseryEffects(engine::Scene& scene, StageSet& stage, engine::GameObject& nextButton);

} // namespace content
