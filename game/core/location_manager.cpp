/*
 * Shows the props whose id matches and returns the others, hidden, to the position recorded at
 * their creation.
 */
#include "game/core/location_manager.h"

#include "engine/core/game_object.h"

namespace game {

void LocationObject::OnCreate() {
    thisTrans = &transform();
    thisGo = &gameObject();
    initLoc = thisTrans->Position();
    // Set before Reset, which returns at once on an inactive prop and would leave this one
    // visible.
    isActive = true;
    Reset();
}

void LocationObject::SetLocation(engine::Transform* target) {
    isActive = true;
    // With a null target the prop is shown where it already stands.
    if (target) {
        thisTrans->SetPosition(target->Position());
        thisTrans->SetRotation(target->Rotation());
    }
    thisGo->SetActive(true);
}

void LocationObject::Reset() {
    if (!isActive) return;
    isActive = false;
    thisTrans->SetPosition(initLoc);
    thisGo->SetActive(false);
}

void LocationManager::SetLocation(int index, engine::Transform* target) {
    for (LocationObject* loc : locationArray) {
        if (!loc) continue;
        // An index that no prop carries hides them all.
        if (loc->locIndex == index) loc->SetLocation(target);
        else loc->Reset();
    }
}

void LocationManager::Reset() {
    for (LocationObject* loc : locationArray)
        if (loc) loc->Reset();
}

} // namespace game
