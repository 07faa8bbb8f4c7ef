#pragma once
// BallSetCatalog: every ball set the shop sells, in shop order. The first three are the ball content's own
// sets (the first of them the free default); the catalogue adds two more, built from the same ball template
// builder:
// - "Gems": faceted jewels in six colours that stay apart under the common colour-vision deficiencies, with a
//   spiked dark grey ball;
// - "Shapes": one shape per colour (red cube, purple diamond, yellow ring, green can, blue cross, grey spiked
//   mine), so a player who cannot tell the colours apart can still match balls.
// Built once, on first use, and kept for the whole process (templates outlive scenes).

#include "engine/core/Template.h"
#include "game/balls/BallSet.h"

#include <memory>
#include <vector>

namespace Content {

class BallSetCatalog {
public:
    /// The shared catalogue (built at the first call).
    static const BallSetCatalog& Get();

    /// All sets, in shop order.
    const std::vector<const MainGame::Balls::BallSet*>& Sets() const { return sets; }
    /// The sets whose colours are chosen to stay apart under the common colour-vision deficiencies.
    const std::vector<const MainGame::Balls::BallSet*>& ColourBlindSafeSets() const { return safeSets; }

private:
    BallSetCatalog();
    std::unique_ptr<Engine::Template> deathEffect;
    std::vector<std::unique_ptr<Engine::Template>> templates;
    std::vector<std::unique_ptr<MainGame::Balls::BallSet>> ownSets;
    std::vector<const MainGame::Balls::BallSet*> sets;
    std::vector<const MainGame::Balls::BallSet*> safeSets;
};

} // namespace Content
