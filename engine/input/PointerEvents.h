#pragma once
// Pointer events: what the event system hands the object under the pointer. A component receives them by
// implementing the handler interfaces; the event system finds the handler on the object the pointer's ray
// hit, or on its nearest ancestor that has one.

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

struct RaycastResult {
    GameObject* gameObject = nullptr; ///< what the ray hit (nullptr: nothing)
    Vector3 worldPosition{0.0f};      ///< where the ray hit it (zero when nothing was hit)
    Vector3 worldNormal{0.0f};
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f}; ///< screen pixels, (0, 0) bottom left
    Vector2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast; ///< the ray at this event's position
    RaycastResult pointerPressRaycast;   ///< the ray at the press
    /// On OnPointerUp: the platform cancelled the pointer rather than the player lifting it (a system gesture
    /// or a call took the touch). Nothing the release would do should happen.
    bool cancelled = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace Engine
