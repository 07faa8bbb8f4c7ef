#include "engine/core/Random.h"

#include <chrono>
#include <limits>
#include <random>

namespace Engine {

std::uint64_t Random::EntropySeed() {
    try {
        std::random_device device;
        return static_cast<std::uint32_t>(device());
    } catch (const std::exception&) {
        // No entropy source: the clock still makes two launches differ.
        RandomGenerator mix(
            static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        return static_cast<std::uint32_t>(mix.Next());
    }
}

void RandomGenerator::Seed(std::uint64_t seed) {
    state = seed ^ 0x9e3779b97f4a7c15ULL;
    Next();
}

// splitmix64: small, fast, and good enough for a game's draws.
std::uint64_t RandomGenerator::Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = top - top % span;
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    const std::uint32_t bits = static_cast<std::uint32_t>(Next() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    while (true) {
        // One draw a statement: the arguments of one call are evaluated in an order each compiler chooses
        // (GCC and clang differ), and the desktop and browser builds must draw x, y and z alike.
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f)
            return p;
    }
}

} // namespace Engine
