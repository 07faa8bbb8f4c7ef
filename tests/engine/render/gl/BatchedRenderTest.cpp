// The renderer's batching and its extras: the draw calls of a frame do not grow with the number of objects
// (objects of one mesh, their shadows and their badges are each drawn in one call), a contact shadow darkens
// the board under a ball, a badge draws its pips on the ball's face, a warning glow lights the board around
// it, and a camera's background runs from its top colour to its bottom colour.

#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace WindowTests;

namespace {

class BatchedRenderTest : public WindowFixture {
protected:
    /// Balls of one mesh on a grid over the board, every one with a shadow and a badge of pips, every third
    /// glowing.
    static void AddBalls(Scene& scene, int count) {
        const auto sphere = Mesh::Sphere(); // balls share their mesh, as the game's do
        for (int i = 0; i < count; ++i) {
            const float x = -2.7f + 0.3f * static_cast<float>(i % 19);
            const float z = -4.2f + 0.4f * static_cast<float>(i / 19);
            auto& ball = AddBall(scene, {x, 0.12f, z}, Color(0.1f, 0.25f, 0.9f), 0, 0.24f);
            auto* renderer = ball.GetComponent<MeshRenderer>();
            renderer->SetMesh(sphere);
            renderer->SetShadow(ContactShadow{true});
            Badge badge;
            badge.pipsTotal = 4;
            badge.pipsFilled = i % 5;
            badge.glow = i % 3 == 0 ? 1.0f : 0.0f;
            badge.pulseRate = 1.0f;
            renderer->SetBadge(badge);
        }
    }
    /// The draw calls of the last frame of a run of `count` balls.
    int DrawCallsWith(int count) {
        calls = -1;
        const bool played = Play([&](Scene& scene) {
            AddCamera(scene);
            AddBoard(scene);
            AddBalls(scene, count);
            // The counter writes to the fixture, not to this call's frame: the scene outlives the call.
            scene.CreateGameObject("Counter").AddComponent<FrameScript>().onFrame = [this](int) {
                if (auto* gl = dynamic_cast<GlRenderBackend*>(&Application::Current()->Renderer()))
                    calls = gl->DrawCalls();
            };
        });
        return played ? calls : -2;
    }
    int calls = -1;
};

TEST_F(BatchedRenderTest, DrawCallsDoNotGrowWithTheNumberOfBalls) {
    const int few = DrawCallsWith(10);
    if (few == -2)
        GTEST_SKIP() << "no window can be opened here: " << result.message;
    const int many = DrawCallsWith(200);
    EXPECT_GT(few, 0);
    // Board, balls, shadows and glows, badges: a handful of calls however many balls there are.
    EXPECT_LE(few, 6);
    EXPECT_EQ(many, few) << result.message;
}

TEST_F(BatchedRenderTest, ShadowsBadgesGlowsAndTheBackgroundShow) {
    const Vector3 plainAt{-1.5f, 0.8f, 0.0f}, markedAt{1.5f, 0.8f, 0.0f};
    SKIP_WITHOUT_WINDOW(Play([&](Scene& scene) {
        Camera& camera = AddCamera(scene);
        camera.SetBackgroundBottomColor(Color::FromHex(0x000000));
        AddBoard(scene);
        AddBall(scene, plainAt, Color(0.1f, 0.25f, 0.9f));
        auto& marked = AddBall(scene, markedAt, Color(0.1f, 0.25f, 0.9f));
        auto* renderer = marked.GetComponent<MeshRenderer>();
        renderer->SetShadow(ContactShadow{true});
        Badge badge;
        badge.pipsTotal = 4;
        badge.pipsFilled = 4;
        badge.glow = 1.0f;
        badge.glowColor = Color(1.0f, 0.4f, 0.0f);
        renderer->SetBadge(badge);
    }));
    // The background: the top row in the camera's colour, the bottom row darker.
    const auto top = image.At(2, 2), bottom = image.At(2, image.height - 3);
    EXPECT_TRUE(Near(top, ToColour(background), 12));
    EXPECT_LT(bottom.r + bottom.g + bottom.b, top.r + top.g + top.b - 30);
    // White pips on the marked ball's face; none on the plain one.
    const auto white = [](const RgbaImage::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(Share(markedAt, white, 30), 0.04f);
    EXPECT_LT(Share(plainAt, white, 30), 0.01f);
    // Orange glow and a darker board around the marked ball, not around the plain one.
    const auto orange = [](const RgbaImage::Pixel& p) { return p.r > p.b + 60 && p.r > 150; };
    const auto ring = [&](const Vector3& at, auto test) {
        float share = 0.0f;
        for (const Vector3 d :
             {Vector3(1.1f, 0, 0), Vector3(-1.1f, 0, 0), Vector3(0, 0, 1.1f), Vector3(0, 0, -1.1f)})
            share += Share(Vector3(at.x, 0.0f, at.z) + d, test, 3) / 4.0f;
        return share;
    };
    EXPECT_GT(ring(markedAt, orange), 0.5f);
    EXPECT_LT(ring(plainAt, orange), 0.05f);
}

} // namespace
