/*
 * Draws a scene's meshes and particles with OpenGL, repainting inside the boxes that changed.
 * Prepare must run first in a frame: it orders the cameras, has Gather turn each into a View of
 * items with screen boxes, draws cameras with a target texture at once, and uses Record to compare
 * on-screen items with the previous frame and report damage. Draw then replays the stored views
 * inside a given box, through DrawView, DrawItems and DrawParticles. The views hold pointers to
 * materials, meshes and components, so these must stay alive and in place until the last Draw.
 */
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

#include "engine/platform/sdl/gl_api.h"
#include "engine/platform/sdl/scene_shaders.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

constexpr int kParticleFloats = 9;  // position 3, uv 2, colour 4
constexpr int kInstanceFloats = 34;  // model 16, normal matrix 9, colour 4, uv scale and offset 4, unlit 1

glm::vec3 Rgb(const Color& c, float k = 1.0f) { return {c.r * k, c.g * k, c.b * k}; }
// Low alpha alone makes a material blended: with the flag off, alpha 0.5 still goes to the
// back-to-front list, while 1.0 stays opaque.
bool IsTransparent(const Material& m) { return m.transparent || m.color.a < 0.999f; }

// The mesh to draw for `mesh` at its size on a viewport `height` pixels high: round primitives
// drawn small need far fewer triangles for the same outline.
MeshId DetailFor(MeshId mesh, const glm::mat4& model, const glm::mat4& viewProj, int height) {
    const float w = (viewProj * model[3]).w;  // the depth under a perspective, 1 under an orthographic one
    // Written as a negation so that a NaN depth also returns the full mesh, as an origin at or
    // behind the eye does. It also keeps the division by w below away from zero.
    if (!(w > 1e-3f)) return mesh;
    const glm::vec3 scale{glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))};
    // The three elements are the row that yields clip y, so their length is clip units per world
    // unit; half the height turns that into pixels. An orthographic view 10 units tall on 1000
    // pixels gives 0.2 * 0.5 * 1000 / 1 = 100 pixels per unit.
    const float pixelsPerUnit = glm::length(glm::vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1])) * 0.5f * float(height) / w;
    return Meshes::ForScreenSize(mesh, scale, pixelsPerUnit);
}

// What a material puts on screen: colour, texture and its revision, how it is laid, its flags.
void SignMaterial(FrameSignature& sig, const Material& m) {
    sig.Add(m.color);
    sig.Add(m.mainTexture);
    // Repainting a texture keeps its id, so the revision is what tells new pixels from old ones.
    if (const TextureData* t = Textures::Get(m.mainTexture)) sig.Add(t->revision);
    sig.Add(m.mainTextureOffset);
    sig.Add(m.mainTextureScale);
    // Each flag gets its own bit, so no two combinations collide: transparent and double-sided
    // together give 1 + 4 = 5.
    sig.Add(uint8_t(m.transparent | m.unlit << 1 | m.doubleSided << 2));
}

// Live particles move every frame; the sprite, the system's pose and each particle stand for them.
void SignParticles(FrameSignature& sig, const ParticleSystem& ps) {
    sig.Add(ps.Sprite());
    sig.Add(ps.Particles().size());
    sig.Add(ps.SimulationToWorld());
    for (const Particle& p : ps.Particles()) {
        sig.Add(p.position);
        sig.Add(p.age);
        sig.Add(p.rotation);
    }
}

bool InScene(const Component& c, const Scene& scene) {
    return &c.gameObject().scene() == &scene && !c.gameObject().IsDestroyed();
}

// Whether the camera's culling mask takes the layer of the component's object.
bool Sees(const Camera& camera, const Component& c) {
    // Masking the layer with 31 keeps the shift within the 32-bit mask, where a larger shift would
    // be undefined. Layer 3 tests bit 3 (value 8), and so would layer 35.
    return (camera.cullingMask & (1u << (unsigned(c.gameObject().layer) & 31u))) != 0;
}
} // namespace

