#pragma once
// RunInBrowser: plays an application in the page's canvas, the browser's counterpart of RunWindowed.
//
// It creates a WebGL 2 context on the canvas, swaps the application's backends for the GL renderer, the
// ImGui widgets and OpenAL sound (Web Audio underneath; the browser lets it start only at the player's first
// touch, click or key, so it is resumed then), and feeds the page's touch, mouse and key events to the
// application: every finger is a pointer of its own, touches on the canvas never scroll or zoom the page.
// Frames run from the browser's animation frames, capped at Time::TargetFrameRate(). The canvas is laid out
// as CanvasLayout says and follows the viewport. A hidden page (another app, another tab, the screen off) is
// a focus loss; its return a focus gain. The browser's back gesture or key is the back key (Key::Escape).
// A page cannot quit: when the game asks to, the application loads its first scene (the title) instead.
// When the browser takes the WebGL context away (a phone short of graphics memory), the game is paused,
// which saves, and the page reloads once the context is back.
//
// Returns at once; the application must live as long as the page. Main thread only.

#include <functional>
#include <string>

namespace Engine {

class Application;

struct BrowserOptions {
    /// CSS selector of the canvas.
    std::string canvas = "#canvas";
    /// Multisample anti-aliasing samples; -1 chooses 4 on a graphics card, none on a software renderer.
    int msaaSamples = -1;
    /// Advance every frame by the fixed frame duration (1 / the frame-rate cap) instead of the measured one,
    /// so that a game can be recorded and replayed exactly (a share link); frames still come at the cap.
    bool fixedStep = false;
    /// When set, called instead of the one Application::RunFrame of each shown frame: it runs as many
    /// frames as it likes and returns how many; none shows the scene as it stands (a paused replay).
    std::function<int()> runFrames;
    /// Called after every frame the browser shows (tests, the page's loading screen).
    std::function<void()> afterFrame;
};

/// Starts the game; false (with `error` set to one line) when WebGL 2 or the renderer is not available.
bool RunInBrowser(Application& application, const BrowserOptions& options, std::string& error);

} // namespace Engine
