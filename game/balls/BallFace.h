#pragma once
// BallFace: what a ball shows on its face, so its state reads at a glance.
//
// - Its level: one pip per score the ball can hold before it explodes (ExplosiveLimit - 1 of them), as many
//   filled as its score. A limit with more pips than fit (MaxPips) shows the score as a number instead.
// - A warning: a ball one merge from its limit (any fusion explodes it: CurrentScore + 1 >= ExplosiveLimit)
//   glows and pulses; steady with reduced motion.
// - With "symbols on balls", a symbol per colour, the same in every ball set, so that colours that look
//   alike to a player still differ. The grey destroyer always shows its cross.
// Pips and number are dark on light balls and white on dark ones.

#include "engine/core/Color.h"
#include "engine/render/Badge.h"
#include "game/balls/BallType.h"

namespace MainGame::Balls {

struct BallFaceState {
    BallType type = BallType::None;
    Engine::Color color = Engine::Color::White(); ///< the ball's own colour
    int score = 1;
    int explosiveLimit = 5;
    bool symbols = false;
    bool reducedMotion = false;
};

class BallFace {
public:
    static constexpr int MaxPips = 8;
    static constexpr float PulseRate = 1.6f; ///< warning beats per second
    static constexpr Engine::Color WarningColor = Engine::Color(1.0f, 0.42f, 0.08f, 1.0f);

    /// Whether any fusion explodes a ball of this score.
    static bool OneMergeFromLimit(int score, int explosiveLimit) { return score + 1 >= explosiveLimit; }
    /// The symbol of a colour (None for BallType::None).
    static Engine::BadgeSymbol SymbolOf(BallType type);
    /// The badge a ball in this state shows.
    static Engine::Badge Make(const BallFaceState& state);
};

} // namespace MainGame::Balls
