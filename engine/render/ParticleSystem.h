#pragma once
// ParticleSystem: a burst of small particles (deaths, explosions, coin pickups) thrown from the object's
// position and falling in scaled game time; drawn as small shaded spheres by the windowed renderer.
//
// A particle flies on its own, touching nothing, so where it is follows from when and how it was thrown:
// its place is worked out when someone reads it (the renderer, once a frame), not stepped every frame. A
// headless game, which draws nothing, spends nothing on particles between bursts.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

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

    /// Emits one burst at the object's position, now (Time::GameTime).
    void Play();
    /// Some particle still flies at this frame's game time.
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
    /// A particle as thrown: where from, how fast, and when.
    struct Throw {
        Vector3 origin;
        Vector3 velocity;
        double thrownAt = 0.0;
        float lifetime = 1.0f;
        float size = 0.1f;
    };
    /// Forgets the particles whose flight is over at `now`.
    void DropLanded(double now);

    Color startColor = Color::White();
    std::vector<Throw> throws;
    double flyingUntil = -1.0; ///< game time at which the last particle's flight ends
    mutable std::vector<Particle> particles;
    mutable double particlesAt = -1.0; ///< the game time `particles` shows; below zero: none worked out
};

} // namespace Engine
