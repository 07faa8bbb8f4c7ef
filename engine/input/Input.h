#pragma once
// Input: the state of the primary pointer (mouse or first finger) and of keys for the current frame, as the
// event system read it from the platform at the start of the frame.

#include "engine/core/Math.h"

#include <vector>

namespace Engine {

enum class Key { Escape, Space, Enter, Other };

/// One thing the platform reported for a frame. Besides the pointer and the keys, the platform's focus and
/// pause notifications and the screen's new size go through the same queue, so that a recorder sees
/// everything that can change the course of a game and a replay can play it again in its frame.
struct InputEvent {
    /// PointerCancel: the platform took the pointer away (a system gesture, a call): it ends like a release
    /// that nobody meant, so it clicks nothing and handlers see `cancelled`.
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        PointerCancel,
        Focus,
        Pause,
        Resize
    };
    Type type = Type::PointerDown;
    int pointerId = 0;      ///< 0 is the primary pointer
    Vector2 position{0.0f}; ///< pointer: screen pixels; Resize: the new width and height in pixels
    Key key = Key::Other;
    bool flag = false; ///< Focus: the application has the focus; Pause: it is paused

    static InputEvent FocusChanged(bool hasFocus) {
        return {Type::Focus, 0, Vector2(0.0f), Key::Other, hasFocus};
    }
    static InputEvent PauseChanged(bool paused) {
        return {Type::Pause, 0, Vector2(0.0f), Key::Other, paused};
    }
    static InputEvent ScreenResized(int width, int height) {
        return {Type::Resize, 0, Vector2(static_cast<float>(width), static_cast<float>(height)), Key::Other,
                false};
    }
    bool IsPointer() const {
        return type == Type::PointerDown || type == Type::PointerMove || type == Type::PointerUp ||
               type == Type::PointerCancel;
    }
    bool IsKey() const { return type == Type::KeyDown || type == Type::KeyUp; }
};

class Input {
public:
    /// The primary pointer went down during this frame.
    static bool PointerPressedThisFrame() { return pressedThisFrame; }
    /// The primary pointer is down (it was not released during this frame).
    static bool PointerHeld() { return held; }
    /// The primary pointer went up during this frame.
    static bool PointerReleasedThisFrame() { return releasedThisFrame; }
    /// Where the primary pointer is (or was last), in screen pixels.
    static Vector2 PointerPosition() { return position; }
    /// Number of pointers down now.
    static int PointerCount();
    static bool KeyReleasedThisFrame(Key key);
    static bool KeyHeld(Key key);

    /// Used by the event system: applies one frame's raw events to the state.
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    static void Reset();

private:
    static inline bool pressedThisFrame = false;
    static inline bool held = false;
    static inline bool releasedThisFrame = false;
    static inline Vector2 position{0.0f};
    static inline std::vector<int> downPointers;
    static inline std::vector<Key> keysReleased;
    static inline std::vector<Key> keysHeld;
};

} // namespace Engine
