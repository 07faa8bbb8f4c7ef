// Camera shake: the radius and length of a shake and the exact restore, a shake interrupted by another,
// and the budgets that end at once or never.

#include "game/feedback/CameraShaker.h"

#include "content/balls/BallTemplates.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/settings/GamePlaySettingFile.h"
#include "game/settings/MainSceneInstaller.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::Scene;
using Engine::Vector3;
using MainGame::Feedback::CameraShaker;

namespace {

// Runs a camera and a shaker in a minimal application at a fixed 30 frames per second, so that the
// length of a shake can be counted in frames. A test starts a shake directly or by exploding a
// ball, then steps frames and compares the camera with the position the shake began from.
// ShakeCamera applies its first offset at once, before any frame. Positions are compared exactly
// where a shake has ended, and with a small tolerance where only the radius matters.
constexpr float frameTime = 1.0f / 30.0f;
const Vector3 authoredPosition{0.0f, 11.0f, -7.5f};

// The scene builder captures this and fills in the pointers, so the struct must stay where it was
// constructed; the tests use it as a local and never copy it.
struct ShakeScene {
    Application app;
    CameraShaker* shaker = nullptr;
    Engine::Transform* camera = nullptr;
    MainGame::Settings::MainSceneInstaller* installer = nullptr;

