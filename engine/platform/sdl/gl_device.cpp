/*
 * Keeps the GPU copies of textures, meshes and render targets, keyed by engine id, and builds
 * shader programs. Copies are made on demand: Texture and Mesh upload when an id is first asked
 * for or its revision has changed, RenderTarget when its size has. Sweep drops the copies whose
 * asset is gone, and the destructor frees the rest. Render targets take precedence over uploaded
 * textures of the same id. All of it needs the GL context current, the destructor included.
 */
#include "engine/platform/sdl/gl_device.h"

#include "engine/core/log.h"
#include "engine/platform/sdl/program_cache.h"
#include "engine/render/mip_chain.h"

#include "engine/platform/sdl/gl_api.h"

#include <vector>

namespace engine::gl {
namespace {
// Returns 0 and fills `error` on failure, with the shader object already deleted. A successful
// shader belongs to the caller.
unsigned Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const std::string text = ShaderSource(source);
    const char* data = text.c_str();
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void UploadPixels(GpuTexture& gpu, const TextureData& data) {
    if (!gpu.name) glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // A pixel count that does not match the size would make GL read past the buffer. Such data,
    // say 4 x 4 with 15 pixels, becomes a single white pixel instead.
    const bool valid = data.width > 0 && data.height > 0 && data.pixels.size() == size_t(data.width) * size_t(data.height);
    const uint32_t fallback = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? data.width : 1, valid ? data.height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, valid ? data.pixels.data() : &fallback);
    const GLint wrap = data.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (data.smooth) {
        // Levels averaged here: a software driver's glGenerateMipmap compiles a blit shader first.
        if (valid) {
            int w = data.width, h = data.height;
            std::vector<uint32_t> level;
            // HalveRgba8 has to shrink w and h for this to end. The chain must reach 1 x 1, or the
            // mipmap filter set below finds the texture incomplete; 256 x 128 takes 8 further
            // levels.
            for (int i = 1; w > 1 || h > 1; ++i) {
                level = HalveRgba8(i == 1 ? data.pixels : level, w, h);
                glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            }
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Recorded for invalid data too, so the warning comes once per revision and not on every draw.
    gpu.revision = data.revision;
    if (!valid) Log::Warning("render: texture \"" + data.name + "\" has no valid pixels; drawn white");
}

// Fills the buffers, creating them the first time only; a new revision reuses the same names.
void UploadMesh(GpuMesh& gpu, const MeshData& m) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // Interleaved position, normal, uv; missing normals or uvs are zero.
    std::vector<float> v;
    v.reserve(m.positions.size() * 8);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        // A vertex without a normal gets one pointing up, so it can still be lit.
        const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it has to be bound first and unbound only after
    // the attributes are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(), GL_STATIC_DRAW);
    // 32 bytes a vertex: position at 0, normal at 12, uv at 24. The shaders' attribute locations
    // 0, 1 and 2 must match.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = int(m.indices.size());
    gpu.revision = m.revision;
}

void FreeMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}
} // namespace

void Device::FreeTarget(Target& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.colour);
    glDeleteRenderbuffers(1, &t.depth);
}

Device::~Device() {
    for (auto& [id, t] : targets_) FreeTarget(t);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    for (auto& [id, m] : meshes_) FreeMesh(m);
    if (white_) glDeleteTextures(1, &white_);
}

