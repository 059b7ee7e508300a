// engine/platform/sdl/gl_scene_renderer.h — draws the 3D scene for every active camera in depth
// order: opaque meshes (sorted to save state changes), then transparent meshes back to front,
// then particles as camera-facing quads. One directional light plus a sky/ground ambient, with
// wrapped diffuse for the soft, toy-like shading. Cameras with a target texture draw into it
// first. Opaque meshes that stayed the same for a while (the room, its furniture and dressing)
// are drawn once into a colour and depth texture and copied back each frame while the camera,
// the light and those meshes stay as they are; only what moves is drawn over them.
// Relies on gl::Device for GPU resources.
#pragma once
#include "engine/platform/sdl/frame_signature.h"
#include "engine/platform/sdl/gl_device.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Scene;
class MeshRenderer;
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
    // Draws into the bound framebuffer of width x height pixels. With no camera it clears to
    // the wall colour so the UI still has a background. onScreen false: only cameras with a
    // target texture draw (the UI covers the whole screen this frame).
    void Draw(Scene& scene, int width, int height, bool onScreen = true);
    // Mixes into `sig` everything Draw would draw: cameras, the light, every visible mesh with
    // its material, texture and mesh revisions, and live particles.
    void Sign(Scene& scene, FrameSignature& sig);
    // The still-mesh cache, for the screen's first camera when it clears and fills the whole
    // screen. Off on a multisampled screen (a copy of resolved pixels would lose the edges).
    void SetStaticCache(bool on) { cacheAllowed_ = on; }
    // Meshes the last frame took from the cache instead of drawing them.
    int CachedItems() const { return cachedItems_; }
    // A mesh counts as still after this many drawn frames without a change.
    static constexpr int kSettleFrames = 30;

private:
    struct Item {
        const GpuMesh* mesh;
        const Material* material;
        glm::mat4 model;
        unsigned texture;
        float depth;  // distance along the camera's forward, for back-to-front sorting
        const MeshRenderer* renderer;
        uint64_t sig;  // what it draws: mesh, material, texture, pose
    };
    // flipY: drawing into a texture, whose rows run bottom-up, while textures made in code
    // (and so every sampler here) have row 0 at the top.
    bool BuildPrograms();
    void DrawCamera(Camera& camera, int width, int height, bool flipY);
    void DrawItems(const std::vector<Item>& items);
    void DrawParticles(Camera& camera, const glm::mat4& viewProj);
    // Moves the opaque items that have been still long enough into static_; the key of what
    // they and the view look like goes into `key`.
    void SplitStill(FrameSignature& key);
    bool EnsureCache(int width, int height);
    void Composite();

    Device* device_ = nullptr;
    unsigned program_ = 0;
    unsigned particleProgram_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    int particleCapacity_ = 0;  // quads the particle buffers hold
    struct Uniforms {
        int model, viewProj, normalMat, color, uvST, tex, lightDir, lightColor, skyAmbient, groundAmbient, unlit, cutoff;
    } u_{};
    struct ParticleUniforms {
        int viewProj, tex;
    } pu_{};
    // Reused every frame so an idle frame does not allocate.
    std::vector<Camera*> cameras_;
    std::vector<Item> opaque_, transparent_;
    std::vector<float> particleVertices_;

    struct Still {
        uint64_t sig = 0;
        int frames = 0;
        long long seen = 0;
    };
    std::unordered_map<const MeshRenderer*, Still> still_;
    std::vector<Item> static_;
    struct Cache {
        unsigned framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
        uint64_t key = 0;
        bool valid = false;
    } cache_;
    unsigned compositeProgram_ = 0, emptyVao_ = 0;
    bool failed_ = false;  // the shaders did not build; not tried again
    const Camera* cacheCamera_ = nullptr;  // the screen's first camera this frame
    bool cacheAllowed_ = true;
    int cachedItems_ = 0;
    long long frame_ = 0;
};

} // namespace engine::gl
