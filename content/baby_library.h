// content/baby_library.h — owns the baby definitions of the scene (read from assets/babies.json):
// each baby's look, its actor template, the shared materials and faces its actors wear, and its
// portrait. The game play manager holds non-owning pointers to the definitions. Textures and
// materials are owned by an AssetOwner on the library's object.
#pragma once
#include "content/baby_model.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/asset_owner.h"
#include "game/core/baby_def.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace content {

class BabyLibrary : public engine::Component {
public:
    std::vector<std::unique_ptr<game::BabyDef>> defs;
    std::vector<BabyLook> looks;                              // same order as defs
    std::vector<BabyMaterials> materials;                     // same order as defs
    std::vector<std::unique_ptr<engine::Template>> templates; // same order as defs

    // Reads the definitions and makes their templates; throws ContentError naming the file and
    // entry. `minimum` is how many the board shows at once.
    void LoadFrom(const std::string& assetsDir, size_t minimum);
    // The faces of a skin tone (painted once per tone).
    const FaceSet& FacesFor(engine::Color skin);

    // Builds a baby's actor under `root`: the template's build step.
    void BuildActor(engine::GameObject& root, size_t index);

private:
    engine::AssetOwner& Assets();
    std::map<uint32_t, FaceSet> faces_;
    engine::AssetOwner* assets_ = nullptr;  // on this object: the library's textures and materials
};

// Runs the portrait booth: its cameras are off for the first frame (the preloader covers the
// screen, and the first picture should not wait for the 3D shaders), draw the next couple of
// frames, and then the booth switches itself off.
class PortraitBooth : public engine::Component {
public:
    static constexpr int kDrawFrames = 2;
    std::vector<engine::Camera*> cameras;  // under this object: they live as long as the booth

    void OnLateUpdate() override {
        // Late steps come before drawing: switched on in the second frame's, off after the third's.
        ++frames_;
        if (frames_ == 2)
            for (engine::Camera* c : cameras) c->SetEnabled(true);
        if (frames_ > kDrawFrames + 1) gameObject().SetActive(false);
    }

private:
    int frames_ = 0;
};

// Portraits for the board: each baby's own model in a booth off stage, looked in the face by a
// camera that draws into the baby's picture during the first frames and is then switched off
// with the booth. Headless, the pictures keep the painted likeness they start with.
void BuildPortraitBooth(engine::Scene& scene, BabyLibrary& library);

} // namespace content
