// engine/platform/sdl/gl_scene_renderer.h — draws the 3D scene for every active camera in depth
// order: opaque meshes (sorted to save state changes), then transparent meshes back to front,
// then particles as camera-facing quads. One directional light plus a sky/ground ambient, with
// wrapped diffuse for the soft, toy-like shading. Cameras with a target texture draw into it
// first. Relies on gl::Device for GPU resources.
#pragma once
#include "engine/platform/sdl/gl_device.h"

#include <glm/glm.hpp>

#include <string>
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

    bool Init(Device& device, std::string& error);
    // Draws into the bound framebuffer of width x height pixels. With no camera it clears to
    // the wall colour so the UI still has a background.
    void Draw(Scene& scene, int width, int height);

private:
    struct Item {
        const GpuMesh* mesh;
        const Material* material;
        glm::mat4 model;
        unsigned texture;
        float depth;  // distance along the camera's forward, for back-to-front sorting
    };
    // flipY: drawing into a texture, whose rows run bottom-up, while textures made in code
    // (and so every sampler here) have row 0 at the top.
    void DrawCamera(Camera& camera, int width, int height, bool flipY);
    void DrawItems(const std::vector<Item>& items);
    void DrawParticles(Camera& camera, const glm::mat4& viewProj);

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
};

} // namespace engine::gl
