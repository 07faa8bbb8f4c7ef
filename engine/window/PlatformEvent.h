#pragma once
// PlatformEvent: what a platform's event translator (SDL's on the desktop, the browser's on the web) hands
// the application: pointer and key input for its event system, focus and pause notifications, a size
// change and the quit request.

#include "engine/input/Input.h"

namespace Engine {

struct PlatformEvent {
    enum class Kind { Input, Focus, Pause, Resize, Quit };
    Kind kind = Kind::Input;
    InputEvent input;  ///< Kind::Input
    bool flag = false; ///< Focus: has focus; Pause: paused

    /// A pointer's press, move, release or cancel at `position` (the drawable's pixels, top left origin).
    static PlatformEvent Pointer(InputEvent::Type type, int id, const Vector2& position) {
        PlatformEvent e;
        e.input.type = type;
        e.input.pointerId = id;
        e.input.position = position;
        return e;
    }
};

} // namespace Engine
