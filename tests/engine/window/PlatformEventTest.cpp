// The platform's events reach the game in a window: mouse and touch press buttons, escape is the back key,
// focus, minimising and the close button are delivered, the layout follows the window's size, and a
// machine without a display gets a clear failure.

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/WindowFixture.h"

#include <SDL.h>

using namespace Engine;
using namespace Tests;

namespace {

/// Records the application notifications and the back key as the game sees them.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    static inline std::vector<std::string> seen;
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus ? "focus" : "focus lost"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "paused" : "resumed"); }
    void Update() override {
        if (Input::KeyReleasedThisFrame(Key::Escape))
            seen.push_back("back");
    }
};

void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST_F(WindowFixture, MouseAndTouchPressButtonsAndSynthesisedMouseIsIgnored) {
    int clicks = 0;
    SKIP_WITHOUT_WINDOW(Play(
        [&](Scene& scene) {
            AddCamera(scene);
            auto& button = scene.CreateGameObject("Play").AddComponent<Button>();
            button.SetLabel("Play");
            button.SetSize({200.0f, 100.0f});
            button.SetAnchor({0.5f, 0.5f});
            button.OnClick.Add(Handler<>([&] { ++clicks; }));
            scene.CreateGameObject("Script").AddComponent<FrameScript>().onFrame = [](int frame) {
                if (frame == 2) {
                    PushMouse(SDL_MOUSEBUTTONDOWN, width / 2, height / 2);
                    PushMouse(SDL_MOUSEBUTTONUP, width / 2, height / 2);
                } else if (frame == 4) {
                    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
                    // What SDL would add for the same finger: must not press a second time.
                    PushMouse(SDL_MOUSEBUTTONDOWN, width / 2, height / 2, SDL_TOUCH_MOUSEID);
                    PushFinger(SDL_FINGERUP, 0.5f, 0.5f);
                    PushMouse(SDL_MOUSEBUTTONUP, width / 2, height / 2, SDL_TOUCH_MOUSEID);
                } else if (frame == 6) {
                    // Pressed on the button, released off it: no click.
                    PushMouse(SDL_MOUSEBUTTONDOWN, width / 2, height / 2);
                    PushMouse(SDL_MOUSEBUTTONUP, 5, 5);
                }
            };
        },
        10));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowFixture, FocusPauseBackKeyAndCloseReachTheGame) {
    Recorder::seen.clear();
    SKIP_WITHOUT_WINDOW(Play(
        [](Scene& scene) {
            AddCamera(scene);
            auto& object = scene.CreateGameObject("Script");
            object.AddComponent<Recorder>();
            object.AddComponent<FrameScript>().onFrame = [](int frame) {
                if (frame == 2) {
                    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                } else if (frame == 3) {
                    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                    PushKey(SDL_KEYUP, SDLK_ESCAPE);
                } else if (frame == 5) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
            };
        },
        60));
    // The window's own show and focus events at start may come first; the tail is what the test sent.
    ASSERT_GE(Recorder::seen.size(), 5u);
    const std::vector<std::string> tail(Recorder::seen.end() - 5, Recorder::seen.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"focus lost", "paused", "resumed", "focus", "back"}));
    EXPECT_EQ(result.framesRun, 5) << "the close button ends the run";
}

TEST_F(WindowFixture, TheLayoutFollowsTheWindowSize) {
    Vector3 anchoredAt{0.0f};
    SKIP_WITHOUT_WINDOW(Play(
        [&](Scene& scene) {
            AddCamera(scene);
            auto& text = scene.CreateGameObject("Corner").AddComponent<Text>();
            text.SetText("Best");
            text.SetAnchor({1.0f, 1.0f}, {-50.0f, -20.0f});
            scene.CreateGameObject("Script").AddComponent<FrameScript>().onFrame = [&, t = &text](int frame) {
                if (frame == 2)
                    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 360, 400);
                anchoredAt = t->GetTransform().Position();
            };
        },
        12));
    if (Screen::Width() != 360)
        GTEST_SKIP() << "this display did not resize the window";
    EXPECT_EQ(Screen::Height(), 400);
    EXPECT_EQ(image.width, 360);
    EXPECT_EQ(image.height, 400);
    // Scale min(360/540, 400/960) = 5/12: the corner anchor sits at (360 - 50*5/12, 400 - 20*5/12).
    EXPECT_NEAR(anchoredAt.x, 360.0f - 50.0f * 5.0f / 12.0f, 0.01f);
    EXPECT_NEAR(anchoredAt.y, 400.0f - 20.0f * 5.0f / 12.0f, 0.01f);
}

TEST(NoDisplay, RunWindowedReportsItInsteadOfFailingLater) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    ::setenv("DISPLAY", ":4999", 1); // no server there
    ::unsetenv("WAYLAND_DISPLAY");
    // SDL would fall back to drawing off screen, where nobody sees the game: that counts as no display.
    ::unsetenv("SDL_VIDEODRIVER");
    Application app;
    const WindowResult result = RunWindowed(app, {});
    if (wayland)
        ::setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    if (display)
        ::setenv("DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    EXPECT_EQ(result.status, WindowStatus::NoDisplay);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(result.framesRun, 0);
}

} // namespace