// Needs the GL context still current. Names that are zero were never made, because the GL objects
// are built on first use rather than in Init.
SceneRenderer::~SceneRenderer() {
    if (program_) glDeleteProgram(program_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleIbo_) glDeleteBuffers(1, &particleIbo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

// Stores the device pointer without owning it, so the device must outlive this renderer.
bool SceneRenderer::Init(Device& device, std::string& error) {
    device_ = &device;
    // The programs are built when first drawn with: the first frame (the preloader, which
    // covers the room) then waits for no shader compile but the UI's.
    (void)error;
    return true;
}

// Called from Prepare before any view is drawn, so DrawView can rely on the mesh program being
// there. After a successful build, later calls return on the first test.
bool SceneRenderer::BuildPrograms() {
    if (program_) return true;
    if (failed_) return false;
    std::string error;
    failed_ = true;
    program_ = Device::BuildProgram(scene_shaders::kMeshVertex, scene_shaders::kMeshFragment, error);
    if (!program_) {
        Log::Error("render: " + error);
        return false;
    }
    particleProgram_ = Device::BuildProgram(scene_shaders::kParticleVertex, scene_shaders::kParticleFragment, error);
    if (!particleProgram_) {
        Log::Error("render: " + error);
        return false;
    }
    auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
    // The locations are assigned by position, so this list must keep the order of the fields in
    // u_; a swapped pair would compile and feed the wrong uniform.
    u_ = {loc("uViewProj"), loc("uTex"), loc("uLightDir"), loc("uLightColor"), loc("uSkyAmbient"), loc("uGroundAmbient"), loc("uCutoff")};
    glGenBuffers(1, &instanceVbo_);
    pu_ = {glGetUniformLocation(particleProgram_, "uViewProj"), glGetUniformLocation(particleProgram_, "uTex")};

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // One vertex is 9 floats, 36 bytes: position at byte 0, uv at 12, colour at 20. The vertex
    // array remembers these pointers and the buffer bound now, so DrawParticles only has to refill
    // that buffer.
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

// Folds what the scene shows into sig without touching GL: equal signatures mean nothing listed
// here changed. It walks the components in list order and skips hidden ones, so an object
// appearing, vanishing or changing place in the list alters the value too. State that newly
// affects the picture has to be added here as well as in Prepare's own signatures.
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
        sig.Add(light->Direction());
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
        SignMaterial(sig, *m);
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        // An empty system draws nothing, so one that is merely idle leaves the signature alone.
        if (!ps->IsActiveAndEnabled() || !InScene(*ps, scene) || ps->Particles().empty()) continue;
        sig.Add(ps);
        SignParticles(sig, *ps);
    }
}

// Collects everything Draw needs and adds to damage what must be repainted. It has two levels: a
// change in key repaints the whole window, while a change in a single item repaints just its old
// and new boxes.
void SceneRenderer::Prepare(Scene& scene, int width, int height, bool onScreen, Damage& damage) {
    ++frame_;
    width_ = width;
    height_ = height;
    cameras_.clear();
    for (Camera* c : Camera::All())
        if (c->IsActiveAndEnabled() && InScene(*c, scene)) cameras_.push_back(c);
    // Insertion sort: stable like std::stable_sort, but without its scratch allocation.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);

    // One light serves all cameras of the frame. With none active, the built-in direction and
    // default colours are used, and since light_ goes into key, switching between the two repaints
    // everything.
    const DirectionalLight* light = DirectionalLight::Active();
    light_.dir = light ? light->Direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    light_.color = light ? Rgb(light->color, light->intensity) : Rgb(DirectionalLight::kDefaultColor, DirectionalLight::kDefaultIntensity);
    light_.sky = Rgb(light ? light->ambientSky : DirectionalLight::kDefaultSky);
    light_.ground = Rgb(light ? light->ambientGround : DirectionalLight::kDefaultGround);

    FrameSignature key;
    key.Add(width);
    key.Add(height);
    key.Add(onScreen);
    key.Add(light_);
    bool targets = false;
    viewCount_ = 0;
    // Stays true on screen when no camera draws to the window; Draw then fills the box with a
    // plain colour itself.
    cleared_ = onScreen;
    for (Camera* c : cameras_) {
        if (c->targetTexture) {
            // Drawn now, whole: what it sees may be on screen anywhere.
            int w = 0, h = 0;
            // Target cameras are drawn during Prepare, while window views wait for Draw, so a
            // window view samples the finished texture. Among target cameras the depth order
            // decides: one that shows another's texture sees this frame's picture if it comes
            // later.
            if (const unsigned fbo = device_->RenderTarget(c->targetTexture, w, h); fbo && BuildPrograms()) {
                target_.camera = c;
                // A single View is enough for all target cameras, since each is drawn before the
                // next one is gathered.
                Gather(target_, w, h, true);
                glBindFramebuffer(GL_FRAMEBUFFER, fbo);
                DrawView(target_, target_.viewport, true);
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                targets = true;
            }
            continue;
        }
        cleared_ = false;
        if (!onScreen || !BuildPrograms()) continue;
        // Views are reused from frame to frame, so their item lists keep their capacity.
        // viewCount_, not the vector's size, says how many are valid now.
        if (viewCount_ == views_.size()) views_.emplace_back();
        View& view = views_[viewCount_++];
        view.camera = c;
        Gather(view, width, height, false);
        key.Add(c);
        key.Add(view.viewProj);
        key.Add(view.viewport);
        key.Add(c->clearFlags);
        key.Add(c->backgroundColor);
    }
    // Drawing into target textures left the viewport at their size.
    glViewport(0, 0, width, height);
    // A redrawn target texture may be showing on any surface, and its item signatures do not tell,
    // so the whole window is damaged.
    if (targets || key.Value() != viewKey_) damage.Full();
    viewKey_ = key.Value();

    for (size_t v = 0; v < viewCount_; ++v) {
        const View& view = views_[v];
        for (const auto* list : {&view.opaque, &view.transparent})
            for (const Item& it : *list) {
                // The mesh pointer also changes when DetailFor picks another level, so a switch of
                // detail repaints the item even if it did not move. The screen box is compared
                // separately in Record.
                FrameSignature sig;
                sig.Add(it.mesh);
                sig.Add(it.mesh->revision);
                sig.Add(it.model);
                sig.Add(it.texture);
                SignMaterial(sig, *it.material);
                Record(view.camera, it.owner, sig.Value(), it.box, damage);
            }
        for (const Sprites& sp : view.particles) {
            FrameSignature sig;
            SignParticles(sig, *sp.system);
            Record(view.camera, sp.system, sig.Value(), sp.box, damage);
        }
    }
    // Whatever was on screen last time and is gone now leaves a hole to fill.
    std::erase_if(seen_, [&](const auto& e) {
        if (e.second.frame == frame_) return false;
        damage.Add(e.second.box);
        return true;
    });
}

// Camera and thing together form the key, so a renderer seen by two cameras has two entries, each
// with its own box.
void SceneRenderer::Record(const void* camera, const void* thing, uint64_t sig, const PixelBox& box, Damage& damage) {
    FrameSignature k;
    k.Add(camera);
    k.Add(thing);
    Seen& seen = seen_[k.Value()];
    // Frame 0 marks an entry that the lookup has just created and that has no old box. For a known
    // item both boxes are damaged: one moving from x 10..20 to 15..25 must uncover 10..15 as well
    // as fill 20..25.
    if (seen.frame == 0 || seen.sig != sig || !(seen.box == box)) {
        if (seen.frame != 0) damage.Add(seen.box);
        damage.Add(box);
        seen.sig = sig;
        seen.box = box;
    }
    // Stamped even when nothing changed; Prepare ends by erasing entries without this frame's
    // stamp and damaging their boxes.
    seen.frame = frame_;
}

// Fills the view from scratch with what the camera sees, each item with a pixel box clipped to the
// viewport. Record, Draw and DrawItems all rely on those boxes covering every pixel the item can
// touch; a box too small leaves stale pixels behind.
void SceneRenderer::Gather(View& view, int width, int height, bool flipY) {
    Camera& camera = *view.camera;
    const Rect r = camera.PixelRect();
    const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
    // At least one pixel each way, so a camera rectangle 0.4 pixels wide still has a usable
    // viewport.
    const int w = std::max(1, int(std::lround(r.w))), h = std::max(1, int(std::lround(r.h)));
    view.viewport = {x, y, x + w, y + h};
    view.partial = x > 0 || y > 0 || w < width || h < height;
    // Negating clip y turns the picture upside down for target textures. It also reverses triangle
    // winding, so DrawView must be given the same flipY.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, flipY ? -1.0f : 1.0f, 1.0f));
    view.viewProj = flip * camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::mat4& viewProj = view.viewProj;
    const glm::vec3 camPos = camera.transform().Position();
    const glm::vec3 camFwd = camera.transform().Forward();
    // Clip space to pixels of this viewport.
    auto toPixels = [&](const glm::vec4& clip) { return glm::vec2(x + (clip.x / clip.w * 0.5f + 0.5f) * float(w), y + (clip.y / clip.w * 0.5f + 0.5f) * float(h)); };
    // Rounds outward and then widens by 2: x from 10.3 to 20.1 becomes 8 to 23, before clipping to
    // the viewport.
    auto boxOf = [&](glm::vec2 lo, glm::vec2 hi) {
        // A pixel of margin for the edge's anti-aliasing and rounding.
        return Intersection(PixelBox{int(std::floor(lo.x)) - 2, int(std::floor(lo.y)) - 2, int(std::ceil(hi.x)) + 2, int(std::ceil(hi.y)) + 2},
                            view.viewport);
    };

    view.opaque.clear();
    view.transparent.clear();
    view.particles.clear();
    const Scene& scene = camera.gameObject().scene();
    uint32_t order = 0;
    for (MeshRenderer* mr : MeshRenderer::All()) {
        // Counted before any test, so a renderer's number does not depend on whether those ahead
        // of it are visible.
        ++order;
        if (!mr->IsVisible() || !InScene(*mr, scene) || !Sees(camera, *mr)) continue;
        const Material* material = Materials::Get(mr->DrawnMaterial());
        if (!material) continue;
        // The bounds come from the renderer's own mesh even when a lighter one is drawn, so a
        // lighter mesh has to fit inside them.
        const MeshData* data = Meshes::Get(mr->mesh);
        if (!data) continue;
        const glm::mat4 model = mr->transform().LocalToWorld();
        const MeshId drawnMesh = detailLevels_ ? DetailFor(mr->mesh, model, viewProj, h) : mr->mesh;
        const GpuMesh* mesh = device_->Mesh(drawnMesh);
        if (!mesh || mesh->indexCount == 0) continue;
        // The box starts as the whole viewport and keeps that value when a corner lies behind the
        // eye.
        Item item{mesh, material, model, device_->Texture(material->mainTexture), 0.0f, view.viewport, mr, order, drawnMesh.id};
        // Distance along the camera's forward axis, not straight-line distance; the transparent
        // list is sorted by it.
        item.depth = glm::dot(glm::vec3(item.model[3]) - camPos, camFwd);
        if (item.depth < -1.0f) continue;  // well behind the camera
        // The screen box of the mesh's bounds; anything reaching behind the eye may cover it all.
        const glm::mat4 toClip = viewProj * model;
        // Starts inside out, so the first projected corner sets both limits.
        glm::vec2 lo(1e9f), hi(-1e9f);
        bool behind = false;
        for (int corner = 0; corner < 8 && !behind; ++corner) {
            // The three bits of corner choose min or max per axis: corner 5, binary 101, takes max
            // x, min y and max z.
            const glm::vec3 p{corner & 1 ? data->boundsMax.x : data->boundsMin.x, corner & 2 ? data->boundsMax.y : data->boundsMin.y,
                              corner & 4 ? data->boundsMax.z : data->boundsMin.z};
            const glm::vec4 clip = toClip * glm::vec4(p, 1.0f);
            // Dividing by a w near zero or below would throw the point far off or mirror it,
            // making the box meaningless.
            if (clip.w <= 1e-4f) { behind = true; break; }
            // For a viewport at x 100 and 800 wide, clip x / w = 0.5 lands at 100 + 0.75 * 800 =
            // 700.
            const glm::vec2 px = toPixels(clip);
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
        if (!behind) item.box = boxOf(lo, hi);
        if (item.box.Empty()) continue;  // off screen
        (IsTransparent(*material) ? view.transparent : view.opaque).push_back(item);
    }
    // By ids and the order the renderers were made in, never by addresses: two meshes meeting at
    // the same depth are drawn the same way round every frame and every run (no flicker, and a
    // box drawn again matches).
    std::sort(view.opaque.begin(), view.opaque.end(), [](const Item& a, const Item& b) {
        // Texture first, then mesh, brings equal items together so that DrawItems can merge them
        // into one instanced draw.
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.order < b.order;
    });
    // Blending needs the farthest surface first. Merging in DrawItems then happens just where
    // neighbours in depth also match.
    std::sort(view.transparent.begin(), view.transparent.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });

    // Not yet divided by depth, as each particle has its own w. A sprite of size 0.2 at 500 pixels
    // per unit and w 5 has half a side of 10 pixels, and half a diagonal, 0.2 * 0.7072 * 500 / 5,
    // of about 14.1.
    const float pixelsPerUnit = glm::length(glm::vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1])) * 0.5f * float(h);
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->IsActiveAndEnabled() || !InScene(*ps, scene) || ps->Particles().empty() || !Sees(camera, *ps)) continue;
        const glm::mat4 toWorld = ps->SimulationToWorld();
        glm::vec2 lo(1e9f), hi(-1e9f);
        bool behind = false;
        for (const Particle& p : ps->Particles()) {
            const glm::vec4 clip = viewProj * (toWorld * glm::vec4(p.position, 1.0f));
            if (clip.w <= 1e-4f) { behind = true; break; }
            // A turned quad reaches out to its corners.
            const float reach = ps->SizeAt(p) * 0.7072f * pixelsPerUnit / clip.w;
            const glm::vec2 px = toPixels(clip);
            lo = glm::min(lo, px - reach);
            hi = glm::max(hi, px + reach);
        }
        const PixelBox box = behind ? view.viewport : boxOf(lo, hi);
        if (!box.Empty()) view.particles.push_back({ps, box});
    }
}

