#pragma once
// EventSystem: turns the frame's raw pointer events into calls on the objects under the pointer.
//
// At the start of each frame (before Update) the queued events are applied in order:
// - pointer down: overlay widgets take the pointer first (the topmost raycast-target widget under it; a
//   button is pressed). Otherwise a ray from the main camera through the point is tested against the
//   colliders on the layers in WorldRaycastMask(); the object hit, or its nearest ancestor with a handler,
//   gets OnPointerDown. The pointer remembers its press and drag targets.
// - pointer move while down: OnDrag on the drag target, with the ray at the new position.
// - pointer up: OnPointerUp on the press target; a pressed button under the pointer is clicked.
// - pointer cancel (the platform took the pointer away): OnPointerUp on the press target with `cancelled`
//   set, at the last position the pointer had; a pressed button is let go without a click.
// Every pointer id is tracked on its own; all of them reach the same handlers.
// - focus and pause: handed to the platform handler (the application broadcasts them to the components),
//   in their place among the frame's events; a new screen size only passes through, for a recorder.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Engine {

class EventSystem {
public:
    /// Queues a raw event; it takes effect at the start of the next frame.
    void Push(const InputEvent& event) { queue.push_back(event); }
    void PushPointerDown(int pointerId, const Vector2& screen) {
        Push({InputEvent::Type::PointerDown, pointerId, screen, Key::Other});
    }
    void PushPointerMove(int pointerId, const Vector2& screen) {
        Push({InputEvent::Type::PointerMove, pointerId, screen, Key::Other});
    }
    void PushPointerUp(int pointerId, const Vector2& screen) {
        Push({InputEvent::Type::PointerUp, pointerId, screen, Key::Other});
    }
    void PushPointerCancel(int pointerId, const Vector2& screen) {
        Push({InputEvent::Type::PointerCancel, pointerId, screen, Key::Other});
    }
    void PushKey(Key key, bool down) {
        Push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, Vector2(0.0f), key});
    }

    /// Receives the frame's focus and pause events, in order, during ProcessFrame. Empty: they are dropped.
    using PlatformHandler = std::function<void(const InputEvent& event)>;
    void SetPlatformHandler(PlatformHandler handler) { platformHandler = std::move(handler); }

    /// Layers the world ray is tested against (bit n = layer n).
    int WorldRaycastMask() const { return worldMask; }
    void SetWorldRaycastMask(int mask) { worldMask = mask; }

    /// Sees the events queued for a frame before any is applied, once per ProcessFrame (also when none are
    /// queued), and may change the list: a recorder reads it, a replay replaces it with the recorded one.
    /// Events queued by handlers during the dispatch do not pass through it. Empty: none.
    using FrameFilter = std::function<void(std::vector<InputEvent>& queued)>;
    void SetFrameFilter(FrameFilter filter) { frameFilter = std::move(filter); }

    /// Takes the events queued so far out of the queue (a replay's controls read the live input this way
    /// before the replay's own events replace it).
    std::vector<InputEvent> TakeQueued() { return std::exchange(queue, {}); }

    /// Applies and dispatches everything queued. Called by the frame loop.
    void ProcessFrame();
    void Reset();

    /// The ray test the dispatch uses: the topmost widget, else the world.
    RaycastResult Raycast(const Vector2& screen, Button** buttonHit) const;

private:
    struct PointerState {
        Ref<GameObject> pressTarget;
        Ref<GameObject> dragTarget;
        Ref<GameObject> upTarget;
        Ref<Button> pressedButton;
        PointerEventData data;
        bool down = false;
    };
    void Dispatch(const InputEvent& event);

    std::vector<InputEvent> queue;
    FrameFilter frameFilter;
    PlatformHandler platformHandler;
    std::map<int, PointerState> pointers;
    int worldMask = ~0;
};

} // namespace Engine
