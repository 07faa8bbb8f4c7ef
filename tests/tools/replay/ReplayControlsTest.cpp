// The viewer's controls of a replay: taps on the buttons and the keys, read from the live input before
// the replay's own replaces it, and what the badge says of them.

#include "tools/replay/ReplayControls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Control = Tools::Replay::ReplayControls::Control;
using Engine::InputEvent;
using Type = InputEvent::Type;

// Four buttons side by side, 100 px wide, at x 0-100, 100-200, ...
bool Hit(Control control, const Engine::Vector2& point) {
    // The enumerator's value is its slot in the row, so the x values in the cases depend on the
    // order of Control: 50 falls on Pause, 150 on the speed, 250 on Skip and 350 on Leave.
    const float left = 100.0f * static_cast<float>(static_cast<int>(control));
    // The right edge is excluded, so x = 100 belongs to the second button alone and no point hits
    // two.
    return point.x >= left && point.x < left + 100.0f && point.y >= 0.0f && point.y < 50.0f;
}

// The height is fixed at 20, inside the strip that Hit accepts, so x alone picks the button.
InputEvent Down(float x, int pointer = 0) {
    return {Type::PointerDown, pointer, Engine::Vector2(x, 20.0f), Engine::Key::Other, false};
}
InputEvent Up(float x, int pointer = 0) {
    return {Type::PointerUp, pointer, Engine::Vector2(x, 20.0f), Engine::Key::Other, false};
}
// The position (0, 0) lies on the first button, yet the Enter case expects no pause: a key has to
// work by its code and not by where its event is.
InputEvent KeyUp(Engine::Key key) {
    return {Type::KeyUp, 0, Engine::Vector2(0.0f), key, false};
}

TEST(ReplayControlsTest, TapsAndKeysWorkTheControlsAndTheBadgeSaysTheSpeed) {
    struct Case {
        const char* name;
        // Each inner list is one call of TakeLiveInput. A press may come in one call and its
        // release in the next, so the controls have to remember the press between calls.
        std::vector<std::vector<InputEvent>> frames;
        bool paused;
        // This is 0 while paused, and otherwise goes 1, 2, 4 and back to 1 with each speed tap.
        // Choosing a speed also ends a pause: Space then Enter gives 2, not 0.
        int framesPerShown;
        bool leave;
        bool skip;
        std::string badge;
    };
    // A tap counts when the same pointer goes down and up on the same button. Down(50, 0) with
    // Up(50, 1) leaves Pause alone, since the release belongs to another pointer.
    const Case cases[] = {
        {"nothing", {}, false, 1, false, false, "REPLAY"},
        {"a tap on Pause", {{Down(50), Up(60)}}, true, 0, false, false, "REPLAY paused"},
        {"Pause tapped again goes on",
         {{Down(50), Up(60)}, {Down(50)}, {Up(50)}},
         false,
         1,
         false,
         false,
         "REPLAY"},
        {"Space pauses", {{KeyUp(Engine::Key::Space)}}, true, 0, false, false, "REPLAY paused"},
        {"one speed tap", {{Down(150), Up(150)}}, false, 2, false, false, "REPLAY \u00d72"},
        {"two speed taps",
         {{Down(150), Up(150), Down(150), Up(150)}},
         false,
         4,
         false,
         false,
         "REPLAY \u00d74"},
        {"three come back to 1",
         {{Down(150), Up(150), Down(150), Up(150)}, {Down(150), Up(150)}},
         false,
         1,
         false,
         false,
         "REPLAY"},
        {"Enter is the next speed", {{KeyUp(Engine::Key::Enter)}}, false, 2, false, false, "REPLAY \u00d72"},
        {"a speed while paused goes on at it",
         {{KeyUp(Engine::Key::Space), KeyUp(Engine::Key::Enter)}},
         false,
         2,
         false,
         false,
         "REPLAY \u00d72"},
        {"Skip", {{Down(250), Up(250)}}, false, 1, false, true, "REPLAY"},
        {"Leave", {{Down(350), Up(350)}}, false, 1, true, false, "REPLAY"},
        {"the back key leaves", {{KeyUp(Engine::Key::Escape)}}, false, 1, true, false, "REPLAY"},
        {"a press slid off its button does nothing", {{Down(50), Up(150)}}, false, 1, false, false, "REPLAY"},
        {"a tap beside the buttons does nothing",
         {{Down(50, 0)}, {Up(50, 1)}},
         false,
         1,
         false,
         false,
         "REPLAY"},
        {"a drag from the board onto a button does nothing",
         {{InputEvent{Type::PointerDown, 0, Engine::Vector2(50.0f, 400.0f), Engine::Key::Other, false}},
          {Up(350)}},
         false,
         1,
         false,
         false,
         "REPLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh controls for each case, so no pause, speed or held press carries over from the one
        // before.
        Tools::Replay::ReplayControls controls;
        for (const auto& frame : c.frames)
            controls.TakeLiveInput(frame, Hit);
        EXPECT_EQ(controls.Paused(), c.paused);
        EXPECT_EQ(controls.FramesPerShownFrame(), c.framesPerShown);
        EXPECT_EQ(controls.LeaveAsked(), c.leave);
        // TakeSkip clears the request as it returns it, so the first call has to be the one
        // compared with the case.
        EXPECT_EQ(controls.TakeSkip(), c.skip);
        EXPECT_FALSE(controls.TakeSkip()) << "a skip is taken once";
        EXPECT_EQ(controls.BadgeText(), c.badge);
    }
}

} // namespace
