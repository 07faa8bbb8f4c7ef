#include "content/scenes/GameLayers.h"

#include "engine/physics/Physics.h"

namespace Content {

namespace {

bool Collide(int a, int b) {
    auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(GameLayers::Scenery, GameLayers::Scenery) || pair(GameLayers::Ball, GameLayers::Scenery) ||
           pair(GameLayers::Ball, GameLayers::Ball) || pair(GameLayers::Coin, GameLayers::Ball);
}

} // namespace

void GameLayers::Define() {
    for (const Row& row : Table)
        Engine::LayerMask::SetLayerName(row.layer, std::string(row.name));
    // The scenery's rules against layers outside the table stay as they are (every layer collides).
    for (const Row& row : Table)
        if (row.layer != Scenery)
            for (int other = 0; other < Engine::Physics::LayerCount; ++other)
                Engine::Physics::IgnoreLayerCollision(row.layer, other, !Collide(row.layer, other));
}

} // namespace Content
