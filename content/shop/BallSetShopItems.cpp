#include "content/shop/BallSetShopItems.h"

#include "content/balls/BallTemplates.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"

#include <cmath>

namespace Content {

using MainGame::Balls::BallType;

namespace {

Engine::Color ColorOf(const MainGame::Balls::BallSet& set, BallType type) {
    const MainGame::Balls::Ball* ball = set.GetBall(type);
    const Engine::MeshRenderer* renderer =
        ball ? ball->GetGameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->GetMaterial().color : Engine::Color::White();
}

// Prices rise with the shop order; the first set is the free default.
int PriceOf(std::size_t index) {
    return index == 0 ? 0 : static_cast<int>(index) * 50;
}

} // namespace

const BallSetShopItems& BallSetShopItems::Get() {
    static const BallSetShopItems shared;
    return shared;
}

BallSetShopItems::BallSetShopItems() {
    const auto& sets = BallTemplates::Get().Sets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const MainGame::Balls::BallSet& set = *sets[i];
        auto itemTemplate = std::make_unique<Engine::Template>(set.Name() + "ShopItem");
        Engine::GameObject& root = itemTemplate->Root();
        Engine::Material material;
        material.color = ColorOf(set, BallType::Red);
        root.AddComponent<Engine::MeshRenderer>(BallTemplates::BallMesh(), material);
        // The other colours circle the big red ball, so each offer shows its whole palette.
        const BallType others[] = {BallType::Purple, BallType::Yellow, BallType::Green, BallType::Blue,
                                   BallType::Grey};
        for (std::size_t k = 0; k < std::size(others); ++k) {
            Engine::GameObject& child =
                itemTemplate->CreateChild(root, std::string(MainGame::Balls::BallTypeName(others[k])));
            const float angle =
                2.0f * Engine::Math::Pi * static_cast<float>(k) / static_cast<float>(std::size(others));
            child.GetTransform().SetLocalPosition(
                Engine::Vector3(1.4f * std::cos(angle), 0.0f, 1.4f * std::sin(angle)));
            child.GetTransform().SetLocalScale(Engine::Vector3(0.4f));
            Engine::Material childMaterial;
            childMaterial.color = ColorOf(set, others[k]);
            child.AddComponent<Engine::MeshRenderer>(BallTemplates::BallMesh(), childMaterial);
        }
        auto& item = root.AddComponent<MainGame::Shop::BallSetShopItem>();
        item.purchaseObject = &set;
        item.itemName = "BALL_SET_" + set.Name();
        item.price = PriceOf(i);
        item.isFree = i == 0;
        itemTemplate->Validate();
        items.push_back(&item);
        templates.push_back(std::move(itemTemplate));
    }
}

void BallSetShopItems::Fill(MainGame::Shop::BallSetManager& manager) const {
    manager.ballSetShopItems.Clear();
    for (auto* item : items)
        manager.ballSetShopItems.Add(Engine::Ref<MainGame::Shop::BallSetShopItem>(item));
    manager.defaultItemIndex = DefaultItemIndex;
}

} // namespace Content
