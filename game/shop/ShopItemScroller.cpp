/*
 * Stateless arithmetic for the carousel: ring angles are wrapped, rounded to a step and turned
 * into an item index or position, and drag timing becomes a signed x move.
 */
#include "game/shop/ShopItemScroller.h"

#include "engine/core/Assert.h"
#include "engine/core/PortableMath.h"

namespace MainGame::Shop::ScrollerMath {

float WrapOnce(float angle) {
    // Exactly 2π is kept; NearestRingIndex maps that full turn to item 0.
    if (angle > TwoPi)
        return angle - TwoPi;
    if (angle < 0.0f)
        return angle + TwoPi;
    return angle;
}

int NearestRingStep(float angle, float space) {
    return Engine::Math::RoundToInt(angle / space);
}

int NearestRingIndex(float angle, float space, int count) {
    int k = NearestRingStep(angle, space);
    // With 6 items, angle 5.8 over space 1.047 rounds to step 6, the same place as item 0.
    if (k > count - 1)
        k = 0;
    if (k < 0)
        k = count - 1;
    return k;
}

Engine::Vector3 RingOffset(int index, float space, float angle, float radius) {
    // Phase 0 is the front, at -z.
    const float phase = static_cast<float>(index) * space - angle;
    return radius * Engine::Vector3(Engine::Math::Sin(phase), 0.0f, -Engine::Math::Cos(phase));
}

float DragMove(float startX, float endX, double elapsed, float speedFactor, float frameDuration) {
    ENGINE_ASSERT(elapsed != 0.0, "a drag step takes some time");
    // The finger moving right (start left of end) moves the items right.
    const float direction = startX - endX < 0.0f ? 1.0f : -1.0f;
    const float dx = std::fabs(startX - endX);
    // 20 pixels in 0.02 s give 100; factor 0.25 and a 0.02 s frame then move 0.5.
    const float speed = static_cast<float>(static_cast<double>(dx) / elapsed) / 10.0f;
    return direction * speed * speedFactor * frameDuration;
}

} // namespace MainGame::Shop::ScrollerMath
