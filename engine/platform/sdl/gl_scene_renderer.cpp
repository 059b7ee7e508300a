#include "engine/platform/sdl/gl_scene_renderer.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

const char* kMeshFragment = R"(#version 330 core
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uLightDir;      // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uUnlit;
uniform float uCutoff;
out vec4 outColor;
void main() {
    // UVs have v up; texture rows start at the top.
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * uColor;
    if (c.a < uCutoff) discard;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    // Wrapped diffuse: the light reaches round the shoulder, so shapes read soft.
    float wrap = clamp(dot(n, -uLightDir) * 0.5 + 0.5, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = c.rgb * (ambient + uLightColor * wrap * wrap);
    outColor = vec4(mix(lit, c.rgb, uUnlit), c.a);
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kParticleFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
    if (c.a < 0.004) discard;
    outColor = c;
}
)";

// The still-mesh cache back on screen: colour and depth, pixel for pixel.
const char* kCompositeVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCompositeFragment = R"(#version 330 core
uniform sampler2D uColour;
uniform sampler2D uDepth;
out vec4 outColor;
void main() {
    ivec2 t = ivec2(gl_FragCoord.xy);
    outColor = texelFetch(uColour, t, 0);
    gl_FragDepth = texelFetch(uDepth, t, 0).r;
}
)";

constexpr int kParticleFloats = 9;  // position 3, uv 2, colour 4

glm::vec3 Rgb(const Color& c, float k = 1.0f) { return {c.r * k, c.g * k, c.b * k}; }
bool IsTransparent(const Material& m) { return m.transparent || m.color.a < 0.999f; }

bool InScene(const Component& c, const Scene& scene) {
    return &c.gameObject().scene() == &scene && !c.gameObject().IsDestroyed();
}

// Whether the camera's culling mask takes the layer of the component's object.
bool Sees(const Camera& camera, const Component& c) {
    return (camera.cullingMask & (1u << (unsigned(c.gameObject().layer) & 31u))) != 0;
}
} // namespace

SceneRenderer::~SceneRenderer() {
    if (program_) glDeleteProgram(program_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleIbo_) glDeleteBuffers(1, &particleIbo_);
    if (compositeProgram_) glDeleteProgram(compositeProgram_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (cache_.framebuffer) glDeleteFramebuffers(1, &cache_.framebuffer);
    if (cache_.colour) glDeleteTextures(1, &cache_.colour);
    if (cache_.depth) glDeleteTextures(1, &cache_.depth);
}

bool SceneRenderer::Init(Device& device, std::string& error) {
    device_ = &device;
    // The programs are built when first drawn with: the first frame (the preloader, which
    // covers the room) then waits for no shader compile but the UI's.
    (void)error;
    return true;
}

bool SceneRenderer::BuildPrograms() {
    if (program_) return true;
    if (failed_) return false;
    std::string error;
    failed_ = true;
    program_ = Device::BuildProgram(kMeshVertex, kMeshFragment, error);
    if (!program_) {
        Log::Error("render: " + error);
        return false;
    }
    particleProgram_ = Device::BuildProgram(kParticleVertex, kParticleFragment, error);
    if (!particleProgram_) {
        Log::Error("render: " + error);
        return false;
    }
    auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
    u_ = {loc("uModel"), loc("uViewProj"), loc("uNormalMat"), loc("uColor"), loc("uUvST"), loc("uTex"),
          loc("uLightDir"), loc("uLightColor"), loc("uSkyAmbient"), loc("uGroundAmbient"), loc("uUnlit"), loc("uCutoff")};
    pu_ = {glGetUniformLocation(particleProgram_, "uViewProj"), glGetUniformLocation(particleProgram_, "uTex")};

    compositeProgram_ = Device::BuildProgram(kCompositeVertex, kCompositeFragment, error);
    if (!compositeProgram_) {
        Log::Error("render: " + error);
        return false;
    }
    glUseProgram(compositeProgram_);
    glUniform1i(glGetUniformLocation(compositeProgram_, "uColour"), 0);
    glUniform1i(glGetUniformLocation(compositeProgram_, "uDepth"), 1);
    glUseProgram(0);
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const GLsizei stride = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    failed_ = false;
    return true;
}

void SceneRenderer::Sign(Scene& scene, FrameSignature& sig) {
    for (Camera* c : Camera::All()) {
        if (!c->IsActiveAndEnabled() || !InScene(*c, scene)) continue;
        sig.Add(c);
        sig.Add(c->ViewMatrix());
        sig.Add(c->ProjectionMatrix());
        sig.Add(c->PixelRect());
        sig.Add(c->clearFlags);
        sig.Add(c->backgroundColor);
        sig.Add(c->depth);
        sig.Add(c->cullingMask);
        sig.Add(c->targetTexture);
        if (const TextureData* t = Textures::Get(c->targetTexture)) sig.Add(t->revision);
    }
    if (const DirectionalLight* light = DirectionalLight::Active()) {
        sig.Add(light->transform().Forward());
        sig.Add(light->color);
        sig.Add(light->intensity);
        sig.Add(light->ambientSky);
        sig.Add(light->ambientGround);
    }
    for (MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->IsVisible() || !InScene(*mr, scene)) continue;
        const Material* m = Materials::Get(mr->DrawnMaterial());
        if (!m) continue;
        sig.Add(mr->mesh);
        if (const MeshData* d = Meshes::Get(mr->mesh)) sig.Add(d->revision);
        sig.Add(mr->gameObject().layer);
        sig.Add(mr->transform().LocalToWorld());
        sig.Add(m->color);
        sig.Add(m->mainTexture);
        if (const TextureData* t = Textures::Get(m->mainTexture)) sig.Add(t->revision);
        sig.Add(m->mainTextureOffset);
        sig.Add(m->mainTextureScale);
        sig.Add(uint8_t(m->transparent | m->unlit << 1 | m->doubleSided << 2));
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->IsActiveAndEnabled() || !InScene(*ps, scene) || ps->Particles().empty()) continue;
        // Live particles move every frame; their count and the system's pose stand for them.
        sig.Add(ps);
        sig.Add(ps->Particles().size());
        sig.Add(ps->SimulationToWorld());
        for (const Particle& p : ps->Particles()) {
            sig.Add(p.position);
            sig.Add(p.age);
        }
    }
}

