/*
 * Spawns, moves and retires particles in one vector, and works out the colour and size they are
 * drawn with. Play starts a cycle, then OnUpdate calls Simulate each frame, which ages the
 * particles already there before emitting new ones through Emit and Spawn. Two flags split the
 * state: emitting_ means births go on, while playing_ also covers the time after a finished cycle
 * until its last particle is gone.
 */
#include "engine/render/particle_system.h"

#include "engine/core/time.h"
#include "engine/core/instance_list.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
uint32_t g_instances = 0;

// Any unit vector perpendicular to `d`.
glm::vec3 Perpendicular(glm::vec3 d) {
    // A direction close to the y axis is crossed with x instead, since the cross product of
    // near-parallel vectors is almost zero and can't be normalized reliably.
    const glm::vec3 other = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, other));
}
} // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSystemDesc{}) {}

ParticleSystem::ParticleSystem(const ParticleSystemDesc& d) : desc(d) {
    // Different systems with the same seed still scatter differently.
    rng_ = (d.seed ? d.seed : 1u) * 2654435761u + (++g_instances) * 40503u;
    // Xorshift never leaves zero, so a zero state would return 0 for ever.
    if (rng_ == 0) rng_ = 1;
    particles_.reserve(size_t(std::max(0, d.maxParticles)));
    InstanceList<ParticleSystem>::Add(this);
}

ParticleSystem::~ParticleSystem() { InstanceList<ParticleSystem>::Remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return InstanceList<ParticleSystem>::All(); }

float ParticleSystem::Random01() {
    // xorshift32: cheap and private to this system.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::Play() {
    // Tests emitting_, not playing_, so a system that is only waiting for its last particles can
    // be started again.
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(desc.burst);
}

void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Births over the limit are dropped, not put off until there is room.
    if (int(particles_.size()) >= desc.maxParticles) return;
    Particle p;
    glm::vec3 local{0.0f};
    if (desc.emitRadius > 0.0f) {
        glm::vec3 r{RandomSigned(), RandomSigned(), RandomSigned()};
        // Points outside the unit sphere are pulled onto its surface, so no birth is lost.
        if (glm::dot(r, r) > 1.0f) r = glm::normalize(r);
        local = r * desc.emitRadius;
    }
    local += glm::vec3(RandomSigned(), RandomSigned(), RandomSigned()) * desc.emitBox * 0.5f;

    glm::vec3 dir = glm::length(desc.direction) > 0 ? glm::normalize(desc.direction) : glm::vec3(0, 1, 0);
    if (desc.spreadDegrees > 0.0f) {
        // Uniform over the cone's cap.
        const float cosMax = std::cos(std::min(desc.spreadDegrees, 180.0f) * kPi / 180.0f);
        // Equal steps of the cosine cover equal areas of the sphere. With a spread of 90 degrees
        // cosMax is 0, so a draw of 0.5 gives cosT 0.5, 60 degrees off the axis.
        const float cosT = 1.0f - Random01() * (1.0f - cosMax);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = Random01() * 2.0f * kPi;
        const glm::vec3 u = Perpendicular(dir), v = glm::cross(dir, u);
        dir = dir * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
    }
    const float speed = desc.speed * (1.0f + desc.speedJitter * RandomSigned());
    glm::vec3 velocity = dir * speed;

    if (desc.worldSpace) {
        const glm::mat4 m = transform().LocalToWorld();
        p.position = glm::vec3(m * glm::vec4(local, 1.0f));
        // Only the rotation is applied, so the emitter's scale moves the birth point but leaves
        // the speed alone.
        velocity = transform().Rotation() * velocity;
    } else {
        p.position = local;
    }
    p.velocity = velocity;
    // The lower limit keeps ColorAt and SizeAt from dividing by zero.
    p.lifetime = std::max(0.01f, desc.lifetime * (1.0f + desc.lifetimeJitter * RandomSigned()));
    p.sizeScale = std::max(0.0f, 1.0f + desc.sizeJitter * RandomSigned());
    p.rotation = desc.spinDegrees != 0.0f ? Random01() * 360.0f : 0.0f;
    p.spin = desc.spinDegrees * RandomSigned();
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f || (!emitting_ && particles_.empty())) return;

    glm::vec3 gravity = desc.gravity;
    // Gravity is given in world axes, so for local particles it is turned into the emitter's axes.
    if (!desc.worldSpace && glm::dot(gravity, gravity) > 0.0f) gravity = glm::inverse(transform().Rotation()) * gravity;
    // Stops at 0 so that strong drag or a long step can't reverse the motion; drag 2 over 0.1 s
    // keeps 0.8.
    const float keep = desc.drag > 0.0f ? std::max(0.0f, 1.0f - desc.drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so that particle is advanced in
            // this pass too. The order of particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }

    if (!emitting_) return;
    time_ += dt;
    // Fractions carry over between steps: at rate 10 and 0.016 s each step adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += desc.rate * dt;
    const int due = int(emitCarry_);
    emitCarry_ -= float(due);
    Emit(due);
    if (time_ >= desc.duration) {
        if (desc.loop && desc.duration > 0.0f) {
            // Keeps the overshoot so that cycles don't drift. A step spanning several cycles still
            // gives one burst.
            time_ = std::fmod(time_, desc.duration);
            Emit(desc.burst);
        } else {
            // The cycle is over; the system counts as playing until its last particle dies.
            emitting_ = false;
            time_ = desc.duration;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
    // Once emission is over Simulate returns before its own check, so the death of the last
    // particle is noticed here.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (desc.playOnAwake) Play();
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return desc.worldSpace ? glm::mat4(1.0f) : transform().LocalToWorld();
}

TextureId ParticleSystem::Sprite() const { return desc.texture ? desc.texture : ParticleTextures::Get(desc.shape); }

Color ParticleSystem::ColorAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color& a = desc.startColor;
    const Color& b = desc.endColor;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return (desc.startSize + (desc.endSize - desc.startSize) * t) * p.sizeScale;
}

} // namespace engine
