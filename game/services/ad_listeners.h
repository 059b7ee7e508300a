// game/services/ad_listeners.h — the screens a finished rewarded video is handed back to, by its
// placement: "welcome" closes the welcome-back screen (its pay doubled when the video was
// watched), "FakeNews" rewards the reputation screen whatever the outcome. The screens live on
// a floor above the ads manager, which finds each through its Instance() when a video ends.
#pragma once
#include "engine/core/single_instance.h"

namespace game {

class WelcomeAdListener : public engine::SingleInstance<WelcomeAdListener> {
public:
    virtual void ExitScreen(bool isAds) = 0;

protected:
    WelcomeAdListener() = default;
    virtual ~WelcomeAdListener() = default;
};

class FakeNewsAdListener : public engine::SingleInstance<FakeNewsAdListener> {
public:
    virtual void OnFakeNewsAdComplete() = 0;

protected:
    FakeNewsAdListener() = default;
    virtual ~FakeNewsAdListener() = default;
};

} // namespace game
