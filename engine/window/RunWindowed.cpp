#include "engine/window/RunWindowed.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/ScreenStart.h"
#include "engine/window/Window.h"

#include <SDL.h>
#include <algorithm>
#include <memory>

namespace Engine {

namespace {

// A frame that took longer than this (a breakpoint, a dragged window) counts as this long, so the game
// does not leap ahead.
constexpr double longestFrame = 0.1;

class FramePacer {
public:
    FramePacer() : frequency(static_cast<double>(SDL_GetPerformanceFrequency())), last(Now()) {}
    /// Waits out the rest of the frame under the cap (unless `wait` is false) and returns the frame's real
    /// duration.
    double EndFrame(bool wait) {
        const int fps = Time::TargetFrameRate();
        if (wait && fps > 0) {
            const double target = 1.0 / fps;
            for (double elapsed = Now() - last; elapsed < target; elapsed = Now() - last) {
                const double remaining = target - elapsed;
                // Sleep most of the way, then yield, for a steady rate without burning a core.
                if (remaining > 0.002)
                    SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
                else
                    SDL_Delay(0);
            }
        }
        const double now = Now();
        const double duration = std::clamp(now - last, 0.0, longestFrame);
        last = now;
        return duration;
    }

private:
    double Now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; }
    double frequency;
    double last;
};

/// Puts the null backends back while the GL context still exists (the windowed ones free GL objects).
class BackendScope {
public:
    explicit BackendScope(Application& application) : app(application) {}
    ~BackendScope() {
        app.SetUi(std::make_unique<NullUiBackend>());
        app.SetRenderer(std::make_unique<NullRenderBackend>());
        app.SetAudio(std::make_unique<NullAudioBackend>());
    }
    BackendScope(const BackendScope&) = delete;
    BackendScope& operator=(const BackendScope&) = delete;

private:
    Application& app;
};

} // namespace

WindowHost::WindowHost() = default;
WindowHost::~WindowHost() = default;

WindowResult WindowHost::Open(const WindowOptions& options) {
    WindowResult result;
    window = std::make_unique<Window>();
    if (!window->Open(options)) {
        result.status = WindowStatus::NoDisplay;
        result.message = window->Error();
        window.reset();
    }
    return result;
}

WindowResult WindowHost::Run(Application& app, const WindowOptions& options) {
    WindowResult result;
    closed = false;
    if (!window) {
        result.status = WindowStatus::NoDisplay;
        result.message = "the window is not open";
        return result;
    }
    BackendScope restore(app);
    // Starting on screen sets Screen to the window's size; a screen the application keeps is put back.
    const int keptWidth = Screen::Width(), keptHeight = Screen::Height();
    std::string error;
    GlRenderBackend* started = StartOnScreen(app, window->DrawableWidth(), window->DrawableHeight(),
                                             options.msaaSamples, "OpenGL", error);
    if (!started) {
        result.status = WindowStatus::NoDisplay;
        result.message = error;
        return result;
    }
    GlRenderBackend& gl = *started;
    if (options.audio) {
        auto audio = std::make_unique<SdlAudioBackend>();
        if (audio->Open())
            app.SetAudio(std::move(audio));
        else
            Log::Info("Playing without sound: " + audio->Error() + ".");
    }
    // A screen the application keeps (a replay's) is drawn at its own size and shown fitted; frames and
    // pointers follow it as it changes (a recorded resize).
    const auto showScreen = [&] {
        window->ShowScreen(Screen::Width(), Screen::Height());
        gl.Resize(Screen::Width(), Screen::Height());
        gl.PresentIn(window->DrawableWidth(), window->DrawableHeight());
    };
    if (options.keepsApplicationScreen) {
        Screen::SetSize(keptWidth, keptHeight);
        showScreen();
    } else {
        window->ShowScreen(0, 0);
    }

    FramePacer pacer;
    double frameSeconds = app.FixedFrameDuration();
    while (!app.QuitRequested() && (options.frames <= 0 || result.framesRun < options.frames)) {
        if (options.keepsApplicationScreen) {
            showScreen();
            if (window->PumpEvents(app))
                app.PlatformResize(window->DrawableWidth(), window->DrawableHeight());
        } else if (window->PumpEvents(app)) {
            FollowDrawableSize(app, gl, window->DrawableWidth(), window->DrawableHeight());
        }
        if (app.QuitRequested()) {
            closed = true; // only the window's close button asks from the pump
            break;
        }
        RunShownFrame(app, options.runFrames, options.fixedStep, frameSeconds);
        gl.Present();
        window->SwapBuffers();
        ++result.framesRun;
        if (options.afterFrame)
            options.afterFrame();
        // A fixed-step run (a picture, a test) does not wait for the clock: its frames do not depend on it.
        frameSeconds = pacer.EndFrame(!options.fixedStep || options.pacedFixedStep);
    }
    if (!options.screenshot.empty() && !gl.SaveScreenshot(options.screenshot)) {
        result.status = WindowStatus::ScreenshotFailed;
        result.message = "the screenshot could not be written to " + options.screenshot.string();
    }
    return result;
}

bool WindowHost::CopyToClipboard(const std::string& text) {
    return window && window->SetClipboardText(text);
}

WindowResult RunWindowed(Application& app, const WindowOptions& options) {
    WindowHost host;
    const WindowResult opened = host.Open(options);
    if (!opened.Ok())
        return opened;
    return host.Run(app, options);
}

} // namespace Engine
