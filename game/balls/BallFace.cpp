/*
 * Turns a ball's state into the badge drawn on it, keeping nothing between calls. Make picks a
 * mark colour that contrasts with the ball, then settles the grey ball at once; other balls get an
 * optional symbol, a level as pips or a number, and a glow when the next fusion would explode
 * them.
 */
#include "game/balls/BallFace.h"

#include <algorithm>

namespace MainGame::Balls {

Engine::BadgeSymbol BallFace::SymbolOf(BallType type) {
    using Engine::BadgeSymbol;
    switch (type) {
    case BallType::Red:
        return BadgeSymbol::Triangle;
    case BallType::Purple:
        return BadgeSymbol::Star;
    case BallType::Yellow:
        return BadgeSymbol::Circle;
    case BallType::Green:
        return BadgeSymbol::Square;
    case BallType::Blue:
        return BadgeSymbol::Diamond;
    case BallType::Grey:
        return BadgeSymbol::Cross;
    case BallType::None:
        break;
    }
    return BadgeSymbol::None;
}

Engine::Badge BallFace::Make(const BallFaceState& state) {
    Engine::Badge badge;
    const Engine::Color c = state.color;
    // Weighted brightness: pure green gives 0.587 and gets dark marks, pure red gives 0.299 and
    // gets white ones.
    const bool light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.55f;
    const Engine::Color mark = light ? Engine::Color(0.1f, 0.1f, 0.12f, 1.0f) : Engine::Color::White();
    badge.markColor = mark;
    badge.symbolColor = mark;
    // The destroyer has no level: it never fuses.
    if (state.type == BallType::Grey) {
        badge.symbol = Engine::BadgeSymbol::Cross;
        badge.symbolColor = Engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
        return badge;
    }
    if (state.symbols)
        badge.symbol = SymbolOf(state.type);
    // A limit of 5 gives 4 pips, and score 2 fills 2 of them. A limit of 10 would need 9, so the
    // number is set instead; a limit of 1 or less sets neither.
    const int pips = state.explosiveLimit - 1;
    const int score = std::max(0, state.score);
    if (pips > MaxPips)
        badge.number = std::min(score, Engine::Badge::MaxNumber);
    else if (pips > 0) {
        badge.pipsTotal = pips;
        badge.pipsFilled = std::min(score, pips);
    }
    if (OneMergeFromLimit(score, state.explosiveLimit)) {
        badge.glow = 1.0f;
        badge.glowColor = WarningColor;
        badge.pulseRate = state.reducedMotion ? 0.0f : PulseRate;
    }
    return badge;
}

} // namespace MainGame::Balls
