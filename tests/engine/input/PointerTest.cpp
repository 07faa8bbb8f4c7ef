// The pointer model: pressed, dragged and released calls on the object under the pointer with the world
// point of the ray hit; widgets take the pointer first; the back key.

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Records the calls it gets, with a cancelled release under its own name so that tests can tell it
// from a normal one.
struct Surface : Component, IPointerDownHandler, IDragHandler, IPointerUpHandler {
    ENGINE_COMPONENT(Surface)
public:
    std::vector<std::string> calls;
    std::vector<Vector3> points;
    void OnPointerDown(const PointerEventData& data) override { Note("down", data); }
    void OnDrag(const PointerEventData& data) override { Note("drag", data); }
    void OnPointerUp(const PointerEventData& data) override {
        Note(data.cancelled ? "cancelled" : "up", data);
    }

private:
    // Both lists grow together, so points[i] is the place of calls[i].
    void Note(const char* call, const PointerEventData& data) {
        calls.push_back(call);
        points.push_back(data.pointerCurrentRaycast.worldPosition);
    }
};

class PointerTest : public Tests::SceneFixture {
protected:
    // The scene builder sets the surface pointer, so it is null until the scene has been built.
    // The object belongs to the scene; the fixture just points at it.
    void SetUp() override {
        app.RegisterScene("Main", [this](Scene& scene) {
            auto& camera = scene.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
            camera.GetTransform().SetRotation(Math::Euler(90.0f, 0.0f, 0.0f)); // looking down at the board
            camera.AddComponent<Camera>();

            auto& board = scene.CreateGameObject("board surface");
            // The board spans -5 to 5 in x and z, and its top lies at half its thickness, y =
            // 0.05. Tests aim at that height, since a point above or below it would give a hit at
            // a slightly different x and z.
            board.GetTransform().SetLocalScale({10.0f, 0.1f, 10.0f});
            board.AddComponent<BoxCollider>();
            surface = &board.AddComponent<Surface>();
        });
        app.LoadScene("Main");
        app.RunFrame(0.02f);
    }
    Application& app = App();
    // Declared after app because members are initialised in order and the driver is built from it.
    InputDriver driver{app};
    Surface* surface = nullptr;
};

