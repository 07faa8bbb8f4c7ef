/*
 * Boots the main scene once, starts a game in it and then lays the same scripted board out again
 * on request. The constructor moves the scene's walls to the board's places and keeps pointers
 * into the running scene. Callers check Ready before the first Reset, which follows those pointers
 * unchecked. Each Reset sorts the holder's balls into reusable and old ones, gives every scripted
 * spot a ball and a velocity, and destroys what is left over.
 */
#include "bench/PlayingMainScene.h"

#include "content/scenes/MainScene.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/balls/BallSet.h"
#include "game/board/BallShooter.h"
#include "game/feedback/FirstShotHint.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it
#include "game/settings/MainSceneInstaller.h"
#include "game/shop/BallSetManager.h"

#include <algorithm>
#include <iterator>

namespace Bench {

using Engine::Vector3;
using MainGame::Balls::Ball;
using MainGame::Balls::BallType;

PlayingMainScene::PlayingMainScene(int balls) : count(balls), board(MakeBoard(balls)) {
    // A returning player's game: the first game's hint (shown until a first shot, which the scripted
    // board never fires) has been seen.
    Engine::Preferences::SetInt(MainGame::Feedback::FirstShotHint::SeenKey, 1);
    Content::RegisterMainScene(app);
    app.LoadScene(Content::MainSceneName);
    app.RunFrame(step);
    // The game starts after a frame has run on the loaded scene, and the pointers below are looked
    // up once it is under way.
    MainGame::Flow::GameManager::Instance()->StartGame();
    for (int i = 0; i < 100; ++i) // the shooter's first ball moves in and grows
        app.RunFrame(step);
    Engine::Scene& scene = *app.ActiveScene();
    shooter = scene.FindObjectOfType<MainGame::Board::BallShooter>();
    installer = scene.FindObjectOfType<MainGame::Settings::MainSceneInstaller>();
    auto* manager = scene.FindObjectOfType<MainGame::Shop::BallSetManager>();
    // Without a manager the set stays null, which Ready reports as false.
    ballSet = manager ? manager->GetCurrentPurchaseObjectOrDefault() : nullptr;
    holder = &scene.Find("BallsHolder")->GetTransform();
    // The names follow the order of the board's wall arrays, since index w picks the name, the
    // position and the size together.
    const char* walls[] = {"LeftWall", "RightWall", "BackWall", "FarWall"};
    for (int w = 0; w < 4; ++w) {
        Engine::Transform& wall = scene.Find(walls[w])->GetTransform();
        wall.SetPosition(board.walls[static_cast<std::size_t>(w)]);
        wall.SetLocalScale(board.wallSizes[static_cast<std::size_t>(w)]);
        // The walls' material as the physics benchmarks give it, so the balls bounce along the same
        // paths.
        auto* collider = wall.GetGameObject().GetComponent<Engine::Collider>();
        collider->SetFriction(friction);
        collider->SetBounciness(bounciness);
    }
    velocities.resize(static_cast<std::size_t>(count));
}

// The scale is compared exactly, which works because Reset gives new balls this very value; a ball
// that has grown no longer matches.
bool PlayingMainScene::AsMade(const Ball& ball) {
    const Engine::Rigidbody* body = ball.RigidBody();
    return ball.GetGameObject().IsAlive() && ball.CurrentScore() == 1 && body && !body->IsKinematic() &&
           ball.GetTransform().LocalScale() == Vector3(Bench::radius) && ball.BallMovement() &&
           !ball.BallMovement()->IsLeaving();
}

void PlayingMainScene::Reset(int reset) {
    static constexpr BallType colours[] = {BallType::Red, BallType::Purple, BallType::Yellow, BallType::Green,
                                           BallType::Blue};
    // One list per colour, because ball i takes colour i % 5: ball 7 is Yellow, index 2.
    std::vector<Ball*> reusable[std::size(colours)];
    // Collected first and destroyed at the end, so the holder's children don't shift while they
    // are walked by index.
    std::vector<Engine::GameObject*> old;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
        Engine::GameObject& child = holder->GetChild(i).GetGameObject();
        Ball* ball = child.GetComponent<Ball>();
        if (!ball || ball == shooter->CurrentBall() || ball == shooter->NextBall())
            continue;
        const auto colour = std::find(std::begin(colours), std::end(colours), ball->Type());
        if (AsMade(*ball) && colour != std::end(colours))
            reusable[colour - std::begin(colours)].push_back(ball);
        else
            old.push_back(&child);
    }

    ScriptedVelocities(reset, velocities);
    for (int i = 0; i < count; ++i) {
        std::vector<Ball*>& spare = reusable[static_cast<std::size_t>(i) % std::size(colours)];
        Ball* ball = nullptr;
        // Any spare of the right colour will do, since its position, rotation, spin and velocity
        // are all overwritten.
        if (!spare.empty()) {
            ball = spare.back();
            spare.pop_back();
            ball->RigidBody()->SetPosition(GridSpot(board, i));
            ball->RigidBody()->SetRotation(Engine::Quaternion(1, 0, 0, 0));
            ball->RigidBody()->SetAngularVelocity(Vector3(0.0f));
        } else {
            const Ball& ballTemplate =
                *ballSet->GetBall(colours[static_cast<std::size_t>(i) % std::size(colours)]);
            ball = &Engine::Instantiate(ballTemplate, GridSpot(board, i), Engine::Quaternion(1, 0, 0, 0),
                                        holder);
            ball->GetTransform().SetLocalScale(Vector3(radius));
            ball->SetCommonSetting(&installer->GamePlaySetting().BallSetting());
            Engine::Rigidbody& body = *ball->RigidBody();
            body.SetDrag(drag);
            body.SetAngularDrag(angularDrag);
            ball->Collider()->SetFriction(friction);
            ball->Collider()->SetBounciness(bounciness);
        }
        ball->RigidBody()->SetVelocity(velocities[static_cast<std::size_t>(i)]);
    }
    // Spares beyond the layout's need go too: with 10 balls each colour fills two spots, so a
    // third reusable Red is removed and the count stays exact.
    for (const std::vector<Ball*>& spare : reusable)
        for (Ball* ball : spare)
            old.push_back(&ball->GetGameObject());
    for (Engine::GameObject* object : old)
        Engine::DestroyImmediate(*object);
}

std::size_t PlayingMainScene::ObjectCount() const {
    // Equal counts before and after a frame don't prove that nothing changed, as one creation and
    // one removal cancel out; GameFrame therefore watches departures as well.
    return app.ActiveScene()->Objects().size();
}

} // namespace Bench
