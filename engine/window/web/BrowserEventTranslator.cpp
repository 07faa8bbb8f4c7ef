#include "engine/window/web/BrowserEventTranslator.h"

namespace Engine {

BrowserTranslation BrowserEventTranslator::Touch(const BrowserTouchEvent& event) {
    using Type = BrowserTouchEvent::Type;
    BrowserTranslation out;
    // No scrolling, zooming or mouse events made up from the touch. A cancel cannot be refused (the browser
    // logs an error for trying): it is let be.
    out.consumed = event.type != Type::Cancel;
    if (sideways) // fingers down since before the turn, already cancelled: the notice covers the game
        return out;
    for (const BrowserTouchPoint& touch : event.touches) {
        if (!touch.changed)
            continue;
        const Vector2 position = FromClient(touch.clientX, touch.clientY);
        switch (event.type) {
        case Type::Start:
            if (!fingers.Find(touch.identifier))
                out.events.push_back(PlatformEvent::Pointer(
                    InputEvent::Type::PointerDown, fingers.Press(touch.identifier, mouseDown), position));
            break;
        case Type::Move:
            if (const auto id = fingers.Find(touch.identifier))
                out.events.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerMove, *id, position));
            break;
        case Type::End:
            if (const auto id = fingers.Release(touch.identifier))
                out.events.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerUp, *id, position));
            break;
        case Type::Cancel: // by the system (notifications, an edge swipe, a call): gone, but never a release
            if (const auto id = fingers.Release(touch.identifier))
                out.events.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerCancel, *id, position));
            break;
        }
    }
    // The end of a touch is a gesture the browser lets start sound (the start is not).
    out.playerActed = event.type == Type::End;
    return out;
}

BrowserTranslation BrowserEventTranslator::Mouse(const BrowserMouseEvent& event) {
    BrowserTranslation out;
    const Vector2 position = FromClient(event.clientX, event.clientY);
    switch (event.type) {
    case BrowserMouseEvent::Type::Down:
        if (event.button != 0)
            return out;
        out.playerActed = true;
        out.consumed = true;
        // A finger already holding the primary pointer keeps it; the mouse waits its turn.
        if (sideways || mouseDown || fingers.FingerHoldsPrimary())
            return out;
        mouseDown = true;
        out.events.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerDown, 0, position));
        return out;
    case BrowserMouseEvent::Type::Move:
        if (!mouseDown)
            return out;
        out.consumed = true;
        out.events.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerMove, 0, position));
        return out;
    case BrowserMouseEvent::Type::Up:
        if (event.button != 0 || !mouseDown)
            return out;
        mouseDown = false;
        out.consumed = true;
        out.events.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerUp, 0, position));
        return out;
    }
    return out;
}

BrowserTranslation BrowserEventTranslator::Key(const BrowserKeyEvent& event) {
    BrowserTranslation out;
    out.playerActed = true;
    Engine::Key key = Key::Other;
    if (event.key == "Escape" || event.key == "GoBack" || event.key == "BrowserBack")
        key = Key::Escape;
    else if (event.key == " ")
        key = Key::Space;
    else if (event.key == "Enter")
        key = Key::Enter;
    if (key == Key::Other)
        return out; // the browser's own keys keep working
    out.consumed = true;
    if (event.down && event.repeat)
        return out;
    PlatformEvent e;
    e.input.type = event.down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.input.key = key;
    out.events.push_back(e);
    return out;
}

std::vector<PlatformEvent> BrowserEventTranslator::Visibility(bool nowHidden) {
    if (nowHidden == hidden)
        return {};
    hidden = nowHidden;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Focus;
    e.flag = !nowHidden;
    return {e};
}

std::vector<PlatformEvent> BrowserEventTranslator::SetSideways(bool value) {
    std::vector<PlatformEvent> out;
    if (value == sideways)
        return out;
    sideways = value;
    // The game cannot be seen under the notice: an aim in progress is dropped, never fired.
    if (sideways)
        for (const int id : fingers.ReleaseAll())
            out.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerCancel, id, Vector2(0.0f)));
    return out;
}

} // namespace Engine