void SceneRenderer::Draw(Scene& scene, int width, int height, bool onScreenWanted) {
    cameras_.clear();
    for (Camera* c : Camera::All())
        if (c->IsActiveAndEnabled() && InScene(*c, scene)) cameras_.push_back(c);
    // Insertion sort: stable like std::stable_sort, but without its scratch allocation.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);

    ++frame_;
    cachedItems_ = 0;
    cacheCamera_ = nullptr;
    for (Camera* c : cameras_)
        if (!c->targetTexture) { cacheCamera_ = c; break; }
    if (frame_ % 300 == 0) std::erase_if(still_, [this](const auto& e) { return e.second.seen < frame_ - 300; });
    glDisable(GL_SCISSOR_TEST);
    bool onScreen = false;
    for (Camera* c : cameras_) {
        if (!c->targetTexture) { onScreen = true; continue; }
        int w = 0, h = 0;
        if (const unsigned fbo = device_->RenderTarget(c->targetTexture, w, h)) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            DrawCamera(*c, w, h, true);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    if (!onScreenWanted) return;
    if (!onScreen) {
        glClearColor(0.965f, 0.922f, 0.867f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (Camera* c : cameras_)
        if (!c->targetTexture) DrawCamera(*c, width, height, false);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void SceneRenderer::DrawCamera(Camera& camera, int width, int height, bool flipY) {
    if (!BuildPrograms()) return;
    const Rect r = camera.PixelRect();
    const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
    const int w = std::max(1, int(std::lround(r.w))), h = std::max(1, int(std::lround(r.h)));
    glViewport(x, y, w, h);
    const bool partial = x > 0 || y > 0 || w < width || h < height;
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    const bool cacheable = cacheAllowed_ && !flipY && !partial && &camera == cacheCamera_ &&
                           camera.clearFlags == CameraClear::SolidColor;
    if (camera.clearFlags == CameraClear::SolidColor) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, flipY ? -1.0f : 1.0f, 1.0f));
    const glm::mat4 viewProj = flip * camera.ProjectionMatrix() * view;
    const glm::vec3 camPos = camera.transform().Position();
    const glm::vec3 camFwd = camera.transform().Forward();

    opaque_.clear();
    transparent_.clear();
    const Scene& scene = camera.gameObject().scene();
    for (MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->IsVisible() || !InScene(*mr, scene) || !Sees(camera, *mr)) continue;
        const Material* material = Materials::Get(mr->DrawnMaterial());
        if (!material) continue;
        const GpuMesh* mesh = device_->Mesh(mr->mesh);
        if (!mesh || mesh->indexCount == 0) continue;
        Item item{mesh, material, mr->transform().LocalToWorld(), device_->Texture(material->mainTexture), 0.0f, mr, 0};
        {
            FrameSignature sig;
            sig.Add(mr->mesh);
            sig.Add(mesh->revision);
            sig.Add(item.model);
            sig.Add(item.texture);
            if (const TextureData* t = Textures::Get(material->mainTexture)) sig.Add(t->revision);
            sig.Add(material->color);
            sig.Add(material->mainTextureOffset);
            sig.Add(material->mainTextureScale);
            sig.Add(uint8_t(material->unlit | material->doubleSided << 1));
            item.sig = sig.Value();
        }
        item.depth = glm::dot(glm::vec3(item.model[3]) - camPos, camFwd);
        if (item.depth < -1.0f) continue;  // well behind the camera
        (IsTransparent(*material) ? transparent_ : opaque_).push_back(item);
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.mesh < b.mesh;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glUseProgram(program_);
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(u_.tex, 0);
    const DirectionalLight* light = DirectionalLight::Active();
    const glm::vec3 dir = light ? glm::normalize(light->transform().Forward()) : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    glUniform3fv(u_.lightDir, 1, glm::value_ptr(dir));
    const glm::vec3 lc = light ? Rgb(light->color, light->intensity) : Rgb(DirectionalLight::kDefaultColor, DirectionalLight::kDefaultIntensity);
    const glm::vec3 sky = Rgb(light ? light->ambientSky : DirectionalLight::kDefaultSky);
    const glm::vec3 ground = Rgb(light ? light->ambientGround : DirectionalLight::kDefaultGround);
    glUniform3fv(u_.lightColor, 1, glm::value_ptr(lc));
    glUniform3fv(u_.skyAmbient, 1, glm::value_ptr(sky));
    glUniform3fv(u_.groundAmbient, 1, glm::value_ptr(ground));
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes face (b - a) x (c - a) outward and the view is left-handed; a flipped target
    // mirrors the winding.
    glFrontFace(flipY ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUniform1f(u_.cutoff, 0.5f);
    if (cacheable) {
        FrameSignature key;
        key.Add(viewProj);
        key.Add(w);
        key.Add(h);
        key.Add(camera.backgroundColor);
        key.Add(dir);
        key.Add(lc);
        key.Add(sky);
        key.Add(ground);
        SplitStill(key);
        if (!static_.empty() && (cache_.valid && cache_.key == key.Value() && cache_.width == w && cache_.height == h ||
                                 EnsureCache(w, h))) {
            if (!cache_.valid || cache_.key != key.Value()) {
                glBindFramebuffer(GL_FRAMEBUFFER, cache_.framebuffer);
                const Color& bg = camera.backgroundColor;
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                DrawItems(static_);
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                cache_.key = key.Value();
                cache_.valid = true;
            }
            Composite();
            glUseProgram(program_);
            cachedItems_ = int(static_.size());
        } else {
            // No cache to be had: draw the still meshes with the others.
            opaque_.insert(opaque_.end(), static_.begin(), static_.end());
        }
    }
    DrawItems(opaque_);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1f(u_.cutoff, 0.004f);
    DrawItems(transparent_);

    DrawParticles(camera, viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void SceneRenderer::SplitStill(FrameSignature& key) {
    static_.clear();
    size_t moving = 0;
    for (const Item& it : opaque_) {
        Still& still = still_[it.renderer];
        if (still.sig != it.sig || still.seen < frame_ - 1) {
            still.sig = it.sig;
            still.frames = 0;
        } else if (still.frames < kSettleFrames) {
            ++still.frames;
        }
        still.seen = frame_;
        if (still.frames >= kSettleFrames) {
            static_.push_back(it);
            key.Add(it.renderer);
            key.Add(it.sig);
        } else {
            opaque_[moving++] = it;
        }
    }
    opaque_.resize(moving);
}

bool SceneRenderer::EnsureCache(int width, int height) {
    if (cache_.framebuffer && cache_.width == width && cache_.height == height) return true;
    if (!cache_.framebuffer) {
        glGenFramebuffers(1, &cache_.framebuffer);
        glGenTextures(1, &cache_.colour);
        glGenTextures(1, &cache_.depth);
    }
    cache_.valid = false;
    cache_.width = width;
    cache_.height = height;
    glBindTexture(GL_TEXTURE_2D, cache_.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, cache_.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, cache_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache_.colour, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, cache_.depth, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) cacheAllowed_ = false;  // this driver cannot: draw everything, as before
    return complete;
}

void SceneRenderer::Composite() {
    // Every pixel written, colour and depth: it stands in for the clear and the still meshes.
    glUseProgram(compositeProgram_);
    glBindVertexArray(emptyVao_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, cache_.depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.colour);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_ALWAYS);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    device_->CountDraw();
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawItems(const std::vector<Item>& items) {
    unsigned boundTexture = ~0u;
    const GpuMesh* boundMesh = nullptr;
    int cull = -1;
    for (const Item& it : items) {
        const Material& m = *it.material;
        if (it.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, it.texture);
            boundTexture = it.texture;
        }
        if (it.mesh != boundMesh) {
            glBindVertexArray(it.mesh->vao);
            boundMesh = it.mesh;
        }
        const int wantCull = m.doubleSided ? 0 : 1;
        if (wantCull != cull) {
            if (wantCull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            cull = wantCull;
        }
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(it.model));
        glUniformMatrix3fv(u_.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform4f(u_.uvST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
        glUniform1f(u_.unlit, m.unlit ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        device_->CountDraw();
    }
}

void SceneRenderer::DrawParticles(Camera& camera, const glm::mat4& viewProj) {
    const Scene& scene = camera.gameObject().scene();
    const glm::quat camRot = camera.transform().Rotation();
    const glm::vec3 right = camRot * glm::vec3(1, 0, 0);
    const glm::vec3 up = camRot * glm::vec3(0, 1, 0);
    bool prepared = false;
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->IsActiveAndEnabled() || !InScene(*ps, scene) || ps->Particles().empty() || !Sees(camera, *ps)) continue;
        const auto& particles = ps->Particles();
        const int count = int(particles.size());
        if (!prepared) {
            glUseProgram(particleProgram_);
            glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform1i(pu_.tex, 0);
            glBindVertexArray(particleVao_);
            glDisable(GL_CULL_FACE);
            prepared = true;
        }
        if (count > particleCapacity_) {
            // Grows rarely: index buffer for the largest system seen so far.
            particleCapacity_ = std::max(count, std::max(256, particleCapacity_ * 2));
            std::vector<uint32_t> indices;
            indices.reserve(size_t(particleCapacity_) * 6);
            for (uint32_t q = 0; q < uint32_t(particleCapacity_); ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
            particleVertices_.reserve(size_t(particleCapacity_) * 4 * kParticleFloats);
        }
        particleVertices_.clear();
        const glm::mat4 toWorld = ps->SimulationToWorld();
        for (const Particle& p : particles) {
            const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            const float half = ps->SizeAt(p) * 0.5f;
            const Color c = ps->ColorAt(p);
            const float a = glm::radians(p.rotation);
            const float cs = std::cos(a) * half, sn = std::sin(a) * half;
            const glm::vec3 rx = right * cs + up * sn;
            const glm::vec3 ry = up * cs - right * sn;
            const glm::vec3 corners[4] = {centre - rx - ry, centre + rx - ry, centre + rx + ry, centre - rx + ry};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                particleVertices_.insert(particleVertices_.end(),
                                         {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
        }
        glBindTexture(GL_TEXTURE_2D, device_->Texture(ps->Sprite()));
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertices_.size() * sizeof(float)), particleVertices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr);
        device_->CountDraw();
    }
}

} // namespace engine::gl
