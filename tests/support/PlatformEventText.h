/*
 * Turns one event into a short text in two stages: the other kinds return from the first switch,
 * while an input event goes on to the second, which writes a key or a pointer action.
 */
#pragma once
// One line per platform event ("down 0 100,900", "focus lost", "key up escape"), for tests that compare what
// a translator made of a sequence of events.

#include "engine/window/PlatformEvent.h"

#include <string>

namespace Tests {

inline std::string DescribePlatformEvent(const Engine::PlatformEvent& e) {
    using Engine::InputEvent;
    using Engine::Key;
    using Engine::PlatformEvent;
    switch (e.kind) {
    case PlatformEvent::Kind::Focus:
        return e.flag ? "focus" : "focus lost";
    case PlatformEvent::Kind::Pause:
        return e.flag ? "paused" : "resumed";
    case PlatformEvent::Kind::Resize:
        // No size is written, so all resizes read the same.
        return "resize";
    case PlatformEvent::Kind::Quit:
        return "quit";
    case PlatformEvent::Kind::Input:
        break;
    }
    const InputEvent& in = e.input;
    switch (in.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
        // Keys other than Escape and Space all read as "enter".
        return std::string(in.type == InputEvent::Type::KeyDown ? "key down " : "key up ") +
               (in.key == Key::Escape  ? "escape"
                : in.key == Key::Space ? "space"
                                       : "enter");
    // Types not named here read as "cancel".
    default: {
        const char* name = in.type == InputEvent::Type::PointerDown   ? "down"
                           : in.type == InputEvent::Type::PointerUp   ? "up"
                           : in.type == InputEvent::Type::PointerMove ? "move"
                                                                      : "cancel";
        // The casts drop the fraction, so pointer 0 going down at 100.7, 900.2 gives "down 0
        // 100,900".
        return std::string(name) + " " + std::to_string(in.pointerId) + " " +
               std::to_string(static_cast<int>(in.position.x)) + "," +
               std::to_string(static_cast<int>(in.position.y));
    }
    }
}

} // namespace Tests
