#pragma once
// RunInBrowser: plays an application in the page's canvas, the browser's counterpart of RunWindowed.
//
// It creates a WebGL 2 context on the canvas, swaps the application's backends for the GL renderer, the
// ImGui widgets and OpenAL sound (Web Audio underneath; the browser lets it start only at the player's first
// touch, click or key, so it is made then), navigator.vibrate for the haptics, and feeds the page's touch,
// mouse and key events to the application: every finger is a pointer of its own; the canvas covers the page,
// so a touch anywhere on the screen is the game's and never scrolls or zooms it. Frames run from the
// browser's animation frames, capped at Time::TargetFrameRate(). The canvas is laid out as CanvasLayout says
// and follows the viewport; the page's safe-area insets (env(safe-area-inset-*), or the --safe-top,
// --safe-right, --safe-bottom and --safe-left custom properties that override them) become the Screen's safe
// area every frame. A touch screen held sideways and too low for the game (CanvasLayout::AsksToTurnUpright)
// shows the page's upright notice, holds game time (TimeHold::Sideways), cancels the fingers that were down
// and takes no touch until it is upright again. A hidden page (another app, another tab, the screen off) is
// a focus loss; its return a focus gain. A touch the system cancels is a cancelled pointer, never a release.
// While the game wants the back (Application::BackWanted), the browser's back gesture or key is the back key
// (Key::Escape); otherwise the browser leaves the page as usual. A page cannot quit (Application::CanQuit is
// false): when the game asks to, the application loads its first scene (the title) instead. While
// Application::KeepScreenAwake holds, a Screen Wake Lock keeps the screen on. When the browser takes the
// WebGL context away (a phone short of graphics memory), the game is paused, which saves, and the page
// reloads once the context is back.
//
// Returns at once; the application must live as long as the page, or until PlayNextInBrowser replaces it.
// Main thread only.

#include <functional>
#include <string>

namespace Engine {

class Application;

struct BrowserOptions {
    /// CSS selector of the canvas.
    std::string canvas = "#canvas";
    /// Multisample anti-aliasing samples; -1 chooses 4 on a graphics card, none on a software renderer.
    int msaaSamples = -1;
    /// The canvas's drawing buffer has the device's pixel ratio up to this: a 3x phone screen drawn at 2x
    /// looks the same for this game's soft shapes at well under half the pixels.
    double maxPixelRatio = 2.0;
    /// CSS selector of the page's "turn your phone upright" notice, shown by clearing its `hidden`.
    std::string uprightNotice = "#upright";
    /// Advance every frame by the fixed frame duration (1 / the frame-rate cap) instead of the measured one,
    /// so that a game can be recorded and replayed exactly (a share link); frames still come at the cap.
    bool fixedStep = false;
    /// The application keeps the screen's size itself (a shared game plays on the screen it was recorded
    /// on, with its safe area): the page never sets either, shows each frame fitted into the canvas (centred,
    /// black bars where the shapes differ) and gives pointer positions in the screen's pixels. False: the
    /// screen is the canvas.
    bool keepsApplicationScreen = false;
    /// When set, called instead of the one Application::RunFrame of each shown frame: it runs as many
    /// frames as it likes and returns how many; none shows the scene as it stands (a paused replay).
    std::function<int()> runFrames;
    /// Called after every frame the browser shows (tests, the page's loading screen).
    std::function<void()> afterFrame;
};

/// Starts the game; false (with `error` set to one line) when WebGL 2 or the renderer is not available.
bool RunInBrowser(Application& application, const BrowserOptions& options, std::string& error);

/// Plays another application in the canvas in place of the one playing now (a replay after its game, the
/// game again after the replay), as WindowHost plays several in turn. At the start of the next frame the
/// playing application gets the null backends back, then `next` runs: it destroys that application before
/// it makes the next one (only one exists at a time) and returns it. The next one gets the browser's
/// backends (sound at once when the player has already touched the page) and plays with the frame calls
/// of `options` (fixedStep, runFrames, afterFrame; the canvas and the notice stay as RunInBrowser set
/// them). May be called from inside a frame (a button's click). False when nothing plays in the page.
bool PlayNextInBrowser(std::function<Application&()> next, BrowserOptions options);

} // namespace Engine
