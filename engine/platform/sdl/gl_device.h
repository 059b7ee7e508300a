// engine/platform/sdl/gl_device.h — the GPU side of textures and meshes: uploads the CPU data
// behind a TextureId or MeshId the first time it is drawn and again when its revision changes,
// deletes GPU copies of released handles, compiles shaders and counts draw calls. Pixels a
// texture can paint again (TextureData::paint) are freed once uploaded: the driver has its copy.
// Needs a current OpenGL 3.3 core context; GL names are plain unsigned ints here so this
// header stays free of GL headers.
#pragma once
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::gl {

class ProgramCache;

struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
    uint32_t revision = 0;
};

struct GpuTexture {
    unsigned name = 0;
    uint32_t revision = 0;
};

class Device {
public:
    Device() = default;
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Returns false with a message when the shaders do not build.
    bool Init(std::string& error);

    // The GL texture for a handle, uploaded on demand; the white texture for none or unknown.
    unsigned Texture(TextureId id);
    unsigned WhiteTexture() const { return white_; }
    // The GPU mesh for a handle, uploaded on demand; null for none or unknown.
    const GpuMesh* Mesh(MeshId id);
    // A framebuffer that draws into the texture behind `id` (sized like its TextureData), made
    // on first use; from then on Texture(id) is what was drawn there. 0 when it cannot be made.
    unsigned RenderTarget(TextureId id, int& width, int& height);
    // Frees GPU copies whose handles were released. Cheap; call once in a while.
    void Sweep();

    // Builds a program from GLSL 3.30 sources; 0 with a message on failure. The binary of a
    // program built before is loaded from `cache` (ProgramCache::Shared() by default) instead of
    // compiling the sources again, and a freshly linked one is stored there.
    static unsigned BuildProgram(const char* vertex, const char* fragment, std::string& error);
    static unsigned BuildProgram(const char* vertex, const char* fragment, std::string& error, ProgramCache& cache);

    void CountDraw() { ++drawCalls_; }
    int DrawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    std::unordered_map<uint32_t, GpuTexture> textures_;
    std::unordered_map<uint32_t, GpuMesh> meshes_;
    struct Target {
        unsigned framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
    };
    static void FreeTarget(Target& target);
    std::unordered_map<uint32_t, Target> targets_;
    unsigned white_ = 0;
    int drawCalls_ = 0;
};

} // namespace engine::gl
