/*
 * Play notes a burst with its settings and seed, and Particles later works out from these where
 * each particle is at the current game time. Because the throws are drawn again from the same seed
 * at each rebuild, a particle keeps its path from frame to frame without being stored. The
 * worked-out list is kept until the game time changes or Play marks it stale.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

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
    // Landed bursts are removed only here; Particles just skips them, so without this the list
    // would grow with every Play.
    DropLanded(now);
    // Visual only: each burst draws from its own generator, seeded here from a private count, which keeps the
    // game's shared random sequence untouched and lets its throws be drawn only when someone looks.
    static std::uint64_t played = 0;
    std::uint64_t seed = ++played * 0x9E3779B97F4A7C15ULL;
    seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBULL;
    Burst burst;
    burst.origin = GetTransform().Position();
    burst.thrownAt = now;
    burst.seed = (seed ^ (seed >> 31)) | 1u; // a xorshift generator never leaves zero
    burst.count = std::max(burstCount, 0);
    burst.speed = startSpeed;
    burst.lifetime = startLifetime;
    burst.size = startSize;
    bursts.push_back(burst);
    // A short burst must not cut off a longer one: if one flies until 1.6, another ending at 1.3
    // leaves this at 1.6.
    flyingUntil = std::max(flyingUntil, now + static_cast<double>(startLifetime));
    // Forces a rebuild even if the list was already read at this same game time.
    particlesAt = -1.0;
}

bool ParticleSystem::IsAlive() const {
    return Time::GameTime() < flyingUntil;
}

void ParticleSystem::DropLanded(double now) {
    std::erase_if(bursts,
                  [now](const Burst& b) { return now - b.thrownAt >= static_cast<double>(b.lifetime); });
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
    for (const Burst& burst : bursts) {
        const float age = static_cast<float>(now - burst.thrownAt);
        if (age >= burst.lifetime)
            continue;
        std::uint64_t seed = burst.seed;
        const auto next = [&seed] {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            // The top 24 bits fit a float exactly; they are scaled to 0 up to 1, then to -1 up to
            // but not including 1.
            return static_cast<float>(seed >> 40) / 16777216.0f * 2.0f - 1.0f;
        };
        for (int i = 0; i < burst.count; ++i) {
            // y lies between 0.2 and 1, so particles start upwards and the vector never has zero
            // length to normalize.
            Vector3 direction(next(), std::abs(next()) * 0.8f + 0.2f, next());
            direction = glm::normalize(direction);
            const Vector3 thrown = direction * burst.speed * (0.5f + 0.5f * std::abs(next()));
            // 70 to 100% of the burst's lifetime, 0.42 to 0.6 for 0.6, so the burst's own value is
            // a true upper limit for IsAlive and DropLanded.
            const float lifetime = burst.lifetime * (0.7f + 0.3f * std::abs(next()));
            // Skip only after all five draws are made, or the particles after this one would get
            // different throws as it expires.
            if (age >= lifetime)
                continue;
            Particle p;
            p.age = age;
            p.lifetime = lifetime;
            p.size = burst.size;
            p.velocity = thrown - Vector3(0.0f, gravity * age, 0.0f);
            // With gravity 4 and age 0.5 the drop is 0.5 x 4 x 0.25 = 0.5.
            p.position = burst.origin + thrown * age - Vector3(0.0f, 0.5f * gravity * age * age, 0.0f);
            particles.push_back(p);
        }
    }
    return particles;
}

} // namespace Engine
