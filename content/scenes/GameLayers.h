#pragma once
// GameLayers: the one table of object layers of the game. Every kind of object the game builds or spawns
// has its own layer here, so that a camera's culling mask, a ray mask or a collision rule can name exactly
// the objects it means, and two kinds never share a layer by accident (a layer the shop hides from the main
// camera must hold nothing the board needs to show).
//
// Whoever adds a new kind of object adds a row to Table, gives it a number no other row uses and says in
// `drawnOnBoard` whether the main camera shows it. Define() names the layers and applies the collision
// rules; the scene builder calls it before building any object.

#include "engine/core/LayerMask.h"

#include <array>
#include <string_view>

namespace Content {

class GameLayers {
public:
    /// Walls, the board plane, the barrel pad and the ammunition box: the scenery balls bounce off.
    static constexpr int Scenery = 0;
    /// Widgets (texts, images, buttons of the HUD, the menus and the shop screen).
    static constexpr int UI = 5;
    /// The drag surface: hit by the pointer's ray, touched by no collider.
    static constexpr int InputSurface = 8;
    /// The shop carousel's models: only the carousel camera draws them.
    static constexpr int ShopItem = 9;
    /// Balls on the board, in the shooter and flying.
    static constexpr int Ball = 10;
    /// Coins: their triggers are entered by balls and by nothing else.
    static constexpr int Coin = 11;
    /// The aim arrow, the force line and the touch circle.
    static constexpr int AimingAid = 12;
    /// Particle bursts and other short-lived effects.
    static constexpr int Effect = 13;

    struct Row {
        int layer;
        std::string_view name;
        bool drawnOnBoard; ///< the main camera draws it
    };
    static constexpr std::array<Row, 8> Table{{
        {Scenery, "Default", true},
        {UI, "UI", true},
        {InputSurface, "InputSurface", false},
        {ShopItem, "ShopItem", false},
        {Ball, "Ball", true},
        {Coin, "Coin", true},
        {AimingAid, "AimingAid", true},
        {Effect, "Effect", true},
    }};

    /// Mask bit of one layer.
    static constexpr int Bit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }
    /// The name of a layer of the table; empty for any other number.
    static constexpr std::string_view NameOf(int layer) {
        for (const Row& row : Table)
            if (row.layer == layer)
                return row.name;
        return {};
    }
    /// Every layer of the table that the main camera draws.
    static constexpr int BoardMask() {
        int mask = 0;
        for (const Row& row : Table)
            if (row.drawnOnBoard)
                mask |= Bit(row.layer);
        return mask;
    }

    /// Names every layer of the table and sets the collision rules: balls touch scenery and balls, coins
    /// touch balls only, everything else touches nothing. Safe to call any number of times.
    static void Define();
};

} // namespace Content
