#include "engine/render/light.h"

#include "engine/core/instance_list.h"

namespace engine {

DirectionalLight::DirectionalLight() { InstanceList<DirectionalLight>::Add(this); }
DirectionalLight::~DirectionalLight() { InstanceList<DirectionalLight>::Remove(this); }

const std::vector<DirectionalLight*>& DirectionalLight::All() { return InstanceList<DirectionalLight>::All(); }

DirectionalLight* DirectionalLight::Active() {
    for (DirectionalLight* l : All())
        if (l->IsActiveAndEnabled() && !l->gameObject().IsDestroyed()) return l;
    return nullptr;
}

} // namespace engine
