/*
 * Turns each SDL event into a list of at most one PlatformEvent; an empty list means the event was
 * ignored. Pointer positions go through FromWindow or FromTouch, which scale to drawable pixels
 * and flip y, and then through Shown, which maps them to the kept screen if there is one. The
 * sizes must therefore be set before pointer events are translated. Button, finger and pause state
 * lasts between calls, so one instance has to see the events in order.
 */
#include "engine/window/SdlEventTranslator.h"

#include "engine/app/ScreenFit.h"

#include <algorithm>

namespace Engine {

namespace {

// Leaves key untouched and returns false for unmapped keys, which Translate then drops.
bool ToKey(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        key = Key::Escape;
        return true;
    case SDLK_SPACE:
        key = Key::Space;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        key = Key::Enter;
        return true;
    default:
        return false;
    }
}

} // namespace

// Sizes are raised to at least 1 because FromWindow divides by the window's size.
void SdlEventTranslator::SetSizes(int ww, int wh, int dw, int dh) {
    windowWidth = std::max(1, ww);
    windowHeight = std::max(1, wh);
    drawableWidth = std::max(1, dw);
    drawableHeight = std::max(1, dh);
}

// A zero or negative value in either dimension turns the mapping in Shown off.
void SdlEventTranslator::SetShownScreen(int width, int height) {
    shownWidth = std::max(0, width);
    shownHeight = std::max(0, height);
}

Vector2 SdlEventTranslator::Shown(const Vector2& drawable) const {
    if (shownWidth == 0 || shownHeight == 0)
        return drawable;
    return ScreenFit::Of(shownWidth, shownHeight, drawableWidth, drawableHeight).ToScreen(drawable);
}

// With a 400 x 800 window and an 800 x 1600 drawable both scales are 2, so a click at (100, 200)
// becomes (200, 1600 - 400) = (200, 1200).
Vector2 SdlEventTranslator::FromWindow(int x, int y) const {
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    return Shown(
        {static_cast<float>(x) * sx, static_cast<float>(drawableHeight) - static_cast<float>(y) * sy});
}

// SDL gives touches as fractions of the window from its top left, so y = 0.25 on a drawable 1600
// high becomes 0.75 * 1600 = 1200.
Vector2 SdlEventTranslator::FromTouch(float x, float y) const {
    return Shown({x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)});
}

// Reports only changes: a window that is both hidden and minimised pauses the application once.
void SdlEventTranslator::Pause(bool value, std::vector<PlatformEvent>& out) {
    if (paused == value)
        return;
    paused = value;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Pause;
    e.flag = value;
    out.push_back(e);
}

std::vector<PlatformEvent> SdlEventTranslator::Translate(const SDL_Event& event) {
    std::vector<PlatformEvent> out;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Also drops the release of a press that was ignored below, since mouseDown stayed false
        // for it.
        if (down == mouseDown)
            break;
        // A finger already holding the primary pointer keeps it; the mouse then waits its turn.
        if (down && fingers.FingerHoldsPrimary())
            break;
        // Press reads this too, so a finger landing while the button is held skips id 0.
        mouseDown = down;
        out.push_back(
            PlatformEvent::Pointer(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, 0,
                                   FromWindow(event.button.x, event.button.y)));
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown)
            break;
        out.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerMove, 0,
                                             FromWindow(event.motion.x, event.motion.y)));
        break;
    case SDL_FINGERDOWN:
        // Press would return the same id for a finger already down, and the application would get
        // a second PointerDown.
        if (fingers.Find(event.tfinger.fingerId))
            break;
        out.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerDown,
                                             fingers.Press(event.tfinger.fingerId, mouseDown),
                                             FromTouch(event.tfinger.x, event.tfinger.y)));
        break;
    case SDL_FINGERMOTION:
        if (const auto id = fingers.Find(event.tfinger.fingerId))
            out.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerMove, *id,
                                                 FromTouch(event.tfinger.x, event.tfinger.y)));
        break;
    case SDL_FINGERUP:
        // Release hands back the id while freeing it, so the next finger down can reuse it; an
        // unknown finger yields no event.
        if (const auto id = fingers.Release(event.tfinger.fingerId))
            out.push_back(PlatformEvent::Pointer(InputEvent::Type::PointerUp, *id,
                                                 FromTouch(event.tfinger.x, event.tfinger.y)));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = Key::Other;
        // Held keys repeat only as KEYDOWN, so one press gives one KeyDown and one KeyUp.
        if ((event.type == SDL_KEYDOWN && event.key.repeat) || !ToKey(event.key.keysym.sym, key))
            break;
        PlatformEvent e;
        e.input.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.input.key = key;
        out.push_back(e);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            PlatformEvent e;
            e.kind = PlatformEvent::Kind::Focus;
            e.flag = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            out.push_back(e);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Pause(true, out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Pause(false, out);
            break;
        // The event carries no size: Window::PumpEvents reads the new one and calls SetSizes
        // before it polls the next event, so later positions use it.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            PlatformEvent e;
            e.kind = PlatformEvent::Kind::Resize;
            out.push_back(e);
            break;
        }
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        Pause(true, out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Pause(false, out);
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: {
        PlatformEvent e;
        e.kind = PlatformEvent::Kind::Quit;
        out.push_back(e);
        break;
    }
    default:
        break;
    }
    return out;
}

} // namespace Engine
