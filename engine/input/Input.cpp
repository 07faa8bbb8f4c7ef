/*
 * Folds a frame's platform events into static state that game code polls. BeginFrame has to run
 * before the frame's Apply calls, because it drops the one-frame flags and released keys while
 * held keys and pointers carry over. Pointer 0 alone drives the position and press state; other
 * pointers are only counted.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

int Input::PointerCount() {
    return static_cast<int>(downPointers.size());
}

bool Input::KeyReleasedThisFrame(Key key) {
    // Asked every frame, and nearly every frame releases no key.
    return !keysReleased.empty() &&
           std::find(keysReleased.begin(), keysReleased.end(), key) != keysReleased.end();
}
bool Input::KeyHeld(Key key) {
    return std::find(keysHeld.begin(), keysHeld.end(), key) != keysHeld.end();
}

void Input::BeginFrame() {
    pressedThisFrame = false;
    releasedThisFrame = false;
    keysReleased.clear();
}

void Input::Apply(const InputEvent& event) {
    switch (event.type) {
    case InputEvent::Type::PointerDown:
        // A repeated down for the same id must not count twice in PointerCount.
        if (std::find(downPointers.begin(), downPointers.end(), event.pointerId) == downPointers.end())
            downPointers.push_back(event.pointerId);
        if (event.pointerId == 0) {
            // A down and an up applied in one frame leave both one-frame flags set and `held`
            // false, so a quick tap is still seen.
            pressedThisFrame = true;
            held = true;
            position = event.position;
        }
        break;
    case InputEvent::Type::PointerMove:
        if (event.pointerId == 0)
            position = event.position;
        break;
    case InputEvent::Type::PointerUp:
    case InputEvent::Type::PointerCancel:
        std::erase(downPointers, event.pointerId);
        if (event.pointerId == 0) {
            releasedThisFrame = true;
            held = false;
            position = event.position;
        }
        break;
    case InputEvent::Type::KeyDown:
        if (!KeyHeld(event.key))
            keysHeld.push_back(event.key);
        break;
    case InputEvent::Type::KeyUp:
        std::erase(keysHeld, event.key);
        // The release is recorded whether or not the key was in keysHeld.
        keysReleased.push_back(event.key);
        break;
    default:
        break; // focus, pause and size are not the pointer's or a key's state
    }
}

void Input::Reset() {
    BeginFrame();
    held = false;
    position = Vector2(0.0f);
    downPointers.clear();
    keysHeld.clear();
}

} // namespace Engine
