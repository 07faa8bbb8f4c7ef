#include "content/coins/CoinTemplate.h"

#include "content/scenes/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/coins/Coin.h"
#include "game/coins/CoinGlint.h"
#include "game/coins/CoinMovement.h"

#include <memory>

namespace Content {

namespace {

std::unique_ptr<Engine::Template> Build() {
    auto coin = std::make_unique<Engine::Template>("Coin");
    Engine::GameObject& root = coin->Root();
    root.SetLayer(GameLayers::Coin);
    root.AddComponent<MainGame::Coins::CoinMovement>();
    root.AddComponent<MainGame::Coins::Coin>();
    // A column over the coin's spot: any ball rolling across the spot enters it, whatever its size.
    auto& trigger = root.AddComponent<Engine::BoxCollider>();
    trigger.SetSize(CoinTemplate::TriggerSize);
    trigger.SetCenter({0.0f, CoinTemplate::TriggerSize.y * 0.5f - 0.1f, 0.0f});
    trigger.SetIsTrigger(true);
    // The disc of radius 0.5 in the x-y plane, scaled to a coin of 0.4 across, standing up and hovering
    // just above the board.
    Engine::GameObject& face = coin->CreateChild(root, "Face");
    face.SetLayer(GameLayers::Coin);
    face.GetTransform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    face.GetTransform().SetLocalScale({0.4f, 0.4f, 0.5f});
    Engine::Material gold;
    gold.color = Engine::Color::FromHex(0xf5c242);
    gold.specular = 0.8f;
    gold.shininess = 48.0f;
    auto& renderer = face.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Disc(0.12f), gold);
    Engine::ContactShadow shadow;
    shadow.cast = true;
    shadow.size = 1.4f;
    shadow.opacity = 0.5f;
    renderer.SetShadow(shadow);
    root.AddComponent<MainGame::Coins::CoinGlint>().face = &renderer;
    coin->Validate();
    return coin;
}

} // namespace

const Engine::GameObject& CoinTemplate::Get() {
    static const std::unique_ptr<Engine::Template> coin = Build();
    return coin->Root();
}

} // namespace Content
