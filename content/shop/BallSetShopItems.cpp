/*
 * Turns the catalogue's ball sets into shop item templates, in the same order, and hands them to a
 * BallSetManager. The constructor reads the shape and material of each ball from its set and
 * copies the look, not the ball, onto a small display model. Fill then passes the manager
 * references to these shared templates, so they must outlive it, which the static instance
 * provides.
 */
#include "content/shop/BallSetShopItems.h"

#include "content/scenes/GameLayers.h"
#include "content/shop/BallSetCatalog.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"

#include <cmath>

namespace Content {

using MainGame::Balls::BallType;

namespace {

// Prices rise with the shop order; the first set is the free default.
int PriceOf(std::size_t index) {
    // Each place adds 50: index 1 costs 50, index 4 costs 200.
    return index == 0 ? 0 : static_cast<int>(index) * 50;
}

// Stretches a copy of the unit cylinder to radius 1.3 and height 0.16. The normals stay right
// because x and z are scaled equally. All offers share this one mesh.
std::shared_ptr<const Engine::Mesh> StandMesh() {
    static const std::shared_ptr<const Engine::Mesh> mesh = [] {
        const auto unit = Engine::Mesh::Cylinder(40); // radius 0.5, height 1
        std::vector<Engine::Vertex> vertices = unit->Vertices();
        for (auto& vertex : vertices)
            vertex.position *= Engine::Vector3(2.6f, 0.16f, 2.6f);
        return std::make_shared<const Engine::Mesh>("ShopItemStand", std::move(vertices), unit->Indices());
    }();
    return mesh;
}

} // namespace

const BallSetShopItems& BallSetShopItems::Get() {
    static const BallSetShopItems shared;
    return shared;
}

BallSetShopItems::BallSetShopItems() {
    const auto& sets = BallSetCatalog::Get().Sets();
    constexpr BallType colours[] = {BallType::Red,   BallType::Purple, BallType::Yellow,
                                    BallType::Green, BallType::Blue,   BallType::Grey};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const MainGame::Balls::BallSet& set = *sets[i];
        auto itemTemplate = std::make_unique<Engine::Template>(set.Name() + "ShopItem");
        Engine::GameObject& root = itemTemplate->Root();
        root.SetLayer(GameLayers::ShopItem);
        Engine::Material stand;
        stand.color = Engine::Color::FromHex(0xE8E4F0);
        stand.specular = 0.15f;
        root.AddComponent<Engine::MeshRenderer>(StandMesh(), stand);

        // The six balls stand in a ring on the stand, each with its template's own shape and colour, so the
        // spin of the offer shows the whole set.
        for (std::size_t k = 0; k < std::size(colours); ++k) {
            const MainGame::Balls::Ball* ball = set.GetBall(colours[k]);
            const Engine::MeshRenderer* look =
                ball ? ball->GetGameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
            // A missing ball or renderer leaves a gap; the others keep their places, since the
            // angle depends on `k` alone.
            if (!look)
                continue;
            Engine::GameObject& child =
                itemTemplate->CreateChild(root, std::string(MainGame::Balls::BallTypeName(colours[k])));
            child.SetLayer(GameLayers::ShopItem);
            // Steps of 60 degrees. Red, at k = 0, lands at (0, 0.4, -0.85) and green, at k = 3,
            // opposite it at z = 0.85. The height is the stand's half height, 0.08, plus the
            // ball's radius, 0.32, so the balls rest on top.
            const float angle =
                2.0f * Engine::Math::Pi * static_cast<float>(k) / static_cast<float>(std::size(colours));
            child.GetTransform().SetLocalPosition(Engine::Vector3(
                BallRingRadius * std::sin(angle), 0.08f + BallRadius, -BallRingRadius * std::cos(angle)));
            // Ball meshes have radius 1.
            child.GetTransform().SetLocalScale(Engine::Vector3(BallRadius));
            child.AddComponent<Engine::MeshRenderer>(look->GetMesh(), look->GetMaterial());
        }
        auto& item = root.AddComponent<MainGame::Shop::BallSetShopItem>();
        // A plain pointer is enough because the catalogue keeps its sets for the whole process.
        item.purchaseObject = &set;
        item.itemName = "BALL_SET_" + set.Name();
        item.price = PriceOf(i);
        item.isFree = i == 0;
        itemTemplate->Validate();
        // Still valid after the move below, which transfers ownership but does not relocate the
        // template.
        items.push_back(&item);
        templates.push_back(std::move(itemTemplate));
    }
}

void BallSetShopItems::Fill(MainGame::Shop::BallSetManager& manager) const {
    // Cleared first, so filling a manager twice does not double its offers.
    manager.ballSetShopItems.Clear();
    for (auto* item : items)
        manager.ballSetShopItems.Add(Engine::Ref<MainGame::Shop::BallSetShopItem>(item));
    manager.defaultItemIndex = DefaultItemIndex;
}

} // namespace Content
