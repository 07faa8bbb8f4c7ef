// What the main camera draws: every renderer the game puts on the board (balls, coins, aiming aids,
// effects) must be on a layer in the main camera's culling mask, and the shop's models on none of them.

#include "content/scenes/GameLayers.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Content::GameLayers;

// The first test plays the main scene until balls, coins, a death effect and the aiming aids of an
// unfinished drag exist together, then compares the layer of each mesh and particle object with
// the main camera's mask. Objects with ShopScreen as themselves or as an ancestor are passed over
// by walking up the parents. The layers met on the way are collected, so an empty board cannot
// pass. The second test guards the table those layers come from: numbers and names must be unique,
// in range and known to the engine.
bool UnderShopScreen(const Engine::GameObject& object) {
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().Name() == "ShopScreen")
            return true;
    return false;
}

TEST(BoardVisibility, EveryRendererTheGameSpawnsOnTheBoardIsOnALayerTheMainCameraDraws) {
    // The Coin entry in the list of layers to be seen needs a coin on the board, hence the spawner
    // setting given here.
    Tests::MainScene game(R"({"coinSpawnerSetting": {"spawnRate": 1}})");
    game.StartGame();
    for (int shot = 0; shot < 3; ++shot)
        ASSERT_TRUE(game.ShootWhenReady());
    game.RunFrames(2);
    // A death effect: one ball leaves the board.
    for (const auto& ref : game.Spawner().SpawnedBalls())
        if (auto* ball = ref.Get()) {
            // The loop stops right after Die, so it does not go on through a list that the death
            // may have changed.
            ball->GetComponent<MainGame::Balls::BallMovement>()->Die();
            break;
        }
    game.RunFrames(1);
    // A drag in progress shows the aiming aids.
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto screen = [&](Engine::Vector3 world) {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        return Engine::Vector2(s.x, s.y);
    };
    ASSERT_TRUE(game.RunUntil([&] { return game.Shooter().IsShootable(); }, 5.0));
    Engine::InputDriver input(game.app);
    input.Press(screen({0.0f, 0.0f, -3.0f}));
    game.RunFrames(1);
    // The drag pulls 1.5 back and 0.3 aside in world units, turned into pixels by the camera. It
    // is never released, so the aids are still shown when they are looked up by name.
    input.Move(screen({0.3f, 0.0f, -4.5f}));
    game.RunFrames(2);
    Engine::Scene& scene = *Engine::Scene::Current();
    std::set<int> layersSeen;
    auto check = [&](const Engine::GameObject& object) {
        if (UnderShopScreen(object))
            return;
        // Recorded before the mask is checked, so a layer counts as seen even when its object
        // fails.
        layersSeen.insert(object.Layer());
        EXPECT_NE(camera->CullingMask() & GameLayers::Bit(object.Layer()), 0)
            << object.Name() << " on layer " << object.Layer() << " is not drawn by the main camera";
    };
    for (auto* renderer : scene.FindObjectsOfType<Engine::MeshRenderer>())
        check(renderer->GetGameObject());
    for (auto* particles : scene.FindObjectsOfType<Engine::ParticleSystem>())
        check(particles->GetGameObject());
    // The loops over component types would say nothing about an aid that is absent, so each one is
    // also required by name.
    for (const char* name : {"ArrowPicture", "ForceLinePicture", "TouchCircle"}) {
        const Engine::GameObject* aid = scene.Find(name);
        ASSERT_NE(aid, nullptr) << name;
        check(*aid);
    }
    for (int layer : {GameLayers::Ball, GameLayers::Coin, GameLayers::AimingAid, GameLayers::Effect})
        EXPECT_TRUE(layersSeen.count(layer)) << "nothing seen on layer " << GameLayers::NameOf(layer);

    // The shop's models stay out of the game view.
    for (auto* item : scene.FindObjectsOfType<Engine::MeshRenderer>())
        if (item->GetGameObject().Layer() == GameLayers::ShopItem)
            ADD_FAILURE() << item->GetGameObject().Name() << " of the shop is in the game view";
    EXPECT_EQ(camera->CullingMask() & GameLayers::Bit(GameLayers::ShopItem), 0);
}

TEST(BoardVisibility, EveryKindOfObjectHasALayerOfItsOwn) {
    std::set<int> layers;
    std::set<std::string_view> names;
    for (const auto& row : GameLayers::Table) {
        // The second member of insert's result is false when the value was already in the set, so
        // a repeat fails on its later row.
        EXPECT_TRUE(layers.insert(row.layer).second) << "layer " << row.layer << " is given twice";
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " is named twice";
        EXPECT_GE(row.layer, 0);
        EXPECT_LT(row.layer, Engine::LayerMask::LayerCount);
    }
    // The lookup by name below goes to the engine's own list, so the game's layers are defined
    // there first.
    GameLayers::Define();
    for (const auto& row : GameLayers::Table)
        EXPECT_EQ(Engine::LayerMask::NameToLayer(row.name), row.layer) << row.name;
}

} // namespace