    explicit ShakeScene(const std::string& record = "{}") {
        auto asset = MainGame::Settings::GamePlaySettingFile::Parse(
            R"({"cameraShakerSetting": )" + record + "}", "test.json");
        app.RegisterScene("Main", [this, asset](Scene& scene) {
            installer =
                &scene.CreateGameObject("installer").AddComponent<MainGame::Settings::MainSceneInstaller>();
            installer->SetGamePlaySetting(asset);
            Engine::GameObject& cameraObject = scene.CreateGameObject("camera");
            cameraObject.GetTransform().SetPosition(authoredPosition);
            camera = &cameraObject.GetTransform();
            // The shaker sits on an object of its own, so a test can destroy it and still watch
            // the camera.
            shaker = &scene.CreateGameObject("shaker").AddComponent<CameraShaker>();
            shaker->mainSceneInstaller = installer;
            shaker->cameraTransform = camera;
        });
        app.LoadScene("Main");
        // One frame passes before any test acts, so the components have started by the first
        // shake.
        app.RunFrame(frameTime);
    }
    void ExplodeABall() {
        const auto& original =
            *Content::BallTemplates::Get().DefaultSet().GetBall(MainGame::Balls::BallType::Blue);
        auto& ball = Engine::Instantiate(original, Vector3(0.0f), Engine::Math::Identity);
        // The fresh copy needs its setting before it explodes. The shaker is not called here: it
        // has to notice the explosion by itself.
        ball.SetCommonSetting(&installer->GamePlaySetting().BallSetting());
        ball.BallMovement()->Explode();
    }
    float Offset(const Vector3& from) const { return Engine::Math::Distance(camera->Position(), from); }
    /// Frames until the camera stands at `from` again (the shake ended), at most `limit`; records the
    /// largest offset seen.
    int FramesUntilBackAt(const Vector3& from, float& largest, int limit = 300) {
        // Starts with the present offset, so the displacement applied before the first frame
        // counts too.
        largest = Offset(from);
        for (int frames = 1; frames <= limit; ++frames) {
            app.RunFrame(frameTime);
            // Exact equality works because the shake puts back the stored position instead of
            // undoing its offsets, which would leave rounding errors.
            if (camera->Position() == from)
                return frames;
            largest = std::max(largest, Offset(from));
        }
        // No frame count can be -1, so callers that expect more than 0 fail when the shake never
        // ends.
        return -1;
    }
};

TEST(CameraShakerTest, ADefaultShakeStaysWithinItsRadiusForAThirdOfASecondAndPutsTheCameraBack) {
    ShakeScene scene;
    scene.shaker->ShakeCamera();
    EXPECT_NE(scene.camera->Position(), authoredPosition) << "the first offset is applied at once";
    float largest = 0.0f;
    const int frames = scene.FramesUntilBackAt(authoredPosition, largest);
    // A budget of 0.1 running down by 0.3 per second: ten shaken frames at 30 per second.
    EXPECT_GE(frames, 10);
    // One frame more is allowed, since rounding may leave a sliver of the budget after ten steps
    // of 0.01.
    EXPECT_LE(frames, 11);
    EXPECT_LE(largest, 0.2f + 1e-5f);
    EXPECT_GT(largest, 0.0f);
    scene.app.RunFrame(frameTime);
    EXPECT_EQ(scene.camera->Position(), authoredPosition) << "restored exactly, and left there";
}

TEST(CameraShakerTest, AShakeDuringAShakeStartsFromTheDisplacedCameraAndReturnsThere) {
    ShakeScene scene;
    scene.shaker->ShakeCamera();
    scene.app.RunFrame(frameTime);
    scene.app.RunFrame(frameTime);
    const Vector3 displaced = scene.camera->Position();
    ASSERT_NE(displaced, authoredPosition);
    scene.shaker->ShakeCamera();
    EXPECT_EQ(scene.shaker->OriginalPos(), displaced);
    // ShakeCamera spends one frame's share at once: 0.1 - 0.01 = 0.09. Had the first shake's
    // budget carried on, only about 0.07 would be left.
    EXPECT_FLOAT_EQ(scene.shaker->CurrentShakeDuration(), 0.1f - frameTime * 0.3f) << "a full budget again";
    float largest = 0.0f;
    EXPECT_GT(scene.FramesUntilBackAt(displaced, largest), 0)
        << "the stopped shake does not restore the camera";
    EXPECT_LE(Engine::Math::Distance(displaced, authoredPosition), 0.2f + 1e-5f);
}

// With an empty budget not even the immediate first offset is applied.
TEST(CameraShakerTest, ANoDurationShakeLeavesTheCameraWhereItIs) {
    ShakeScene scene(R"({"shakeDuration": 0})");
    scene.shaker->ShakeCamera();
    EXPECT_EQ(scene.camera->Position(), authoredPosition);
    scene.app.RunFrame(frameTime);
    EXPECT_EQ(scene.camera->Position(), authoredPosition);
}

TEST(CameraShakerTest, WithoutDecreaseAShakeGoesOnUntilTheNextReplacesIt) {
    ShakeScene scene(R"({"decreaseFactor": 0, "shakeAmount": 0.5})");
    scene.shaker->ShakeCamera();
    // 120 frames are four seconds, about twelve times the length of a default shake.
    for (int i = 0; i < 120; ++i) {
        scene.app.RunFrame(frameTime);
        ASSERT_NE(scene.camera->Position(), authoredPosition) << "frame " << i + 1;
        ASSERT_LE(scene.Offset(authoredPosition), 0.5f + 1e-5f);
    }
    // Subtracting zero leaves a float unchanged, so the budget is still exactly 0.1.
    EXPECT_EQ(scene.shaker->CurrentShakeDuration(), 0.1f);
    const Vector3 displaced = scene.camera->Position();
    scene.shaker->ShakeCamera();
    EXPECT_EQ(scene.shaker->OriginalPos(), displaced);
}

TEST(CameraShakerTest, ExplosionsShakeTheCameraUntilTheShakerIsDestroyed) {
    ShakeScene scene;
    scene.ExplodeABall();
    EXPECT_NE(scene.camera->Position(), authoredPosition);
    float largest = 0.0f;
    // The first shake must be over before the shaker is destroyed, or the final check could not
    // tell a leftover offset from a new shake.
    ASSERT_GT(scene.FramesUntilBackAt(authoredPosition, largest), 0);

    Engine::Destroy(scene.shaker->GetGameObject());
    // Lets the destruction take effect, so the next explosion must find no shaker listening.
    scene.app.RunFrame(frameTime);
    scene.ExplodeABall();
    scene.app.RunFrame(frameTime);
    EXPECT_EQ(scene.camera->Position(), authoredPosition);
}

} // namespace