// Press, move and release each get a frame of their own, so the input state can be checked for
// each stage.
TEST_F(PointerTest, DragOnTheSurfaceReportsWorldPoints) {
    // Points on the surface's top face (y = 0.05), so the ray from the camera hits exactly there.
    driver.PressWorld({1.0f, 0.05f, 2.0f});
    app.RunFrame(0.02f);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    driver.MoveWorld({1.5f, 0.05f, 1.0f});
    app.RunFrame(0.02f);
    EXPECT_TRUE(Input::PointerHeld());
    driver.ReleaseWorld({2.0f, 0.05f, 0.0f});
    app.RunFrame(0.02f);
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    // An assertion that stops the test, because the lines below index the points by these three
    // calls.
    ASSERT_EQ(surface->calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_NEAR(surface->points[0].x, 1.0f, 1e-3f);
    EXPECT_NEAR(surface->points[0].z, 2.0f, 1e-3f);
    EXPECT_NEAR(surface->points[0].y, 0.05f, 1e-3f);
    EXPECT_NEAR(surface->points[2].x, 2.0f, 1e-3f);
}

TEST_F(PointerTest, APressOffTheSurfaceReachesNobodyAndWidgetsComeFirst) {
    // x = 30 is far outside the board's edge at 5.
    driver.PressWorld({30.0f, 0.0f, 0.0f});
    driver.ReleaseWorld({30.0f, 0.0f, 0.0f});
    app.RunFrame(0.02f);
    EXPECT_TRUE(surface->calls.empty());

    auto& buttonObject = app.ActiveScene()->CreateGameObject("pause button");
    auto& button = buttonObject.AddComponent<Button>();
    button.SetSize({200.0f, 200.0f});
    int clicks = 0;
    Handler<> onClick([&] { ++clicks; });
    button.OnClick.Add(onClick);
    const Vector2 centre = button.ScreenCenter();
    driver.Tap(centre);
    app.RunFrame(0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(surface->calls.empty()) << "the widget took the pointer";
}

// The first half cancels a drag on the surface, the second a press on a button.
TEST_F(PointerTest, ACancelledPointerEndsWhereItWasLastSeenAndClicksNothing) {
    driver.PressWorld({1.0f, 0.05f, 2.0f});
    // Queued with the press, so a single frame has to deliver both the down and the drag.
    driver.MoveWorld({1.5f, 0.05f, 1.0f});
    app.RunFrame(0.02f);
    // The system took the touch; the place it reports is off the surface.
    app.Events().PushPointerCancel(0, {0.0f, 0.0f});
    app.RunFrame(0.02f);
    EXPECT_FALSE(Input::PointerHeld());
    ASSERT_EQ(surface->calls, (std::vector<std::string>{"down", "drag", "cancelled"}));
    EXPECT_NEAR(surface->points[2].x, 1.5f, 1e-3f) << "the last point the pointer had";
    EXPECT_NEAR(surface->points[2].z, 1.0f, 1e-3f);

    auto& button = app.ActiveScene()->CreateGameObject("button").AddComponent<Button>();
    button.SetSize({200.0f, 200.0f});
    int clicks = 0;
    Handler<> onClick([&] { ++clicks; });
    button.OnClick.Add(onClick);
    driver.Press(button.ScreenCenter());
    app.Events().PushPointerCancel(0, button.ScreenCenter());
    // Press, cancel and tap all wait for the same frame and must be handled in order. Were the
    // cancel taken for a release, the count would be 2.
    driver.Tap(button.ScreenCenter());
    app.RunFrame(0.02f);
    EXPECT_EQ(clicks, 1) << "the cancelled press is no click; the tap after it is";
}

// A single PressKey is enough for the release to be seen in the next frame, and the frame after
// that must have forgotten it.
TEST_F(PointerTest, BackKeyIsSeenForOneFrame) {
    driver.PressKey(Key::Escape);
    app.RunFrame(0.02f);
    EXPECT_TRUE(Input::KeyReleasedThisFrame(Key::Escape));
    app.RunFrame(0.02f);
    EXPECT_FALSE(Input::KeyReleasedThisFrame(Key::Escape));
}

} // namespace

namespace {

TEST_F(PointerTest, TheFrameFilterSeesEachFramesEventsAndMayReplaceThem) {
    std::vector<std::pair<std::uint64_t, std::size_t>> seen; // frame, events queued for it
    app.Events().SetFrameFilter([&](std::vector<InputEvent>& queued) {
        // Noted before the queue is changed, so the sizes are those of the driver's own events: 1
        // for the press, 1 for the release, then 0.
        seen.emplace_back(Time::FrameCount(), queued.size());
        // A replay's way: what was queued is dropped, a press on the surface goes instead.
        if (Time::FrameCount() % 2 == 0) {
            queued.clear();
            queued.push_back(
                {InputEvent::Type::PointerDown, 0, InputDriver::ToScreen({1.0f, 0.05f, 2.0f}), Key::Other});
            queued.push_back(
                {InputEvent::Type::PointerUp, 0, InputDriver::ToScreen({1.0f, 0.05f, 2.0f}), Key::Other});
        }
    });
    // The filter runs after the frame count has advanced, so the next frame is the first it sees.
    const std::uint64_t first = Time::FrameCount() + 1;
    driver.PressWorld({-3.0f, 0.05f, -3.0f});
    app.RunFrame(0.02f);
    driver.ReleaseWorld({-3.0f, 0.05f, -3.0f});
    app.RunFrame(0.02f);
    app.RunFrame(0.02f);
    // The filter holds references to this test's locals while the application outlives them, so it
    // is removed before any assertion can leave the test early.
    app.Events().SetFrameFilter({});
    driver.PressWorld({-3.0f, 0.05f, -3.0f});
    app.RunFrame(0.02f);

    ASSERT_EQ(seen.size(), 3u) << "once a frame while it is set, also when nothing is queued";
    EXPECT_EQ(seen[0], std::make_pair(first, std::size_t(1)));
    EXPECT_EQ(seen[1].second, 1u);
    EXPECT_EQ(seen[2].second, 0u);
    // The replaced frames' presses landed where the filter put them; the live ones where the driver did.
    ASSERT_FALSE(surface->points.empty());
    int replaced = 0;
    for (const Vector3& point : surface->points)
        replaced += std::abs(point.x - 1.0f) < 0.01f ? 1 : 0;
    // Of three frames in a row at least one has an even number, and it adds a down and an up at x
    // = 1. The exact total depends on whether the first is even, hence a lower bound.
    EXPECT_GE(replaced, 2);
    EXPECT_NEAR(surface->points.back().x, -3.0f, 0.01f) << "without a filter, input passes again";
}

} // namespace
