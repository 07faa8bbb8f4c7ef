#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<ParticleSystem*>& ParticleRegistry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return ParticleRegistry();
}
void ParticleSystem::OnEnable() {
    ParticleRegistry().push_back(this);
}
void ParticleSystem::OnDisable() {
    std::erase(ParticleRegistry(), this);
}

void ParticleSystem::Start() {
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play() {
    const Vector3 origin = GetTransform().Position();
    particles.reserve(particles.size() + static_cast<std::size_t>(burstCount));
    // Visual only: a private generator keeps the game's shared random sequence untouched.
    static std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    auto next = [] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return static_cast<float>(seed >> 40) / 16777216.0f * 2.0f - 1.0f;
    };
    for (int i = 0; i < burstCount; ++i) {
        Vector3 direction(next(), std::abs(next()) * 0.8f + 0.2f, next());
        direction = glm::normalize(direction);
        Particle p;
        p.position = origin;
        p.velocity = direction * startSpeed * (0.5f + 0.5f * std::abs(next()));
        p.lifetime = startLifetime * (0.7f + 0.3f * std::abs(next()));
        p.size = startSize;
        particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    for (auto& p : particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

} // namespace Engine
