#pragma once
// FeedbackBuilder: the effects and heads-up pieces that make a game read and reward, added to the main
// scene after the board and the HUD (first phase of loading):
//
//   BoardEffects      BallLeaveEffects (merge pops, explosion bursts, shockwave rings, refill balls) and
//                     ScorePopups ("+N" texts), all pooled
//   CoinCounter       the HUD's coin counter with its flying coins
//   OutOfBallsNotice  "Out of balls" and the seconds until the board clears
//   BoardClearTally   "Board clear" and the board's score counted up before the game-over panel
//   FirstShotHint     the first game's "Drag back and release" hint with its finger
//
// The ball counter gets a TextPop and the AmmoRefillPop that pops it on refills. Every 3D effect object is
// on GameLayers::Effect, which the main camera draws.

#include "content/board/BoardBuilder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/settings/MainSceneInstaller.h"

namespace Content {

class FeedbackBuilder {
public:
    static constexpr int Bursts = 12;
    static constexpr int Rings = 3;
    static constexpr int Shells = 4;
    static constexpr int Flyers = 12;
    static constexpr int Popups = 12;
    static constexpr int FlyingCoins = 6;

    /// `ammoText` is the HUD's ball counter.
    static void Build(Engine::Scene& scene, const BoardParts& board,
                      MainGame::Settings::MainSceneInstaller& installer, Engine::Text& ammoText);
};

} // namespace Content