// Repaints one box from the views of the last Prepare. It leaves the lists as they are, so it can
// be called again for further boxes of the same frame.
void SceneRenderer::Draw(const PixelBox& box) {
    glEnable(GL_SCISSOR_TEST);
    // Boxes use GL's bottom-left origin and are passed on without flipping y.
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    if (cleared_) {
        glClearColor(0.965f, 0.922f, 0.867f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t v = 0; v < viewCount_; ++v) DrawView(views_[v], box, false);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
}

void SceneRenderer::DrawView(const View& view, const PixelBox& box, bool flipY) {
    const PixelBox clip = Intersection(box, view.viewport);
    if (clip.Empty()) return;
    const PixelBox& vp = view.viewport;
    glViewport(vp.x0, vp.y0, vp.x1 - vp.x0, vp.y1 - vp.y0);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, so this is what keeps a camera's clear
    // inside its own rectangle and the damaged box.
    glScissor(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
    // The depth mask applies to glClear too; with it off, the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    const Camera& camera = *view.camera;
    if (camera.clearFlags == CameraClear::SolidColor) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glUseProgram(program_);
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform1i(u_.tex, 0);
    glUniform3fv(u_.lightDir, 1, glm::value_ptr(light_.dir));
    glUniform3fv(u_.lightColor, 1, glm::value_ptr(light_.color));
    glUniform3fv(u_.skyAmbient, 1, glm::value_ptr(light_.sky));
    glUniform3fv(u_.groundAmbient, 1, glm::value_ptr(light_.ground));
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // With LEQUAL the later of two fragments at equal depth wins, which is why Gather gives the
    // lists a fixed order.
    glDepthFunc(GL_LEQUAL);
    // Meshes face (b - a) x (c - a) outward and the view is left-handed; a flipped target
    // mirrors the winding.
    glFrontFace(flipY ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUniform1f(u_.cutoff, 0.5f);
    DrawItems(view.opaque, clip);

    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they
    // cannot cut holes in each other. DrawParticles runs under the same blend and depth state.
    glDepthMask(GL_FALSE);
    glUniform1f(u_.cutoff, 0.004f);
    DrawItems(view.transparent, clip);

    DrawParticles(view, clip);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Unbound so that a later element buffer binding does not change the last vertex array used.
    glBindVertexArray(0);
}

void SceneRenderer::DrawItems(const std::vector<Item>& items, const PixelBox& box) {
    // What reaches into the box, per instance, in drawing order: one upload.
    instances_.clear();
    drawn_.clear();
    for (const Item& it : items) {
        if (!it.box.Intersects(box)) continue;
        const Material& m = *it.material;
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) gives a normal matrix with diagonal (0.5, 1, 1).
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
        const float* model = glm::value_ptr(it.model);
        const float* normal = glm::value_ptr(normalMat);
        instances_.insert(instances_.end(), model, model + 16);
        instances_.insert(instances_.end(), normal, normal + 9);
        // These 9 floats follow the 25 of the two matrices; their order must match the attribute
        // offsets 25, 29 and 33 below.
        instances_.insert(instances_.end(), {m.color.r, m.color.g, m.color.b, m.color.a, m.mainTextureScale.x, m.mainTextureScale.y,
                                             m.mainTextureOffset.x, m.mainTextureOffset.y, m.unlit ? 1.0f : 0.0f});
        // Entry i here describes instance i in the buffer, which lets a run be addressed by its
        // first index.
        drawn_.push_back(&it);
    }
    if (drawn_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = instances_.size() * sizeof(float);
    // At least doubles when it grows: 10 items need 10 * 136 = 1360 bytes, and an eleventh raises
    // the size to 2720 rather than 1496.
    if (bytes > instanceBytes_) instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
    // Null data asks for new storage, so the driver need not wait for earlier draws that still
    // read the old contents; this buffer is refilled for each list and box.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());

    // Neither start value matches a real state, so the first run sets both texture and culling.
    unsigned boundTexture = ~0u;
    int cull = -1;
    for (size_t first = 0; first < drawn_.size();) {
        // A run of the same mesh, texture and sidedness is one draw.
        const Item& head = *drawn_[first];
        const bool twoSided = head.material->doubleSided;
        size_t end = first + 1;
        // Only neighbours are merged, so the drawing order is kept: meshes A A B A make three
        // draws.
        while (end < drawn_.size() && drawn_[end]->mesh == head.mesh && drawn_[end]->texture == head.texture &&
               drawn_[end]->material->doubleSided == twoSided)
            ++end;
        if (head.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, head.texture);
            boundTexture = head.texture;
        }
        const int wantCull = twoSided ? 0 : 1;
        if (wantCull != cull) {
            if (wantCull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            cull = wantCull;
        }
        // Binding a vertex array leaves GL_ARRAY_BUFFER alone, so the pointers set below still
        // refer to the instance buffer.
        glBindVertexArray(head.mesh->vao);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        // GL 3.3 has no base instance, so the run's start is built into each pointer: a run from
        // item 5 begins at byte 5 * 34 * 4 = 680. The divisor of 1 advances the attribute per
        // instance instead of per vertex.
        auto attribute = [&](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>((first * kInstanceFloats + offset) * sizeof(float)));
            glVertexAttribDivisor(location, 1);
        };
        // An attribute holds at most four floats, so matrices go in by column: the model takes
        // locations 3 to 6, the normal matrix 7 to 9.
        for (GLuint c = 0; c < 4; ++c) attribute(3 + c, 4, c * 4);
        for (GLuint c = 0; c < 3; ++c) attribute(7 + c, 3, 16 + c * 3);
        attribute(10, 4, 25);
        attribute(11, 4, 29);
        attribute(12, 1, 33);
        glDrawElementsInstanced(GL_TRIANGLES, head.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - first));
        device_->CountDraw();
        first = end;
    }
}

// Builds camera-facing quads on the CPU, one draw per system. It runs after the transparent meshes
// and takes blending, depth test and scissor from DrawView.
void SceneRenderer::DrawParticles(const View& view, const PixelBox& box) {
    const glm::quat camRot = view.camera->transform().Rotation();
    const glm::vec3 right = camRot * glm::vec3(1, 0, 0);
    const glm::vec3 up = camRot * glm::vec3(0, 1, 0);
    // The program and vertex array are switched at the first system that reaches into the box, and
    // not at all if none does.
    bool prepared = false;
    for (const Sprites& sp : view.particles) {
        if (!sp.box.Intersects(box)) continue;
        const ParticleSystem* ps = sp.system;
        const auto& particles = ps->Particles();
        const int count = int(particles.size());
        if (!prepared) {
            glUseProgram(particleProgram_);
            glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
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
            // Two triangles per quad sharing the diagonal from corner 0 to corner 2: quad 1 uses 4
            // 5 6 and 4 6 7.
            for (uint32_t q = 0; q < uint32_t(particleCapacity_); ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            // The element buffer binding is stored in the bound vertex array, so this must come
            // after particleVao_ is bound; later frames then find the indices without binding
            // them.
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
            // Scaling by half here makes rx and ry half a side long. At 90 degrees cs is 0, so rx
            // points along up and ry along minus right.
            const float cs = std::cos(a) * half, sn = std::sin(a) * half;
            const glm::vec3 rx = right * cs + up * sn;
            const glm::vec3 ry = up * cs - right * sn;
            // Corners run around the quad in the same order as uvs; the index pattern above
            // depends on it.
            const glm::vec3 corners[4] = {centre - rx - ry, centre + rx - ry, centre + rx + ry, centre - rx + ry};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                particleVertices_.insert(particleVertices_.end(),
                                         {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
        }
        glBindTexture(GL_TEXTURE_2D, device_->Texture(ps->Sprite()));
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        // Replaces the whole buffer for each system; the attribute pointers stay valid because
        // they refer to the buffer name, not its storage.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertices_.size() * sizeof(float)), particleVertices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr);
        device_->CountDraw();
    }
}

} // namespace engine::gl
