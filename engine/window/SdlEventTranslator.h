#pragma once
// SdlEventTranslator: turns SDL events into what the application understands: pointer and key events for
// its event system, focus and pause notifications, size changes and the quit request.
//
// Mouse and touch both drive the primary pointer (id 0): the left mouse button is pointer 0, and so is the
// first finger down; further fingers get ids 1, 2, … while they stay down. SDL's mouse events synthesised
// from touches are ignored, so a finger never counts twice. Positions are drawable pixels with (0, 0) at
// the bottom left, y up. Escape and the phone's back key are Key::Escape. A minimised or backgrounded window
// is paused; it resumes when restored or brought back to the foreground.

#include "engine/window/PlatformEvent.h"
#include "engine/window/PointerIds.h"

#include <SDL.h>
#include <vector>

namespace Engine {

class SdlEventTranslator {
public:
    /// The window's size in SDL's window coordinates and in drawable pixels (they differ on high-DPI
    /// screens).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// The application keeps a screen of this size, shown fitted into the drawable (ScreenFit): pointer
    /// positions are then given in its pixels. 0 × 0: positions are drawable pixels.
    void SetShownScreen(int width, int height);
    std::vector<PlatformEvent> Translate(const SDL_Event& event);

private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    void Pause(bool value, std::vector<PlatformEvent>& out);

    Vector2 Shown(const Vector2& drawable) const;

    int windowWidth = 1, windowHeight = 1, drawableWidth = 1, drawableHeight = 1;
    int shownWidth = 0, shownHeight = 0;
    bool mouseDown = false;
    bool paused = false;
    PointerIds fingers;
};

} // namespace Engine
