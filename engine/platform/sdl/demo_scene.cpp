/*
 * Builds a small showcase scene in code and runs its little behaviour. BuildDemoScene creates the
 * objects from the camera to the UI and stores the ones of interest in a DemoController, whose
 * OnStart then hooks up the button and starts the hearts, while OnUpdate turns the box. The
 * portrait ties two parts together: a second camera draws into a texture that a RawImage on the
 * canvas shows.
 */
#include "engine/platform/sdl/demo_scene.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture_painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <string>

namespace engine {
namespace {
const Color kCream = Color::Hex("#F6EBDD");
const Color kMint = Color::Hex("#BFE3D0");
const Color kPeach = Color::Hex("#F7B7A3");
const Color kSky = Color::Hex("#A7C7E7");
const Color kLemon = Color::Hex("#F9E79F");
const Color kPlum = Color::Hex("#3D2C4E");

TextureId PaintFace() {
    // The face sits in the middle of the sphere's texture (u = 0.5 looks at -z).
    TexturePainter p(256, 128, Color::Hex("#FFE0C8"));
    p.RoundedRect({0, 98}, {256, 30}, 0, Color::Hex("#6B4F3A"));  // hair: tells up from down
    // The eyes sit 12 pixels either side of x = 128, the middle of the 256 wide texture, and so do
    // the mouth and cheeks around it. Here y grows upwards: the hair starts at 98, above the eyes
    // at 72.
    p.Circle({116, 72}, 7, kPlum);
    p.Circle({140, 72}, 7, kPlum);
    p.Arc({128, 60}, 14, 4, 200, 340, kPlum);
    p.Circle({106, 56}, 6, kPeach.WithAlpha(0.6f));
    p.Circle({150, 56}, 6, kPeach.WithAlpha(0.6f));
    return p.Upload("demo face");
}

// Makes a UI object pinned to one point of its parent, since both anchors are the same. `pos` is
// the offset from that point with y up, so nodes hung from a top edge use a negative y.
RectTransform* Node(Scene& scene, Transform* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}
} // namespace

// Both pointers have to be set by the time this runs: a null one is skipped and not tried again
// later.
void DemoController::OnStart() {
    if (button) button->onClick.Add(this, &DemoController::OnButtonClick);
    if (hearts) hearts->Play();
}

void DemoController::OnUpdate() {
    // The angle comes from the clock instead of adding up steps, so it does not depend on the
    // frame rate. It starts at the 30 degrees BuildDemoScene gives the box, reaches 90 after 3
    // seconds and takes 18 for a full turn.
    if (spin && box) box->transform().SetEulerAngles({0.0f, 30.0f + float(Time::TimeSinceStart()) * 20.0f, 0.0f});
}

void DemoController::OnButtonClick(Button*) {
    // Counts even without a label to show it; 1 reads "Tapped 1 time", 2 "Tapped 2 times".
    ++clicks;
    if (label) label->SetText("Tapped " + std::to_string(clicks) + (clicks == 1 ? " time" : " times"));
}

// Every pointer field of the returned controller is set. Parents are created before their
// children, because Node and CreateObject take the parent's transform.
DemoController* BuildDemoScene(Scene& scene) {
    GameObject* root = scene.CreateObject("Demo");
    auto* demo = root->AddComponent<DemoController>();

    GameObject* camObj = scene.CreateObject("Main Camera");
    // On the -z side, where the painted face looks, and tilted about 12 degrees down (1.3 units
    // over 6).
    camObj->transform().localPosition = {0.0f, 2.2f, -6.0f};
    camObj->transform().LookAt({0.0f, 0.9f, 0.0f});
    demo->camera = camObj->AddComponent<Camera>();
    demo->camera->fieldOfView = 50.0f;
    demo->camera->backgroundColor = kCream;

    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<DirectionalLight>();

    GameObject* floor = scene.CreateObject("Floor");
    floor->AddComponent<MeshRenderer>(Meshes::Primitive(PrimitiveType::Plane), Materials::Create({.color = kMint}));
    floor->transform().localScale = {1.5f, 1.0f, 1.5f};

    GameObject* box = scene.CreateObject("Box");
    box->transform().localPosition = {-0.75f, 0.5f, 0.3f};
    box->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    demo->box = box->AddComponent<MeshRenderer>(Meshes::Primitive(PrimitiveType::Box), Materials::Create({.color = kPeach}));

    GameObject* ball = scene.CreateObject("Sphere");
    // The height is half of the 1.2 scale, so a ball one unit across just touches y = 0. Change
    // the two together.
    ball->transform().localPosition = {0.75f, 0.6f, -0.3f};
    ball->transform().localScale = glm::vec3(1.2f);
    demo->sphere = ball->AddComponent<MeshRenderer>(Meshes::Primitive(PrimitiveType::Sphere),
                                                    Materials::Create({.color = {1, 1, 1, 1}, .mainTexture = PaintFace()}));

    GameObject* heartObj = scene.CreateObject("Hearts", &ball->transform());
    // Local to the ball, so the 1.2 scale makes it 0.6 above the centre, at world height 1.2.
    heartObj->transform().localPosition = {0.0f, 0.5f, 0.0f};
    // Six a second living 1.6 seconds keeps about ten hearts in the air. The end colour is the
    // start colour with zero alpha, so they fade without changing hue.
    demo->hearts = heartObj->AddComponent<ParticleSystem>(ParticleSystemDesc{
        .rate = 6, .lifetime = 1.6f, .speed = 0.7f, .spreadDegrees = 25, .startSize = 0.22f, .endSize = 0.12f,
        .startColor = Color::Hex("#F48FB1"), .endColor = Color::Hex("#F48FB1", 0.0f), .shape = ParticleShape::Heart,
        .worldSpace = true});

    GameObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();

    RectTransform* panel = Node(scene, &canvasObj->transform(), "Panel", {0.5f, 1.0f}, {0, -110}, {300, 150});
    auto* panelImage = panel->gameObject().AddComponent<Image>();
    panelImage->color = {1, 1, 1, 0.95f};
    panelImage->cornerRadius = 16;
    panelImage->shadowSize = 6;
    demo->panel = &panel->gameObject();

    RectTransform* labelRt = Node(scene, &panel->transform(), "Label", {0.5f, 1.0f}, {0, -38}, {280, 44});
    demo->label = labelRt->gameObject().AddComponent<Text>();
    demo->label->SetText("Hello, daycare!");
    demo->label->fontSize = 24;
    demo->label->color = kPlum;

    RectTransform* buttonRt = Node(scene, &panel->transform(), "Button", {0.5f, 0.0f}, {0, 42}, {160, 48});
    auto* buttonImage = buttonRt->gameObject().AddComponent<Image>();
    buttonImage->color = Color::Hex("#F2B705");
    // Half of the 48 height, which gives fully round ends.
    buttonImage->cornerRadius = 24;
    demo->button = buttonRt->gameObject().AddComponent<Button>();
    RectTransform* captionRt = Node(scene, &buttonRt->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {160, 48});
    auto* caption = captionRt->gameObject().AddComponent<Text>();
    caption->SetText("Tap me");
    caption->fontSize = 20;
    caption->bold = true;
    caption->color = {1, 1, 1, 1};
    caption->outline = Color::Hex("#B98A00");

    RectTransform* badge = Node(scene, &canvasObj->transform(), "Badge", {0.5f, 0.0f}, {0, 60}, {220, 36});
    auto* badgeImage = badge->gameObject().AddComponent<Image>();
    badgeImage->color = kLemon;
    badgeImage->cornerRadius = 18;
    RectTransform* fill = Node(scene, &badge->transform(), "Fill", {0.0f, 0.5f}, {0, 0}, {0, 0});
    // Replaces the zero size given above with the badge's area less a margin of 4. That leaves 36
    // - 8 = 28 in height, hence the corner radius of 14.
    fill->Stretch(4);
    auto* fillImage = fill->gameObject().AddComponent<Image>();
    fillImage->color = kSky;
    fillImage->cornerRadius = 14;
    fillImage->filled = true;
    fillImage->fillAmount = 0.65f;
    fillImage->raycastTarget = false;
    // A portrait: a second camera looks the sphere in the face and draws into a texture.
    GameObject* portraitCam = scene.CreateObject("Portrait Camera");
    // Two units in front of the face and slightly above its centre. The position is read once, so
    // the camera would not follow a ball that moved later.
    portraitCam->transform().localPosition = ball->transform().localPosition + glm::vec3(0.0f, 0.1f, -2.0f);
    portraitCam->transform().LookAt(ball->transform().localPosition);
    auto* pc = portraitCam->AddComponent<Camera>();
    pc->tag = "Untagged";
    pc->fieldOfView = 40.0f;
    pc->backgroundColor = kSky;
    // Filled with the camera's own background colour, so the picture is plain sky until the first
    // portrait is drawn.
    pc->targetTexture = TexturePainter(128, 128, kSky).Upload("demo portrait");
    RectTransform* frame = Node(scene, &canvasObj->transform(), "Portrait", {0.0f, 0.0f}, {62, 150}, {84, 84});
    auto* frameImage = frame->gameObject().AddComponent<Image>();
    frameImage->color = {1, 1, 1, 1};
    frameImage->cornerRadius = 12;
    frameImage->shadowSize = 4;
    // 76 inside 84 leaves a white border of 4 on each side.
    RectTransform* picture = Node(scene, &frame->transform(), "Picture", {0.5f, 0.5f}, {0, 0}, {76, 76});
    // The same id serves both sides: Device::RenderTarget draws into it and Device::Texture then
    // returns the drawn picture.
    picture->gameObject().AddComponent<RawImage>()->texture = pc->targetTexture;
    demo->portrait = &picture->gameObject();
    (void)kCream;
    return demo;
}

} // namespace engine
