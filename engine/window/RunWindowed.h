#pragma once
// RunWindowed: plays an application in a desktop (or phone) window until it quits, the window is closed, or
// the requested number of frames has run.
//
// It opens the window, swaps the application's backends for the OpenGL renderer, the ImGui widgets and the
// SDL2_mixer sound (the null sound backend stays when there is no audio device), feeds the platform's
// pointer, touch, key, focus and pause events to the application, caps the frame rate at
// Time::TargetFrameRate() and keeps Screen at the drawable size. Before returning it puts the null backends
// back, so the application can still run frames (headless) afterwards.
//
// The caller loads the first scene before or after calling; frames without a scene only present the clear.

#include "engine/window/WindowOptions.h"

#include <memory>
#include <string>

namespace Engine {

class Application;

enum class WindowStatus {
    Finished,         ///< the game quit, the window was closed or the frames ran out (screenshot written)
    NoDisplay,        ///< no window could be opened (no display, no OpenGL 3.3)
    ScreenshotFailed, ///< the run finished but the screenshot could not be written
};

struct WindowResult {
    WindowStatus status = WindowStatus::Finished;
    /// One line saying what went wrong (empty on success).
    std::string message;
    int framesRun = 0;
    bool Ok() const { return status == WindowStatus::Finished; }
};

WindowResult RunWindowed(Application& application, const WindowOptions& options = {});

class Window;

/// One window that plays several applications in turn (one after the other, never two at once), as
/// RunWindowed plays one: a game, then a replay in a fresh application, then the game again, without the
/// window closing in between.
class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    /// Opens the window (title, size, resizability, sampling and vsync of `options`).
    WindowResult Open(const WindowOptions& options);
    /// Plays `application` in the open window as RunWindowed does, with the frame count, frame step,
    /// after-frame call and screenshot of `options`.
    WindowResult Run(Application& application, const WindowOptions& options);
    /// Puts `text` on the system's clipboard (a share link); false without a window or when refused.
    bool CopyToClipboard(const std::string& text);
    /// The player closed the window (during the last Run).
    bool Closed() const { return closed; }

private:
    std::unique_ptr<Window> window;
    bool closed = false;
};

} // namespace Engine
