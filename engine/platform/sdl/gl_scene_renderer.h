// engine/platform/sdl/gl_scene_renderer.h — draws the 3D scene for every active camera in depth
// order: opaque meshes (sorted to save state changes), then transparent meshes back to front,
// then particles as camera-facing quads. One directional light plus a sky/ground ambient, with
// wrapped diffuse for the soft, toy-like shading. Cameras with a target texture draw into it
// first. Round primitives drawn small use coarser copies of themselves (engine/render/mesh.h).
// A frame is gathered first (Prepare: what each camera would draw, and where on screen it
// differs from the frame gathered before, into a Damage) and then drawn box by box: inside a
// box only the meshes and particles that reach into it are drawn.
// Relies on gl::Device for GPU resources.
#pragma once
#include "engine/platform/sdl/frame_signature.h"
#include "engine/platform/sdl/gl_device.h"
#include "engine/render/damage.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Scene;
class MeshRenderer;
class ParticleSystem;
struct Material;
} // namespace engine

namespace engine::gl {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Keeps the device; the shaders are built on first use (a failure is logged once and the
    // 3D view stays undrawn).
    bool Init(Device& device, std::string& error);
    // Gathers the frame for a width x height screen and draws the cameras with a target
    // texture. Marks in `damage` where the screen's cameras would draw differently from the
    // frame gathered before; the whole screen when a camera, the light or the screen changed.
    // onScreen false: the UI covers the whole screen, so the screen's cameras are left out.
    void Prepare(Scene& scene, int width, int height, bool onScreen, Damage& damage);
    // Draws what Prepare gathered for the screen into the bound framebuffer, inside `box` only.
    void Draw(const PixelBox& box);
    // Mixes into `sig` everything Draw would draw: cameras, the light, every visible mesh with
    // its material, texture and mesh revisions, and live particles.
    void Sign(Scene& scene, FrameSignature& sig);
    // Round primitives drawn small use coarser copies of themselves (on by default; off for
    // tools that compare against the full meshes).
    void SetDetailLevels(bool on) { detailLevels_ = on; }

private:
    struct Item {
        const GpuMesh* mesh;
        const Material* material;
        glm::mat4 model;
        unsigned texture;
        float depth;  // distance along the camera's forward, for back-to-front sorting
        PixelBox box;  // what it may cover on screen
        const void* owner;  // its renderer, which stays the same from frame to frame
        uint32_t order;     // of its renderer among all, for ties in sorting
        uint32_t meshId;    // of the mesh drawn
    };
    struct Sprites {
        const ParticleSystem* system;
        PixelBox box;
    };
    // One camera's share of the frame.
    struct View {
        Camera* camera = nullptr;
        glm::mat4 viewProj{1.0f};
        PixelBox viewport;
        bool partial = false;  // does not fill the screen: scissored to its viewport
        std::vector<Item> opaque, transparent;
        std::vector<Sprites> particles;
    };
    // Where something was drawn last time, and what it looked like.
    struct Seen {
        uint64_t sig = 0;
        PixelBox box;
        long long frame = 0;
    };
    bool BuildPrograms();
    // flipY: drawing into a texture, whose rows run bottom-up, while textures made in code
    // (and so every sampler here) have row 0 at the top.
    void Gather(View& view, int width, int height, bool flipY);
    void DrawView(const View& view, const PixelBox& box, bool flipY);
    void DrawItems(const std::vector<Item>& items, const PixelBox& box);
    void DrawParticles(const View& view, const PixelBox& box);
    void Record(const void* camera, const void* thing, uint64_t sig, const PixelBox& box, Damage& damage);

    Device* device_ = nullptr;
    unsigned program_ = 0;
    unsigned particleProgram_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    int particleCapacity_ = 0;  // quads the particle buffers hold
    struct Uniforms {
        int viewProj, tex, lightDir, lightColor, skyAmbient, groundAmbient, cutoff;
    } u_{};
    unsigned instanceVbo_ = 0;
    size_t instanceBytes_ = 0;
    std::vector<float> instances_;   // of the items being drawn, kInstanceFloats each
    std::vector<const Item*> drawn_;
    struct ParticleUniforms {
        int viewProj, tex;
    } pu_{};
    // Reused every frame so an idle frame does not allocate.
    std::vector<Camera*> cameras_;
    std::vector<View> views_;  // the screen's cameras, in drawing order
    size_t viewCount_ = 0;
    View target_;              // a camera with a target texture, drawn in Prepare
    std::vector<float> particleVertices_;
    struct Lighting {
        glm::vec3 dir, color, sky, ground;
    } light_{};
    int width_ = 0, height_ = 0;
    bool cleared_ = false;  // no camera on screen: the wall colour stands in for the room
    std::unordered_map<uint64_t, Seen> seen_;  // by camera and mesh or particle system
    uint64_t viewKey_ = 0;  // the cameras, light and screen of the last gathered frame
    bool failed_ = false;   // the shaders did not build; not tried again
    bool detailLevels_ = true;
    long long frame_ = 0;
};

} // namespace engine::gl
