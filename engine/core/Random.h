#pragma once
// Random: the one shared, seedable random source of the game. Same seed, same sequence of draws, on every
// machine (the generator and the mappings to ranges are our own, not the standard library's distributions).
//
// RandomGenerator is the same generator as a value, for code that must not draw from the game's source (a
// demo player choosing its moves: a replay of its game then replays the game's draws alone).

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    /// The next 64 random bits.
    std::uint64_t Next();
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive] (both ends can be drawn).
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1], both ends included.
    float Value();
    /// Uniform point inside the sphere of radius 1.
    glm::vec3 InsideUnitSphere();

private:
    std::uint64_t state = 0;
};

class Random {
public:
    static void InitState(std::uint64_t seed) { shared.Seed(seed); }
    /// A seed drawn from the system's entropy (std::random_device: getrandom, or getentropy in a browser),
    /// for a run that should deal other boards each time it starts. It never touches the shared source.
    /// Seeds fit in 32 bits, short enough to copy from a log line into --seed.
    static std::uint64_t EntropySeed();
    static int Range(int minInclusive, int maxExclusive) { return shared.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return shared.Range(minInclusive, maxInclusive);
    }
    static float Value() { return shared.Value(); }
    static glm::vec3 InsideUnitSphere() { return shared.InsideUnitSphere(); }

private:
    static inline RandomGenerator shared{0x853c49e6748fea9bULL};
};

} // namespace Engine
