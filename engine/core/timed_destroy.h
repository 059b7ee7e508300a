// engine/core/timed_destroy.h — destroys its object a number of game seconds from now (at the
// end of that frame): the delayed form of Scene::Destroy. The timer is a component of the object,
// so it dies with it: an object destroyed sooner by someone else is simply gone.
//
//   TimedDestroy::After(*oneShot, clip.Length());
#pragma once
#include "engine/core/component.h"

namespace engine {

class TimedDestroy final : public Component {
public:
    // Seconds below zero count as zero: the object goes at the next timer pass.
    static void After(GameObject& object, float seconds);
};

} // namespace engine
