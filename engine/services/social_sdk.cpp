/*
 * Counts initialisations and activations in one static State, and completes each Init from Pump
 * through the later-calls queue. The first delivery turns IsInitialized true.
 */
#include "engine/services/social_sdk.h"

#include "engine/services/later_calls.h"

namespace engine {

namespace {
struct State {
    LaterCalls later;
    bool initialized = false;
    std::function<void(bool)> onHideGame;
    int activations = 0;
    int inits = 0;
};

State& S() {
    static State state;
    return state;
}
} // namespace

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) {
    ++S().inits;
    // Stored at once rather than on delivery, so a second Init replaces the handler straight away.
    S().onHideGame = std::move(onHideGame);
    S().later.Queue([onInit = std::move(onInit)] {
        // Set before onInit runs, so the callback already finds the SDK initialised.
        S().initialized = true;
        if (onInit) onInit();
    });
}

void SocialSdk::ActivateApp() { ++S().activations; }
int SocialSdk::Activations() { return S().activations; }
int SocialSdk::Inits() { return S().inits; }
void SocialSdk::Pump() { S().later.Deliver(); }

void SocialSdk::Reset() {
    S().later.Clear();
    S().initialized = false;
    S().onHideGame = nullptr;
    S().activations = S().inits = 0;
}

} // namespace engine
