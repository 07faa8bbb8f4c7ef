// Where the main scene's aiming aids land on the player's screen: the force line stays on the felt, in the
// camera's sight past the front wall and above the ball counter, whichever way and however far the pull.

#include "content/board/BoardBuilder.h"
#include "content/scenes/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/input/PlayerInputHandler.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Content::BoardBuilder;
using Engine::Vector3;

TEST(AimingAidsOnScreen, TheLongestForceLineEndsOnTheFeltInSightAndAboveTheBallCounter) {
    Tests::MainScene game;
    game.StartGame();
    game.RunFrames(2);
    Engine::Scene& scene = *Engine::Scene::Current();
    auto& input = *game.Find<MainGame::Input::PlayerInputHandler>();
    const Engine::Camera& camera = *Engine::Camera::Main();
    const Engine::GameObject* counterObject = scene.Find("RemainedBallsText");
    ASSERT_NE(counterObject, nullptr);
    const auto& counter = *counterObject->GetComponent<Engine::Text>();
    const float counterTop = counter.ScreenCenter().y + counter.ScreenHalfSize().y;

    const Vector3 start{0.0f, 0.0f, -5.0f};
    struct Case {
        const char* what;
        Vector3 pull; // from the press to the finger, longer than the line's longest
    };
    const Case cases[] = {
        {"straight back", {0.0f, 0.0f, -8.0f}},
        {"back and to the left", {-5.0f, 0.0f, -5.0f}},
        {"back and to the right", {6.0f, 0.0f, -3.0f}},
        {"level, to the right", {8.0f, 0.0f, 0.0f}},
        {"ahead of the press (the shot goes sideways)", {-2.0f, 0.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.OnStartDragging.Raise(start);
        input.OnDragging.Raise(start, start + c.pull);
        game.RunFrames(1);
        const Engine::GameObject* picture = scene.Find("ForceLinePicture"); // found while shown
        ASSERT_NE(picture, nullptr);
        // The picture is a unit cube centred half a length behind the line's object: its far end.
        const Vector3 end = picture->GetTransform().TransformPoint({0.0f, -0.5f, 0.0f});
        EXPECT_GT(end.z, BoardBuilder::FieldNearZ) << "before the front wall";
        EXPECT_LT(std::abs(end.x), BoardBuilder::FieldHalfWidth) << "between the side walls";
        // Nothing of the walls stands between the camera and the line's end.
        const Vector3 eye = camera.GetTransform().Position();
        const float distance = Engine::Math::Distance(eye, end);
        Engine::RaycastHit hit;
        EXPECT_FALSE(scene.Physics().Raycast(Engine::Ray{eye, (end - eye) / distance}, distance - 0.05f,
                                             Content::GameLayers::Bit(Content::GameLayers::Scenery), hit))
            << "hidden by " << (hit.collider ? hit.collider->GetGameObject().Name() : "?");
        EXPECT_GT(camera.WorldToScreenPoint(end).y, counterTop + 10.0f) << "clear of the ball counter";
        input.OnEndDragging.Raise(start, start); // too short to shoot
    }
}

} // namespace
