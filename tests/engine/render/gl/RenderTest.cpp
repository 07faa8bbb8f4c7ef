// The OpenGL renderer draws what the scene holds: lit balls on the board, cameras' masks and order,
// both projections and particle bursts.

#include "engine/render/ParticleSystem.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace Tests;

namespace {

// Each test builds a small scene in the lambda it gives to Play and then judges the finished
// frame, kept in the fixture's image, by reading pixels where known world positions fall on the
// screen. Colours are tested by class or within a tolerance, since lighting shifts them from the
// values the scene sets. The pixel checks mean something only after Play has succeeded, so each
// call to it is wrapped in the skip macro. The last test calls RunWindowed itself, because it
// needs its own options and a run that fails at the end.
const Vector3 redAt{-1.4f, 0.8f, 1.5f};
const Vector3 blueAt{1.4f, 0.8f, -1.5f};

// The parameter is true for the orthographic camera and false for the perspective one. The window
// fixture is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ProjectionTest : public WindowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ProjectionTest, BallsOnTheBoardShowInTheirColoursWithLightAndHighlight) {
    SKIP_WITHOUT_WINDOW(Play([](Scene& scene) {
        AddCamera(scene, GetParam());
        AddBoard(scene);
        AddBall(scene, redAt, Color(0.85f, 0.1f, 0.1f));
        AddBall(scene, blueAt, Color(0.1f, 0.25f, 0.9f));
    }));
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    EXPECT_TRUE(Near(image.At(2, 2), ToColour(background), 6)) << "the corner shows the camera's background";
    EXPECT_TRUE(Near(PixelAt({0.0f, 0.0f, 3.5f}), ToColour(boardColor), 70))
        << "the board lies between the balls";
    // Well under the whole ball is asked for, because highlight and shaded pixels may not count as
    // red.
    EXPECT_GT(Share(redAt, Reddish), 0.6f);
    EXPECT_GT(Share(blueAt, Blueish), 0.6f);

    // Shaded, not flat: across the red ball the brightness varies and the highlight comes near white.
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(redAt);
    // The limits start reversed, at the largest possible sum (765) and the smallest, so the first
    // accepted pixel replaces both. If no pixel is accepted the difference is -765 and the check
    // below fails.
    int darkest = 255 * 3, brightest = 0;
    // A square of 29 x 29 pixels around the ball's centre on the screen.
    for (int dy = -14; dy <= 14; ++dy)
        for (int dx = -14; dx <= 14; ++dx) {
            const auto p =
                PixelAtScreen({screen.x + static_cast<float>(dx), screen.y + static_cast<float>(dy)});
            // Pixels that are not red, such as the board's, are left out, except those with red at
            // 200 or more: the near-white highlight may not pass as red but has to be measured.
            if (!Reddish(p) && p.r < 200)
                continue;
            darkest = std::min(darkest, p.r + p.g + p.b);
            brightest = std::max(brightest, p.r + p.g + p.b);
        }
    EXPECT_GT(brightest - darkest, 120) << "lighting varies across the sphere";
    // The ball's own colour adds up to about 268 (1.05 x 255), so a sum above 450 cannot be that
    // colour alone.
    EXPECT_GT(brightest, 450) << "the specular highlight shows";
}

INSTANTIATE_TEST_SUITE_P(PerspectiveAndOrthographic, ProjectionTest, ::testing::Bool(),
                         [](const auto& caseInfo) {
                             return caseInfo.param ? "Orthographic" : "Perspective";
                         });

TEST_F(WindowFixture, CullingMasksAndDepthOrderDecideWhatEachCameraDraws) {
    // The main camera leaves out layer 5; an overlay camera drawn after it (higher depth, no clear) shows
    // only layer 5, over what the main camera drew.
    SKIP_WITHOUT_WINDOW(Play([](Scene& scene) {
        Camera& main = AddCamera(scene);
        // Every bit but that of layer 5 stays set, so layers 0 and 6 are still drawn.
        main.SetCullingMask(~(1 << 5));
        AddBoard(scene);
        AddBall(scene, redAt, Color(0.85f, 0.1f, 0.1f), 0);
        AddBall(scene, blueAt, Color(0.1f, 0.25f, 0.9f), 5);
        // A ball on the layer next to the masked one shows that the mask takes out a single layer
        // and not all the higher ones.
        AddBall(scene, {1.4f, 0.8f, 2.5f}, Color(0.1f, 0.8f, 0.2f), 6);
        auto& overlayObject = scene.CreateGameObject("Overlay Camera");
        overlayObject.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        // Turned 90 degrees about x, the camera looks straight down from its place above the
        // board's centre.
        overlayObject.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto& overlay = overlayObject.AddComponent<Camera>();
        overlay.SetCullingMask(1 << 5);
        // With a clear here the red and green balls and the background drawn before would be wiped
        // out, and three of the checks below would fail.
        overlay.SetClearsColor(false);
        overlay.SetDepth(1.0f);
    }));
    EXPECT_GT(Share(redAt, Reddish), 0.6f) << "layer 0 through the main camera";
    EXPECT_GT(Share(blueAt, Blueish), 0.6f) << "layer 5 through the overlay camera";
    EXPECT_GT(Share({1.4f, 0.8f, 2.5f}, Greenish), 0.6f) << "layer 6 through the main camera";
    EXPECT_TRUE(Near(image.At(2, 2), ToColour(background), 6)) << "the overlay does not clear the frame";
}

