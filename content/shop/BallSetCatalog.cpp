/*
 * Gathers the ball content's sets and two sets built here into one list of plain pointers. The
 * sets from BallTemplates stay owned there, while the catalogue owns its additions together with
 * the ball templates their entries point into. All the work happens in the constructor, which the
 * first Get() runs; after that the lists are read-only.
 */
#include "content/shop/BallSetCatalog.h"

#include "content/balls/BallTemplates.h"
#include "content/shop/BallShapes.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"

#include <string>

namespace Content {

using MainGame::Balls::BallType;

const BallSetCatalog& BallSetCatalog::Get() {
    static const BallSetCatalog catalog;
    return catalog;
}

// The death effect comes first because addSet gives its root to each new ball. It is also the
// first member declared, so it is destroyed after the templates that refer to it.
BallSetCatalog::BallSetCatalog() : deathEffect(BallTemplates::MakeDeathEffect("ShopBallDeathEffect")) {
    for (const auto& set : BallTemplates::Get().Sets())
        sets.push_back(set.get());
    safeSets = BallTemplates::Get().ColourBlindSafeSets();

    // Builds one template per look, enters its Ball component in the set and validates the set
    // once all looks are in.
    const auto addSet = [this](const std::string& name, const std::vector<BallLook>& looks,
                               bool colourBlindSafe) {
        auto set = std::make_unique<MainGame::Balls::BallSet>();
        set->SetName(name);
        for (const BallLook& look : looks) {
            auto ball =
                BallTemplates::MakeBall(name + std::string(MainGame::Balls::BallTypeName(look.type)) + "Ball",
                                        look, &deathEffect->Root());
            set->SetBall(look.type, ball->Root().GetComponent<MainGame::Balls::Ball>());
            templates.push_back(std::move(ball));
        }
        set->Validate();
        // The plain pointer has to be taken before the move below empties `set`. It stays valid
        // afterwards, since moving a unique_ptr leaves the set where it is.
        sets.push_back(set.get());
        if (colourBlindSafe)
            safeSets.push_back(set.get());
        ownSets.push_back(std::move(set));
    };

    // One mesh serves all five coloured gems.
    const auto gem = BallShapes::Gem();
    addSet("Gems",
           {{BallType::Red, Engine::Color::FromHex(0xC00505), gem},
            {BallType::Purple, Engine::Color::FromHex(0x801983), gem},
            {BallType::Yellow, Engine::Color::FromHex(0xFDC500), gem},
            {BallType::Green, Engine::Color::FromHex(0x00BF6A), gem},
            {BallType::Blue, Engine::Color::FromHex(0x0065F4), gem},
            {BallType::Grey, Engine::Color::FromHex(0x2C2E30), BallShapes::Mine()}},
           true);
    addSet("Shapes",
           {{BallType::Red, Engine::Color::FromHex(0xF44336), BallShapes::Cube()},
            {BallType::Purple, Engine::Color::FromHex(0x9C27B0), BallShapes::Diamond()},
            {BallType::Yellow, Engine::Color::FromHex(0xFFEB3B), BallShapes::Ring()},
            {BallType::Green, Engine::Color::FromHex(0x4CAF50), BallShapes::Can()},
            {BallType::Blue, Engine::Color::FromHex(0x2196F3), BallShapes::Cross()},
            {BallType::Grey, Engine::Color::FromHex(0x616161), BallShapes::Mine()}},
           false);
}

} // namespace Content
