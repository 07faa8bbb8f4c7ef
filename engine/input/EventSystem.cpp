/*
 * Turns a frame's queued input events into button presses and pointer handler calls. ProcessFrame
 * lets the filter edit the queue, then applies each event to Input and dispatches it, so a handler
 * runs after Input has taken its event. A press picks its receivers once, through Raycast and a
 * climb to the nearest object with a handler; later moves and the release go to those remembered
 * receivers, whatever lies under the pointer by then. That memory is one PointerState per pointer
 * id, kept between frames.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace Engine {

namespace {

// Climbs from the hit object through its parents to the first with an active, enabled Handler, so
// a hit on a bare child collider reaches a handler on its parent. Null if the chain has none.
template <class Handler> GameObject* FindHandlerObject(GameObject* hit) {
    for (GameObject* object = hit; object;) {
        for (const auto& component : object->Components())
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled())
                return object;
        Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler, class Call> void Send(GameObject* target, Call call) {
    if (!target || !target->IsAlive())
        return;
    // Snapshot: a handler may add or remove components. Kept on the stack, so that a drag costs no heap
    // allocation per event; only an object with more handlers than that spills over.
    constexpr std::size_t inlineCount = 8;
    Handler* handlers[inlineCount];
    std::vector<Handler*> spilled;
    std::size_t count = 0;
    for (const auto& component : target->Components())
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && component->IsActiveAndEnabled()) {
            if (count < inlineCount)
                handlers[count] = handler;
            else
                spilled.push_back(handler);
            ++count;
        }
    // With 10 handlers, indices 0 to 7 come from the array, and 8 and 9 from spilled[0] and
    // spilled[1].
    for (std::size_t i = 0; i < count; ++i)
        call(i < inlineCount ? *handlers[i] : *spilled[i - inlineCount]);
}

} // namespace

RaycastResult EventSystem::Raycast(const Vector2& screen, Button** buttonHit) const {
    RaycastResult result;
    if (buttonHit)
        *buttonHit = nullptr;
    const auto& widgets = Widget::All();
    // Backwards, so that where widgets overlap, the one later in the list wins.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        Widget* widget = *it;
        if (!widget->RaycastTarget() || !widget->Contains(screen))
            continue;
        result.gameObject = &widget->GetGameObject();
        // For a widget this is the screen point with z 0, not a place in the world.
        result.worldPosition = Vector3(screen, 0.0f);
        if (buttonHit)
            *buttonHit = dynamic_cast<Button*>(widget);
        return result;
    }
    Camera* camera = Camera::Main();
    Scene* scene = Scene::Current();
    if (!camera || !scene)
        return result;
    const Ray ray = camera->ScreenPointToRay(screen);
    RaycastHit hit;
    if (scene->Physics().Raycast(ray, camera->FarClip(), worldMask, hit) && hit.collider) {
        result.gameObject = &hit.collider->GetGameObject();
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
    }
    return result;
}

void EventSystem::ProcessFrame() {
    Input::BeginFrame();
    if (frameFilter)
        frameFilter(queue);
    // By index, copying each event: a handler may queue more (they are applied in this frame too) and the
    // vector may grow under it. Clearing keeps the capacity, so steady frames allocate nothing.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const InputEvent event = queue[i];
        Input::Apply(event);
        Dispatch(event);
    }
    queue.clear();
}

// The platform handler, the frame filter and the layer mask stay set.
void EventSystem::Reset() {
    queue.clear();
    pointers.clear();
    Input::Reset();
}

void EventSystem::Dispatch(const InputEvent& event) {
    if (event.type == InputEvent::Type::Focus || event.type == InputEvent::Type::Pause) {
        if (platformHandler)
            platformHandler(event);
        return;
    }
    if (!event.IsPointer())
        return;
    // Creates the entry the first time an id is seen. It outlives the release, and std::map keeps
    // the reference valid when other ids are added.
    PointerState& pointer = pointers[event.pointerId];
    Button* button = nullptr;
    PointerEventData& data = pointer.data;
    const bool cancel = event.type == InputEvent::Type::PointerCancel;
    data.pointerId = event.pointerId;
    // A cancelled touch may report any place (browsers often send where the system gesture went): it ends
    // where the pointer was last seen.
    if (!cancel)
        data.position = event.position;
    data.cancelled = cancel;

    switch (event.type) {
    case InputEvent::Type::PointerDown: {
        data.pointerCurrentRaycast = Raycast(event.position, &button);
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        data.pressPosition = event.position;
        pointer.down = true;
        // Cleared first, because the early returns below would otherwise leave targets from an
        // earlier press in place.
        pointer.pressTarget = nullptr;
        pointer.dragTarget = nullptr;
        pointer.upTarget = nullptr;
        pointer.pressedButton = button;
        if (button) {
            button->SetPressed(true);
            return;
        }
        GameObject* hit = data.pointerCurrentRaycast.gameObject;
        if (!hit || hit->GetComponent<Widget>())
            return; // an overlay picture took the pointer
        // Three separate searches: the object that takes the press may differ from the one that
        // takes the drag or the release.
        pointer.pressTarget = FindHandlerObject<IPointerDownHandler>(hit);
        pointer.dragTarget = FindHandlerObject<IDragHandler>(hit);
        pointer.upTarget = FindHandlerObject<IPointerUpHandler>(hit);
        Send<IPointerDownHandler>(pointer.pressTarget.Get(),
                                  [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        break;
    }
    case InputEvent::Type::PointerMove:
        // Moves matter only to a press in the world: hovering pointers, held buttons and presses
        // without a drag target stop here.
        if (!pointer.down || pointer.pressedButton || !pointer.dragTarget)
            return;
        data.pointerCurrentRaycast = Raycast(event.position, nullptr);
        Send<IDragHandler>(pointer.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
        break;
    case InputEvent::Type::PointerUp:
    case InputEvent::Type::PointerCancel: {
        if (!pointer.down)
            return;
        pointer.down = false;
        if (Button* pressed = pointer.pressedButton.Get()) {
            // The button is let go before Click runs, so the click finds this press already over.
            // Sliding off before the release gives no click.
            pressed->SetPressed(false);
            pointer.pressedButton = nullptr;
            if (!cancel && pressed->Contains(event.position))
                pressed->Click();
            return;
        }
        data.pointerCurrentRaycast = Raycast(data.position, nullptr);
        // Taken out before the targets are cleared, which happens before the call, so OnPointerUp
        // runs with the press already forgotten.
        GameObject* target = pointer.upTarget.Get();
        pointer.pressTarget = nullptr;
        pointer.dragTarget = nullptr;
        pointer.upTarget = nullptr;
        Send<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        break;
    }
    default:
        break;
    }
}

} // namespace Engine