// The counterpart of the test above: with no second camera to draw layer 5, the ball must be
// missing altogether and the board must show in its place.
TEST_F(WindowFixture, MaskedOutObjectsAreNotDrawn) {
    SKIP_WITHOUT_WINDOW(Play([](Scene& scene) {
        AddCamera(scene).SetCullingMask(~(1 << 5));
        AddBoard(scene);
        AddBall(scene, blueAt, Color(0.1f, 0.25f, 0.9f), 5);
    }));
    EXPECT_EQ(Share(blueAt, Blueish), 0.0f);
    EXPECT_TRUE(Near(PixelAt(blueAt), ToColour(boardColor), 70));
}

TEST_F(WindowFixture, ParticlesShowInTheirStartColour) {
    const Vector3 at{0.0f, 1.0f, 0.0f};
    SKIP_WITHOUT_WINDOW(Play([&](Scene& scene) {
        AddCamera(scene);
        AddBoard(scene);
        auto& effect = scene.CreateGameObject("Burst");
        effect.GetTransform().SetPosition(at);
        auto& particles = effect.AddComponent<ParticleSystem>();
        particles.SetStartColor(Color(0.1f, 0.85f, 0.2f));
        particles.startSpeed = 0.0f; // stay where they are born, so the test knows where to look
        particles.gravity = 0.0f;
        // A long life keeps the particles from fading out of the scene before the picture is
        // taken.
        particles.startLifetime = 10.0f;
        particles.startSize = 0.8f;
    }));
    EXPECT_GT(Share(at, Greenish), 0.6f);
}

// The ball is unlit white on black, so a grey pixel can come only from blending at its outline.
// With shading, the ball's own greys would be counted too.
TEST_F(WindowFixture, EdgesAreAntiAliased) {
    SKIP_WITHOUT_WINDOW(Play([](Scene& scene) {
        AddCamera(scene).SetBackgroundColor(Color::Black());
        AddBall(scene, {0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f), 0, 6.0f)
            .GetComponent<MeshRenderer>()
            ->GetMaterial()
            .unlit = true;
    }));
    // Along a row through the ball, the edge blends from black to white through in-between shades.
    const int row = image.height / 2 - 85; // where the outline runs slanted
    int blended = 0;
    for (int x = 0; x < image.width; ++x) {
        const auto p = image.At(x, row);
        // Near-black and near-white pixels are left out. Red alone is enough to test, as the scene
        // holds only shades of grey.
        if (p.r > 20 && p.r < 235)
            ++blended;
    }
    // The row crosses the outline twice, on the left and on the right, which gives at least one
    // blended pixel for each crossing.
    EXPECT_GE(blended, 2);
}

} // namespace

namespace {

TEST_F(WindowFixture, AnUnwritableScreenshotIsReportedAndTheApplicationGoesOnHeadless) {
    const Tests::TempDirectory directory;
    // The parent directory is never created, so the file cannot be opened for writing whatever
    // rights the test runs with.
    shot = directory / "no-such-directory" / "shot.png";
    app->RegisterScene("Plain", [](Scene& scene) { AddCamera(scene); });
    app->LoadScene("Plain");
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.frames = 2;
    options.fixedStep = true;
    options.audio = false;
    options.screenshot = shot;
    result = RunWindowed(*app, options);
    // Only a missing display skips the test; any other status goes on to the checks and can fail
    // there.
    if (result.status == WindowStatus::NoDisplay)
        GTEST_SKIP() << "no window can be opened here: " << result.message;
    EXPECT_EQ(result.status, WindowStatus::ScreenshotFailed);
    EXPECT_NE(result.message.find("no-such-directory"), std::string::npos) << result.message;
    // Both frames asked for have run: the failed screenshot does not cut the run short.
    EXPECT_EQ(result.framesRun, 2);
    EXPECT_FALSE(std::filesystem::exists(shot));

    // The window's backends are gone with it; frames go on without a window.
    EXPECT_NE(dynamic_cast<NullRenderBackend*>(&app->Renderer()), nullptr);
    EXPECT_NE(dynamic_cast<NullUiBackend*>(&app->Ui()), nullptr);
    EXPECT_FALSE(app->Audio().Audible());
    // Nothing is checked after these frames; the test passes if they run without a crash or an
    // exception.
    app->RunFixedFrames(3);
}

} // namespace
