#pragma once
// Random: the one shared, seedable random source of the game. Same seed, same sequence of draws, on every
// machine (the generator and the mappings to ranges are our own, not the standard library's distributions).

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive] (both ends can be drawn).
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1], both ends included.
    static float Value();
    /// Uniform point inside the sphere of radius 1.
    static glm::vec3 InsideUnitSphere();

private:
    static std::uint64_t Next();
    static inline std::uint64_t state = 0x853c49e6748fea9bULL;
};

} // namespace Engine
