#pragma once
// WindowOptions: how a windowed run opens its window and when it ends.

#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "slingmerge";
    /// Size of the window in screen points; portrait like a phone.
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// Multisample anti-aliasing samples (clamped to what the GL driver offers; 0 or 1 turns it off). -1
    /// chooses: 4 on a graphics card, none on a software renderer, which could not keep the frame rate.
    int msaaSamples = -1;
    /// Wait for the display's refresh when presenting (on top of the frame-rate cap).
    bool vsync = true;
    /// Open the audio device; without one (or when false) the run is silent.
    bool audio = true;
    /// Stop after this many frames (0: run until the window is closed or the game quits).
    int frames = 0;
    /// Advance every frame by the fixed frame duration instead of the measured one, as fast as the machine
    /// draws (deterministic runs: screenshots, tests).
    bool fixedStep = false;
    /// With fixedStep: still wait out the frame-rate cap between frames, so that a game whose frames must
    /// all be alike (one being recorded for a replay, or a replay) runs at the speed of play.
    bool pacedFixedStep = false;
    /// When set, called instead of the one Application::RunFrame of each shown frame, after the platform's
    /// events were queued: it runs as many frames as it likes and returns how many. None: the window shows
    /// the scene as it stands (Application::Redraw). A replay's pause and speeds work this way.
    std::function<int()> runFrames;
    /// The application keeps the screen's size itself (a replay plays on the screen it was recorded on):
    /// the window never sets it, shows each frame fitted into the drawable (centred, black bars where the
    /// shapes differ) and gives pointer positions in the screen's pixels. False: the screen is the drawable.
    bool keepsApplicationScreen = false;
    /// Called after every frame, once it has been presented (it may call Application::Quit()).
    std::function<void()> afterFrame;
    /// Written after the last frame when not empty (PNG).
    std::filesystem::path screenshot;
};

} // namespace Engine
