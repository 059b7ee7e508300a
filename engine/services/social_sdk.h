// engine/services/social_sdk.h — the local social SDK. A desktop has none, so this layer keeps
// an SDK's shape (is it initialised, initialise with a completion and a hide-game notification,
// log an app activation), finishes an initialisation on a later frame, and records what it was
// asked. It stays initialised for the life of the process. Main thread only.
#pragma once
#include <functional>

namespace engine {

class SocialSdk {
public:
    static bool IsInitialized();
    // Completes at the next Pump: the SDK is initialised, then `onInit` runs. `onHideGame` is
    // kept for the SDK's own pop-ups, which this layer never shows.
    static void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame);
    static void ActivateApp();
    static int Activations();
    static int Inits();
    static void Pump();
    static void Reset();  // not initialised, nothing pending, counts at zero
};

} // namespace engine
