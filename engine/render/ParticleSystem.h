#pragma once
// ParticleSystem: a burst of small particles (deaths, explosions, coin pickups), simulated on the CPU every
// frame in scaled time; drawn as small shaded spheres by the windowed renderer.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <vector>

namespace Engine {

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

    /// Emits one burst at the object's position.
    void Play();
    bool IsAlive() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    static const std::vector<ParticleSystem*>& All();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color startColor = Color::White();
    std::vector<Particle> particles;
};

} // namespace Engine
