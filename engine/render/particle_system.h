// engine/render/particle_system.h — small sprite effects (tears, hearts, puffs, confetti),
// simulated on the game clock in the per-frame step so they behave the same headless. The
// windowed renderer draws each particle as a camera-facing quad with the system's sprite.
// Particles use their own random source, never the game's, so effects cannot change a seeded run.
//
//   auto* tears = eye->AddComponent<ParticleSystem>(ParticleSystemDesc{
//       .rate = 12, .lifetime = 0.8f, .speed = 0.6f, .direction = {0, -1, -0.3f},
//       .gravity = {0, -2, 0}, .startSize = 0.06f, .endSize = 0.04f,
//       .startColor = Color::Hex("#7EC8F0"), .shape = ParticleShape::TearDrop});
//   tears->Play();
#pragma once
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/particle_textures.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct ParticleSystemDesc {
    float duration = 1.0f;            // seconds of one emission cycle
    bool loop = true;                 // start a new cycle when one ends
    bool playOnAwake = false;         // play when the object becomes active
    float rate = 10.0f;               // particles per second while emitting
    int burst = 0;                    // particles emitted at once when a cycle starts
    float lifetime = 1.0f;            // seconds
    float lifetimeJitter = 0.0f;      // fraction of the lifetime, either way
    float speed = 1.0f;               // units per second at birth
    float speedJitter = 0.0f;         // fraction of the speed, either way
    glm::vec3 direction{0, 1, 0};     // emitter's local space
    float spreadDegrees = 15.0f;      // half angle of the emission cone around direction
    glm::vec3 emitBox{0.0f};          // births spread over a box of this size, local units
    float emitRadius = 0.0f;          // ... or over a sphere of this radius
    glm::vec3 gravity{0.0f};          // world units per second squared
    float drag = 0.0f;                // fraction of the velocity lost per second
    float startSize = 0.2f;           // world units across
    float endSize = 0.2f;
    float sizeJitter = 0.0f;          // fraction of the size, either way
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};       // colour at the end of a particle's life (fades out)
    float spinDegrees = 0.0f;         // most spin per second, either way
    ParticleShape shape = ParticleShape::SoftDot;
    TextureId texture;                // overrides shape when set
    int maxParticles = 100;
    bool worldSpace = false;          // false: particles move with the emitter
    uint32_t seed = 1;
};

struct Particle {
    glm::vec3 position{0.0f};         // in the simulation space (world or emitter local)
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float sizeScale = 1.0f;
    float rotation = 0.0f;            // degrees
    float spin = 0.0f;                // degrees per second
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    explicit ParticleSystem(const ParticleSystemDesc& desc);
    ~ParticleSystem() override;

    ParticleSystemDesc desc;

    // Starts emitting from the beginning of a cycle (the burst comes at once). Playing an
    // already playing system does nothing.
    void Play();
    // Stops emitting; the particles in flight live out their lives.
    void Stop();
    // Removes every particle in flight; emission goes on if playing.
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    float time() const { return time_; }  // seconds into the current cycle
    void SetTime(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }
    int ParticleCount() const { return int(particles_.size()); }
    void Emit(int count);                 // extra particles now, playing or not

    const std::vector<Particle>& Particles() const { return particles_; }
    // Simulation space to world: the emitter's transform, or identity in world space.
    glm::mat4 SimulationToWorld() const;
    TextureId Sprite() const;
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    // Advances by dt seconds; the per-frame step calls it with the frame time.
    void Simulate(float dt);

    void OnUpdate() override;
    void OnEnable() override;

    static const std::vector<ParticleSystem*>& All();

private:
    float Random01();
    float RandomSigned() { return Random01() * 2.0f - 1.0f; }
    void Spawn();

    std::vector<Particle> particles_;
    uint32_t rng_ = 1;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace engine
