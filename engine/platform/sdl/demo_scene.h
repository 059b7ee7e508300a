// engine/platform/sdl/demo_scene.h — a small scene that exercises the windowed backend: a lit
// box and a sphere with a painted face on a floor, rising hearts, a UI panel with a label and
// a button, and a portrait of the sphere drawn by a second camera into a texture. The look test and the render benchmark draw it. Engine components only.
#pragma once
#include "engine/core/component.h"

namespace engine {

class Button;
class Camera;
class MeshRenderer;
class ParticleSystem;
class Scene;
class Text;

// Counts clicks on the demo button and shows the count in the label.
class DemoController : public Component {
public:
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    MeshRenderer* sphere = nullptr;
    ParticleSystem* hearts = nullptr;
    GameObject* panel = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
    GameObject* portrait = nullptr;  // a RawImage showing what the portrait camera sees
    int clicks = 0;
    bool spin = true;  // turns the box a little every frame

    void OnStart() override;
    void OnUpdate() override;
    void OnButtonClick(Button* button);
};

// Builds the demo into `scene` (call it from a scene builder) and returns its controller.
DemoController* BuildDemoScene(Scene& scene);

} // namespace engine
