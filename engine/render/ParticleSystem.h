#pragma once
// ParticleSystem: a burst of small particles (deaths, explosions, coin pickups) thrown from the object's
// position and falling in scaled game time; drawn as small shaded spheres by the windowed renderer.
//
// A particle flies on its own, touching nothing, so where it is follows from when and how it was thrown:
// its place is worked out when someone reads it (the renderer, once a frame), not stepped every frame. A
// burst keeps only its own random seed; its throws are drawn from it when read. A headless game, which draws
// nothing, spends nothing on particles beyond noting each burst.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// One particle as drawn: where it is, how fast it goes, how long it has flown and will fly.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    /// Colour every new particle starts with (the game sets it to the dying ball's colour).
    Color StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }

    int burstCount = 24;
    float startSpeed = 3.0f;
    float startLifetime = 0.6f;
    float startSize = 0.12f;
    float gravity = 4.0f;
    bool playOnAwake = true;

    /// Emits one burst at the object's position, now (Time::GameTime), with the burst settings as they are
    /// now.
    void Play();
    /// Some particle of a burst may still fly at this frame's game time: true until the burst's
    /// `startLifetime` has passed, the longest any of its particles flies.
    bool IsAlive() const;
    /// The particles still flying, each where it is at this frame's game time: thrown at `v` from `p`, after
    /// `t` seconds it is at p + v t - (0, gravity t^2 / 2, 0). The list is worked out at the first read of a
    /// frame and stays valid until the next frame or Play.
    const std::vector<Particle>& Particles() const;

    static const std::vector<ParticleSystem*>& All();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A burst as played: where from, when, with which settings, and the seed its throws are drawn from.
    struct Burst {
        Vector3 origin;
        double thrownAt = 0.0;
        std::uint64_t seed = 1;
        int count = 0;
        float speed = 0.0f;
        float lifetime = 0.0f;
        float size = 0.0f;
    };
    /// Forgets the bursts whose flight is over at `now`.
    void DropLanded(double now);

    Color startColor = Color::White();
    std::vector<Burst> bursts;
    double flyingUntil = -1.0; ///< game time at which the last burst's flight ends
    mutable std::vector<Particle> particles;
    mutable double particlesAt = -1.0; ///< the game time `particles` shows; below zero: none worked out
};

} // namespace Engine
