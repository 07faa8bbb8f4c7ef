#pragma once
// Badge: a flat sign the renderer draws on the side of an object that faces the camera, the way a sticker
// sits on a ball: an optional symbol in the middle, a ring of pips (some filled, the rest hollow) or a
// number, and a glow around the object that can pulse. Plain data, copied with its renderer; a badge that
// shows nothing costs nothing. The sign keeps facing the camera however its object turns, so it stays
// readable on a rolling ball. All badges of a frame are drawn together in one call per camera.

#include "engine/core/Color.h"

namespace Engine {

/// The shapes a badge can show in its middle, drawn as sharp outlines at any size.
enum class BadgeSymbol : int { None = 0, Circle, Triangle, Square, Diamond, Star, Cross, Ring, Bolt };

/// Where the parts of a sign sit, in the sign's own units: its edge is 1 from its centre, and the sign is
/// `Badge::size` times its object's radius. The renderer draws what this says.
struct BadgeLayout {
    /// Beyond its radius, a filled pip's outline; beyond its size, a symbol's.
    static constexpr float PipOutline = 0.056f;
    static constexpr float SymbolOutline = 0.07f;
    /// How far from the centre any pip may reach: the sign stands on its object's front, nearer the eye than
    /// the object's outline, and a lit ball darkens towards its edge, so this keeps every pip (hollow ones
    /// too) well inside what the player sees as the ball.
    static constexpr float PipsLimit = 0.77f;
    /// How far a symbol of size 1 reaches at most (the triangle's top corner).
    static constexpr float SymbolReach = 1.1f;

    float ringRadius = 0.0f; ///< where the pips' centres are; 0 without pips
    float pipRadius = 0.0f;
    float symbolSize = 0.0f; ///< the symbol's size; 0 without a symbol
    /// The symbol's centre, and the number's, above (+) or below (-) the sign's centre.
    float symbolY = 0.0f;
    float numberY = 0.0f;
    float numberHeight = 0.0f; ///< 0 without a number

    /// How far from the centre the pips' outer edges reach, outlines included.
    float PipsOuterEdge() const { return ringRadius + pipRadius + PipOutline; }
    /// How near the centre their inner edges come.
    float PipsInnerEdge() const { return ringRadius - pipRadius - PipOutline; }
    /// How far from the centre the symbol reaches, outline included.
    float SymbolOuterEdge() const { return symbolSize * SymbolReach + SymbolOutline; }
};

struct Badge {
    static constexpr int MaxPips = 12;
    static constexpr int MaxNumber = 999;

    BadgeSymbol symbol = BadgeSymbol::None;
    Color symbolColor = Color::White();
    /// Pips around the edge: `pipsFilled` of `pipsTotal` (at most MaxPips) filled, the others hollow.
    int pipsTotal = 0;
    int pipsFilled = 0;
    /// A number at the bottom of the sign, 0 to MaxNumber; negative for none.
    int number = -1;
    /// Colour of the pips and the number.
    Color markColor = Color::White();
    /// Strength (0 to 1) of the glow around the object and on its rim; 0 for none.
    float glow = 0.0f;
    Color glowColor = Color(1.0f, 0.35f, 0.1f, 1.0f);
    /// Beats per second of the glow's pulse; 0 holds it steady.
    float pulseRate = 0.0f;
    /// Size of the sign against the object's size (1: as wide as the object).
    float size = 0.9f;

    bool ShowsSign() const { return symbol != BadgeSymbol::None || pipsTotal > 0 || number >= 0; }
    /// Where this sign's parts sit. Around a symbol the pips shrink and move out a little, so neither hides
    /// the other; they never go past BadgeLayout::PipsLimit.
    BadgeLayout Layout() const;
    bool Shows() const { return ShowsSign() || glow > 0.0f; }
};

} // namespace Engine
