#include "content/shop/BallSetCatalog.h"

#include "content/balls/BallTemplates.h"
#include "content/shop/BallShapes.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"

#include <string>

namespace Content {

using MainGame::Balls::BallType;

namespace {

struct ShapedLook {
    BallLook look;
    std::shared_ptr<const Engine::Mesh> mesh;
};

} // namespace

const BallSetCatalog& BallSetCatalog::Get() {
    static const BallSetCatalog catalog;
    return catalog;
}

BallSetCatalog::BallSetCatalog() : deathEffect(BallTemplates::MakeDeathEffect("ShopBallDeathEffect")) {
    for (const auto& set : BallTemplates::Get().Sets())
        sets.push_back(set.get());

    const auto addSet = [this](const std::string& name, const std::vector<ShapedLook>& looks) {
        auto set = std::make_unique<MainGame::Balls::BallSet>();
        set->SetName(name);
        for (const ShapedLook& shaped : looks) {
            auto ball = BallTemplates::MakeBall(
                name + std::string(MainGame::Balls::BallTypeName(shaped.look.type)) + "Ball", shaped.look,
                &deathEffect->Root());
            ball->Root().GetComponent<Engine::MeshRenderer>()->SetMesh(shaped.mesh);
            set->SetBall(shaped.look.type, ball->Root().GetComponent<MainGame::Balls::Ball>());
            templates.push_back(std::move(ball));
        }
        set->Validate();
        sets.push_back(set.get());
        ownSets.push_back(std::move(set));
    };

    const auto gem = BallShapes::Gem();
    addSet("Gems", {{{BallType::Red, Engine::Color::FromHex(0xD50000)}, gem},
                    {{BallType::Purple, Engine::Color::FromHex(0x7B1FA2)}, gem},
                    {{BallType::Yellow, Engine::Color::FromHex(0xFFC400)}, gem},
                    {{BallType::Green, Engine::Color::FromHex(0x00C853)}, gem},
                    {{BallType::Blue, Engine::Color::FromHex(0x1565C0)}, gem},
                    {{BallType::Grey, Engine::Color::FromHex(0x455A64)}, BallShapes::Mine()}});
    addSet("Shapes", {{{BallType::Red, Engine::Color::FromHex(0xF44336)}, BallShapes::Cube()},
                      {{BallType::Purple, Engine::Color::FromHex(0x9C27B0)}, BallShapes::Diamond()},
                      {{BallType::Yellow, Engine::Color::FromHex(0xFFEB3B)}, BallShapes::Ring()},
                      {{BallType::Green, Engine::Color::FromHex(0x4CAF50)}, BallShapes::Can()},
                      {{BallType::Blue, Engine::Color::FromHex(0x2196F3)}, BallShapes::Cross()},
                      {{BallType::Grey, Engine::Color::FromHex(0x616161)}, BallShapes::Mine()}});
}

} // namespace Content