// Makes the 1 x 1 white texture that Texture returns when there is nothing else to show. Nearest
// filtering matters, since the default minifying filter expects mipmaps this texture lacks.
bool Device::Init(std::string&) {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Gives a name that can be bound for any id: the render target's colour, the uploaded picture, or
// white for an empty or unknown id. An upload changes the GL_TEXTURE_2D binding, so ask for the
// name before binding.
unsigned Device::Texture(TextureId id) {
    if (!id) return white_;
    if (!targets_.empty())
        if (auto it = targets_.find(id.id); it != targets_.end()) return it->second.colour;
    TextureData* data = Textures::Get(id);
    if (!data) return white_;
    GpuTexture& gpu = textures_[id.id];
    // A new map entry has name 0 and so uploads at once. EnsurePixels comes first because the
    // pixels are released after each upload.
    if (!gpu.name || gpu.revision != data->revision) {
        data->EnsurePixels();
        UploadPixels(gpu, *data);
        data->ReleasePixels();  // the driver keeps its own copy; a painted texture can paint again
    }
    return gpu.name;
}

// Null for an empty or unknown id. The result points into the map, so do not keep it across Sweep,
// which may erase the entry.
const GpuMesh* Device::Mesh(MeshId id) {
    if (!id) return nullptr;
    const MeshData* data = Meshes::Get(id);
    if (!data) return nullptr;
    GpuMesh& gpu = meshes_[id.id];
    if (!gpu.vao || gpu.revision != data->revision) UploadMesh(gpu, *data);
    return &gpu;
}

// Returns the framebuffer to draw into, or 0 on failure with `width` and `height` untouched. Since
// 0 is also GL's default framebuffer, callers must test for it before binding.
unsigned Device::RenderTarget(TextureId id, int& width, int& height) {
    TextureData* data = Textures::Get(id);
    if (!data || data->width <= 0 || data->height <= 0) return 0;
    Target& t = targets_[id.id];
    // The storage has a fixed size, so a texture going from 128 to 256 pixels wide gets a new
    // target and loses what was drawn.
    if (t.framebuffer && (t.width != data->width || t.height != data->height)) {
        FreeTarget(t);
        t = Target{};
    }
    if (!t.framebuffer) {
        t.width = data->width;
        t.height = data->height;
        glGenTextures(1, &t.colour);
        glBindTexture(GL_TEXTURE_2D, t.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // No mipmaps are made for a target, so the filter must not ask for them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warning("render: cannot draw into texture \"" + data->name + "\"; it keeps its own pixels");
            FreeTarget(t);
            // With the entry gone, Texture falls back to the uploaded pixels and the next call
            // tries again from the start.
            targets_.erase(id.id);
            return 0;
        }
        // From now on Texture(id) is what is drawn here: the picture it started with is not
        // drawn again by this device.
        if (auto start = textures_.find(id.id); start != textures_.end()) {
            glDeleteTextures(1, &start->second.name);
            textures_.erase(start);
        }
        data->ReleasePixels();
    }
    width = t.width;
    height = t.height;
    return t.framebuffer;
}

// Frees the GPU copies of assets whose id no longer resolves. erase returns the next entry, so the
// loops step forward only when they keep one.
void Device::Sweep() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (Textures::Get(TextureId{it->first})) { ++it; continue; }
        FreeTarget(it->second);
        it = targets_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (Textures::Get(TextureId{it->first})) { ++it; continue; }
        glDeleteTextures(1, &it->second.name);
        it = textures_.erase(it);
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (Meshes::Get(MeshId{it->first})) { ++it; continue; }
        FreeMesh(it->second);
        it = meshes_.erase(it);
    }
}

unsigned Device::BuildProgram(const char* vertex, const char* fragment, std::string& error) {
    return BuildProgram(vertex, fragment, error, ProgramCache::Shared());
}

unsigned Device::BuildProgram(const char* vertex, const char* fragment, std::string& error, ProgramCache& cache) {
    // A cached program skips compiling and linking and leaves `error` alone.
    if (const unsigned kept = cache.Load(vertex, fragment)) return kept;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    // Before linking, because GL takes the hint that a program's binary will be read back into
    // account at link time.
    ProgramCache::MarkRetrievable(program);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so nothing is
    // left to free later on either path below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    // Only a program that linked gets this far, so a failed build never enters the cache.
    cache.Store(program, vertex, fragment);
    return program;
}

} // namespace engine::gl
