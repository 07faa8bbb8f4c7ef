#pragma once
// Window: the SDL2 window and its OpenGL 3.3 core context (through libepoxy), and the pump that hands the
// platform's events to an application. One window at a time; main thread only.

#include "engine/window/SdlEventTranslator.h"
#include "engine/window/WindowOptions.h"

#include <SDL.h>
#include <string>

namespace Engine {

class Application;

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window with a current GL context. False when it cannot (no display, no OpenGL 3.3 core);
    /// Error() then says why in one line.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return window != nullptr; }
    const std::string& Error() const { return error; }

    /// Handles every pending platform event: pointer and keys go to the application's event system (they
    /// take effect at the start of its next frame), focus and pause notifications are delivered at once,
    /// the close button asks the application to quit. Returns true when the drawable size changed.
    bool PumpEvents(Application& application);

    /// The application keeps a screen of this size (a replay's), shown fitted into the drawable: pointer
    /// positions are given in its pixels (SdlEventTranslator::SetShownScreen). 0 × 0: the drawable's.
    void ShowScreen(int width, int height) { translator.SetShownScreen(width, height); }
    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    void SwapBuffers();
    /// Puts `text` on the system's clipboard; false when the platform refused it.
    bool SetClipboardText(const std::string& text);
    SDL_Window* Native() const { return window; }
    SDL_GLContext Context() const { return context; }

private:
    void RefreshSizes();

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlEventTranslator translator;
    int drawableWidth = 0, drawableHeight = 0;
    std::string error;
};

} // namespace Engine
