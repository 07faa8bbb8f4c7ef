/*
 * Stores the layer matrix as one 32-bit row per layer and answers a query by testing a single bit.
 * Changing a pair writes the bit in both rows, which keeps the matrix symmetric, so a query may
 * read either row.
 */
#include "engine/physics/Physics.h"

#include <array>

namespace Engine {

namespace {
// Bit b of row a: layers a and b collide.
std::array<std::uint32_t, Physics::LayerCount> collideRows = [] {
    std::array<std::uint32_t, Physics::LayerCount> rows{};
    rows.fill(~0u);
    return rows;
}();
std::uint32_t matrixVersion = 0;

bool InRange(int layer) {
    // Guards the array index and also the shifts, since shifting a 32-bit value by 32 or more is
    // undefined.
    return layer >= 0 && layer < Physics::LayerCount;
}
} // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b))
        return;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        collideRows[ua] &= ~(1u << ub);
        collideRows[ub] &= ~(1u << ua);
    } else {
        collideRows[ua] |= 1u << ub;
        collideRows[ub] |= 1u << ua;
    }
    // Raised even when the pair already had this setting.
    ++matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // The range is checked here as well, because LayersCollide returns false for a bad layer and
    // its negation would report that layer as ignored.
    return InRange(a) && InRange(b) && !LayersCollide(a, b);
}

void Physics::ResetLayerCollisions() {
    collideRows.fill(~0u);
    ++matrixVersion;
}

std::uint32_t Physics::LayerMatrixVersion() {
    return matrixVersion;
}

bool Physics::LayersCollide(int a, int b) {
    if (!InRange(a) || !InRange(b))
        return false;
    return (collideRows[static_cast<std::size_t>(a)] >> static_cast<unsigned>(b)) & 1u;
}

} // namespace Engine
