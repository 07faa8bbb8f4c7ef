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
    const double now = Time::GameTime();
    DropLanded(now);
    const Vector3 origin = GetTransform().Position();
    throws.reserve(throws.size() + static_cast<std::size_t>(burstCount));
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
        Throw thrown;
        thrown.origin = origin;
        thrown.velocity = direction * startSpeed * (0.5f + 0.5f * std::abs(next()));
        thrown.lifetime = startLifetime * (0.7f + 0.3f * std::abs(next()));
        thrown.size = startSize;
        thrown.thrownAt = now;
        throws.push_back(thrown);
        flyingUntil = std::max(flyingUntil, now + static_cast<double>(thrown.lifetime));
    }
    particlesAt = -1.0;
}

bool ParticleSystem::IsAlive() const {
    return Time::GameTime() < flyingUntil;
}

void ParticleSystem::DropLanded(double now) {
    std::erase_if(throws,
                  [now](const Throw& t) { return now - t.thrownAt >= static_cast<double>(t.lifetime); });
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return ParticleRegistry();
}

const std::vector<Particle>& ParticleSystem::Particles() const {
    const double now = Time::GameTime();
    if (particlesAt == now)
        return particles;
    particlesAt = now;
    particles.clear();
    for (const Throw& t : throws) {
        const float age = static_cast<float>(now - t.thrownAt);
        if (age >= t.lifetime)
            continue;
        Particle p;
        p.age = age;
        p.lifetime = t.lifetime;
        p.size = t.size;
        p.velocity = t.velocity - Vector3(0.0f, gravity * age, 0.0f);
        p.position = t.origin + t.velocity * age - Vector3(0.0f, 0.5f * gravity * age * age, 0.0f);
        particles.push_back(p);
    }
    return particles;
}

} // namespace Engine
