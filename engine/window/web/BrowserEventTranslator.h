#pragma once
// BrowserEventTranslator: turns the page's touch, mouse, key and visibility events into what the
// application understands, as SdlEventTranslator does for a desktop window. It takes plain copies of the
// browser's events (RunInBrowser fills them from html5.h), so it builds and is tested without a browser.
//
// Every finger is a pointer of its own (PointerIds: the first finger down holds the primary pointer, id 0,
// unless the left mouse button does); a touch the system cancels is a cancelled pointer, never a release.
// Positions are the canvas's drawing-buffer pixels, (0, 0) at the bottom left, y up (CanvasLayout). Escape
// and the browser's back keys are Key::Escape. A hidden page is a focus loss, its return a focus gain. While
// the phone is held sideways (SetSideways) the fingers that were down are cancelled and no touch reaches the
// game. Each call says whether the browser's own handling of the event is refused (no scroll, no zoom, no
// mouse events made up from a touch) and whether the player acted, which lets the page start sound.

#include "engine/window/PlatformEvent.h"
#include "engine/window/PointerIds.h"
#include "engine/window/web/CanvasLayout.h"

#include <string>
#include <vector>

namespace Engine {

struct BrowserTouchPoint {
    long long identifier = 0;
    double clientX = 0.0, clientY = 0.0; ///< CSS pixels from the viewport's top left
    bool changed = true;                 ///< this finger is what the event is about
};

struct BrowserTouchEvent {
    enum class Type { Start, Move, End, Cancel };
    Type type = Type::Start;
    std::vector<BrowserTouchPoint> touches;
};

struct BrowserMouseEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int button = 0; ///< 0 the main button
    double clientX = 0.0, clientY = 0.0;
};

struct BrowserKeyEvent {
    bool down = true;
    std::string key; ///< KeyboardEvent.key: "Escape", " ", "Enter", …
    bool repeat = false;
};

/// What one browser event became.
struct BrowserTranslation {
    std::vector<PlatformEvent> events;
    /// The browser's default action is refused (the listener returns true).
    bool consumed = false;
    /// A touch ending, a click or a key: the browser now lets the page start sound and push history.
    bool playerActed = false;
};

class BrowserEventTranslator {
public:
    /// Where the canvas is now (positions follow it from the next event).
    void SetLayout(const CanvasLayout& value) { layout = value; }
    BrowserTranslation Touch(const BrowserTouchEvent& event);
    BrowserTranslation Mouse(const BrowserMouseEvent& event);
    BrowserTranslation Key(const BrowserKeyEvent& event);
    /// The page hidden or shown again: one focus event per change, none when nothing changed.
    std::vector<PlatformEvent> Visibility(bool hidden);
    /// A phone turned on its side (true) or upright again: turning it cancels the fingers down, lowest id
    /// first; nothing when nothing changed.
    std::vector<PlatformEvent> SetSideways(bool value);
    bool Sideways() const { return sideways; }

private:
    Vector2 FromClient(double x, double y) const { return layout.FromClient(x, y); }

    CanvasLayout layout;
    PointerIds fingers;
    bool mouseDown = false;
    bool hidden = false;
    bool sideways = false;
};

} // namespace Engine
