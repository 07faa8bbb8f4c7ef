#include "engine/window/web/RunInBrowser.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/ScreenFit.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/imgui/ImGuiUiBackend.h"
#include "engine/window/PlatformEvent.h"
#include "engine/window/PointerIds.h"
#include "engine/window/web/CanvasLayout.h"

#include <algorithm>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <memory>

// The page's own pieces that html5.h does not reach.
// clang-format off
EM_JS(double, ViewportWidth, (), { return window.innerWidth; });
EM_JS(double, ViewportHeight, (), { return window.innerHeight; });
// The safe-area insets (CSS pixels) read from a hidden probe padded by env(safe-area-inset-*); a page or a
// test may override them with the custom properties --safe-top, --safe-right, --safe-bottom, --safe-left.
EM_JS(double, SafeAreaInset, (int side), {
    var probe = Module.slingmergeSafeProbe;
    if (!probe) {
        probe = document.createElement("div");
        probe.setAttribute("aria-hidden", "true");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:var(--safe-top, env(safe-area-inset-top, 0px)) var(--safe-right, env(safe-area-inset-right, 0px)) " +
            "var(--safe-bottom, env(safe-area-inset-bottom, 0px)) var(--safe-left, env(safe-area-inset-left, 0px))";
        document.body.appendChild(probe);
        Module.slingmergeSafeProbe = probe;
    }
    var style = getComputedStyle(probe);
    var value = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side];
    return parseFloat(value) || 0;
});
// A screen driven by fingers rather than a mouse (phones, tablets; touch emulation in the tests). A laptop
// with a touch screen has a mouse or a trackpad for its primary pointer: not one of these.
EM_JS(int, IsTouchScreen, (), {
    return window.matchMedia && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});
// Shows or hides the page's "turn your phone upright" notice (an element the page styles).
EM_JS(void, ShowUprightNotice, (const char* selector, int shown), {
    var notice = document.querySelector(UTF8ToString(selector));
    if (notice) notice.hidden = !shown;
});
EM_JS(void, PlaceCanvas, (const char* selector, double left, double top, double width, double height), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    canvas.style.position = "fixed";
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
});
// The renderer the browser draws WebGL with; Chrome reports SwiftShader where no graphics card serves.
EM_JS(int, WebGlIsSoftware, (), {
    var info = GLctx.getExtension("WEBGL_debug_renderer_info");
    var name = info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
});
// While the game wants the back (Application::BackWanted), the page keeps a history entry of its own on top:
// the back gesture or key pops it, it is put back at once, and the game hears the back key. While the game
// does not, the entry is taken away again, so the next back leaves the page as it leaves any page. Browsers
// honour an entry only when pushed after the player touched the page.
EM_JS(void, SyncBackTrap, (int wanted), {
    if (!window.history || !history.pushState) return;
    if (!Module.slingmergeBackListening) {
        Module.slingmergeBackListening = true;
        window.addEventListener("popstate", function() {
            if (Module.slingmergeBackDropping) { Module.slingmergeBackDropping = false; return; }
            if (!Module.slingmergeBackTrapped) return;
            history.pushState({slingmerge: true}, "");
            Module._BrowserBackPressed();
        });
    }
    if (wanted && !Module.slingmergeBackTrapped && !Module.slingmergeBackDropping) {
        Module.slingmergeBackTrapped = true;
        history.pushState({slingmerge: true}, "");
    } else if (!wanted && Module.slingmergeBackTrapped && history.state && history.state.slingmerge) {
        Module.slingmergeBackTrapped = false;
        Module.slingmergeBackDropping = true;
        history.back();
    }
});
// A short buzz where the device has a motor (Android's browsers; not iOS Safari, not desktops).
EM_JS(void, VibrateDevice, (int milliseconds), {
    if (navigator.vibrate) try { navigator.vibrate(milliseconds); } catch (e) {}
});
// Keeps the screen on while asked (Screen Wake Lock); the browser drops the lock when the page hides, so it
// is asked for again on return while still wanted.
EM_JS(void, SyncWakeLock, (int wanted), {
    Module.slingmergeAwakeWanted = !!wanted;
    if (!navigator.wakeLock) return;
    var lock = Module.slingmergeWakeLock;
    if (wanted && !lock && !Module.slingmergeWakeLockAsked && document.visibilityState === "visible") {
        Module.slingmergeWakeLockAsked = true;
        navigator.wakeLock.request("screen").then(function(sentinel) {
            Module.slingmergeWakeLockAsked = false;
            if (!Module.slingmergeAwakeWanted) { sentinel.release(); return; }
            Module.slingmergeWakeLock = sentinel;
            sentinel.addEventListener("release", function() {
                if (Module.slingmergeWakeLock === sentinel) Module.slingmergeWakeLock = null;
            });
        }, function() { Module.slingmergeWakeLockAsked = false; });
    } else if (!wanted && lock) {
        Module.slingmergeWakeLock = null;
        lock.release();
    }
});
EM_JS(void, ReloadPage, (), { location.reload(); });
EM_JS(void, NotifyPageOfFrame, (int frames), {
    if (Module.onGameFrame) Module.onGameFrame(frames);
});
// clang-format on

namespace Engine {

namespace {

class WebHapticsBackend final : public HapticsBackend {
public:
    void Vibrate(int milliseconds) override { VibrateDevice(milliseconds); }
};

constexpr double longestFrame = 0.1;   // seconds; a stalled tab does not leap ahead
constexpr double frameTolerance = 2.0; // milliseconds of refresh jitter a frame may come early

class BrowserRun {
public:
    BrowserRun(Application& a, BrowserOptions o) : app(a), options(std::move(o)) {}

    bool Start(std::string& error);
    void BackPressed() {
        app.Events().PushKey(Key::Escape, true);
        app.Events().PushKey(Key::Escape, false);
    }

private:
    void Layout();
    /// Draws the screen the application keeps at its size, fitted into the canvas.
    void ShowScreen();
    void FollowSafeArea();
    void SetSideways(bool sideways);
    void Deliver(const PlatformEvent& event);
    void PushPointer(InputEvent::Type type, int id, const Vector2& position);
    void PlayerActed(); // a touch, click or key: the browser now lets sound start
    void Frame(double nowMs);

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
    static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
    static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
    static EM_BOOL OnAnimationFrame(double nowMs, void* self);

    Application& app;
    BrowserOptions options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    GlRenderBackend* gl = nullptr;
    OpenAlAudioBackend* audio = nullptr;
    CanvasLayout layout;
    PointerIds fingers;
    bool mouseDown = false;
    bool hidden = false;
    bool resized = false;
    bool contextLost = false;
    bool sideways = false;         // a phone on its side: the upright notice is up and the game held
    CanvasLayout::Insets safeArea; // in screen pixels
    bool acted = false; // the player touched, clicked or typed: the page may take sound and history
    bool audioTried = false;
    double lastFrameMs = -1.0;
    double nextDueMs = 0.0;
    int framesShown = 0;
};

std::unique_ptr<BrowserRun> currentRun; // the page plays one game

bool BrowserRun::Start(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws into its own (multisampled) framebuffers and copies the result over.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    context = emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser offers no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    Layout();

    auto renderer = std::make_unique<GlRenderBackend>();
    const int samples = options.msaaSamples >= 0 ? options.msaaSamples : (WebGlIsSoftware() ? 0 : 4);
    if (!renderer->Initialize(layout.pixelWidth, layout.pixelHeight, samples)) {
        error = "the WebGL driver failed: " + renderer->Error();
        return false;
    }
    auto ui = std::make_unique<ImGuiUiBackend>();
    if (!ui->Initialize()) {
        error = ui->Error();
        return false;
    }
    gl = renderer.get();
    app.SetRenderer(std::move(renderer));
    app.SetUi(std::move(ui));
    // Sound starts at the player's first touch (PlayerActed): a browser refuses an audio context made
    // earlier, and says so on the console.
    app.SetHaptics(std::make_unique<WebHapticsBackend>());
    app.SetCanQuit(false);
    if (options.keepsApplicationScreen)
        ShowScreen();
    else
        Screen::SetSize(layout.pixelWidth, layout.pixelHeight);

    FollowSafeArea();

    const char* canvas = options.canvas.c_str();
    // The canvas covers the whole page, so a finger anywhere on the screen lands on it. (Not the document:
    // Chrome makes a document's touch listeners passive, and a passive listener cannot stop a scroll or a
    // zoom.) What the page shows over the canvas lets touches through, but for the upright notice.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // A drag that leaves the canvas still moves and ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    // A phone may take the GPU from a page in the background; the game's GL objects are gone then.
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, OnContextRestored);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
        OnVisibility(EMSCRIPTEN_EVENT_VISIBILITYCHANGE, &visibility, this);
    emscripten_request_animation_frame_loop(OnAnimationFrame, this);
    return true;
}

void BrowserRun::Layout() {
    const double width = ViewportWidth(), height = ViewportHeight();
    layout = CanvasLayout::Fit(width, height,
                               std::min(emscripten_get_device_pixel_ratio(), options.maxPixelRatio));
    PlaceCanvas(options.canvas.c_str(), layout.left, layout.top, layout.width, layout.height);
    emscripten_set_canvas_element_size(options.canvas.c_str(), layout.pixelWidth, layout.pixelHeight);
    SetSideways(CanvasLayout::AsksToTurnUpright(width, height, IsTouchScreen() != 0));
}

void BrowserRun::FollowSafeArea() {
    if (options.keepsApplicationScreen)
        return; // a kept screen has its own insets (a shared game's recorded ones)
    // Read every frame: the insets change with the orientation, and without a resize where a page's style
    // sets them.
    const CanvasLayout::Insets insets =
        layout.SafeArea(SafeAreaInset(0), SafeAreaInset(1), SafeAreaInset(2), SafeAreaInset(3));
    if (insets == safeArea)
        return;
    safeArea = insets;
    Screen::SetSafeArea(insets.left, insets.top, insets.right, insets.bottom);
}

void BrowserRun::SetSideways(bool now) {
    if (now != sideways) {
        sideways = now;
        ShowUprightNotice(options.uprightNotice.c_str(), now ? 1 : 0);
        // The game cannot be seen under the notice: an aim in progress is dropped, never fired.
        if (now)
            for (const int id : fingers.ReleaseAll())
                PushPointer(InputEvent::Type::PointerCancel, id, Vector2(0.0f));
    }
    Time::SetHeld(TimeHold::Sideways, sideways);
}

void BrowserRun::Deliver(const PlatformEvent& event) {
    switch (event.kind) {
    case PlatformEvent::Kind::Input:
        app.Events().Push(event.input);
        break;
    case PlatformEvent::Kind::Focus:
        app.PlatformFocus(event.flag);
        break;
    case PlatformEvent::Kind::Pause:
        app.PlatformPause(event.flag);
        break;
    case PlatformEvent::Kind::Resize:
        resized = true;
        break;
    case PlatformEvent::Kind::Quit:
        app.Quit();
        break;
    }
}

void BrowserRun::ShowScreen() {
    gl->Resize(Screen::Width(), Screen::Height());
    gl->PresentIn(layout.pixelWidth, layout.pixelHeight);
}

void BrowserRun::PushPointer(InputEvent::Type type, int id, const Vector2& position) {
    PlatformEvent event;
    event.input.type = type;
    event.input.pointerId = id;
    // On a screen the application keeps, a point of the canvas is a point of that screen as shown in it.
    event.input.position =
        options.keepsApplicationScreen
            ? ScreenFit::Of(Screen::Width(), Screen::Height(), layout.pixelWidth, layout.pixelHeight)
                  .ToScreen(position)
            : position;
    Deliver(event);
}

void BrowserRun::PlayerActed() {
    acted = true;
    if (!audioTried) {
        audioTried = true;
        auto sound = std::make_unique<OpenAlAudioBackend>();
        if (sound->Open()) {
            audio = sound.get();
            app.SetAudio(std::move(sound));
        } else {
            Log::Info("Playing without sound: " + sound->Error() + ".");
        }
    }
    if (audio)
        audio->Resume();
}

EM_BOOL BrowserRun::OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& self = *static_cast<BrowserRun*>(user);
    if (self.sideways) // fingers down since before the turn, already cancelled: the notice covers the game
        return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
            continue;
        const Vector2 position =
            self.layout.FromClient(static_cast<double>(touch.clientX), static_cast<double>(touch.clientY));
        const long long finger = touch.identifier;
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (!self.fingers.Find(finger))
                self.PushPointer(InputEvent::Type::PointerDown, self.fingers.Press(finger, self.mouseDown),
                                 position);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (const auto id = self.fingers.Find(finger))
                self.PushPointer(InputEvent::Type::PointerMove, *id, position);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            if (const auto id = self.fingers.Release(finger))
                self.PushPointer(InputEvent::Type::PointerUp, *id, position);
            break;
        default: // cancelled by the system (notifications, an edge swipe, a call): gone, but never a release
            if (const auto id = self.fingers.Release(finger))
                self.PushPointer(InputEvent::Type::PointerCancel, *id, position);
            break;
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND)
        self.PlayerActed();
    // No scrolling, zooming or mouse events made up from the touch. A cancel cannot be refused (the browser
    // logs an error for trying): it is let be.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL BrowserRun::OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& self = *static_cast<BrowserRun*>(user);
    const Vector2 position =
        self.layout.FromClient(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (event->button != 0)
            return EM_FALSE;
        self.PlayerActed();
        if (self.sideways)
            return EM_TRUE;
        // A finger already holding the primary pointer keeps it; the mouse waits its turn.
        if (self.mouseDown || self.fingers.FingerHoldsPrimary())
            return EM_TRUE;
        self.mouseDown = true;
        self.PushPointer(InputEvent::Type::PointerDown, 0, position);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (!self.mouseDown)
            return EM_FALSE;
        self.PushPointer(InputEvent::Type::PointerMove, 0, position);
        return EM_TRUE;
    default:
        if (event->button != 0 || !self.mouseDown)
            return EM_FALSE;
        self.mouseDown = false;
        self.PushPointer(InputEvent::Type::PointerUp, 0, position);
        return EM_TRUE;
    }
}

EM_BOOL BrowserRun::OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    auto& self = *static_cast<BrowserRun*>(user);
    self.PlayerActed();
    Key key = Key::Other;
    if (std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "GoBack") == 0 ||
        std::strcmp(event->key, "BrowserBack") == 0)
        key = Key::Escape;
    else if (std::strcmp(event->key, " ") == 0)
        key = Key::Space;
    else if (std::strcmp(event->key, "Enter") == 0)
        key = Key::Enter;
    if (key == Key::Other)
        return EM_FALSE; // the browser's own keys keep working
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && event->repeat)
        return EM_TRUE;
    PlatformEvent e;
    e.input.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.input.key = key;
    self.Deliver(e);
    return EM_TRUE;
}

EM_BOOL BrowserRun::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto& self = *static_cast<BrowserRun*>(user);
    const bool nowHidden = event->hidden != 0;
    if (nowHidden == self.hidden)
        return EM_FALSE;
    self.hidden = nowHidden;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Focus;
    e.flag = !nowHidden;
    self.Deliver(e);
    // The frames stopped while hidden: the first one back must not count the time away.
    self.lastFrameMs = -1.0;
    return EM_FALSE;
}

EM_BOOL BrowserRun::OnResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<BrowserRun*>(user)->resized = true;
    return EM_FALSE;
}

EM_BOOL BrowserRun::OnContextLost(int, const void*, void* user) {
    // Paused (which saves) until the context returns; then the page starts afresh with the saved state.
    auto& self = *static_cast<BrowserRun*>(user);
    self.contextLost = true;
    self.app.NotifyPause(true);
    return EM_TRUE; // lets the browser restore the context
}

EM_BOOL BrowserRun::OnContextRestored(int, const void*, void*) {
    ReloadPage();
    return EM_TRUE;
}

EM_BOOL BrowserRun::OnAnimationFrame(double nowMs, void* user) {
    static_cast<BrowserRun*>(user)->Frame(nowMs);
    return EM_TRUE;
}

void BrowserRun::Frame(double nowMs) {
    if (contextLost)
        return;
    const int fps = Time::TargetFrameRate();
    double seconds = app.FixedFrameDuration();
    if (lastFrameMs >= 0.0) {
        if (fps > 0) {
            // Displays refresh at 60, 90, 120 Hz...: run on the refreshes that keep the game's own rate.
            const double target = 1000.0 / fps;
            if (nowMs < nextDueMs - frameTolerance)
                return;
            nextDueMs = nowMs - nextDueMs > target ? nowMs + target : nextDueMs + target;
        }
        seconds = std::clamp((nowMs - lastFrameMs) / 1000.0, 0.0, longestFrame);
    } else if (fps > 0) {
        nextDueMs = nowMs + 1000.0 / fps;
    }
    lastFrameMs = nowMs;

    if (resized) {
        resized = false;
        Layout();
        if (!options.keepsApplicationScreen) {
            Screen::SetSize(layout.pixelWidth, layout.pixelHeight);
            gl->Resize(layout.pixelWidth, layout.pixelHeight);
        }
        app.PlatformResize(layout.pixelWidth, layout.pixelHeight);
    }
    if (options.keepsApplicationScreen)
        ShowScreen();
    FollowSafeArea();
    Time::SetHeld(TimeHold::Sideways, sideways);
    if (!options.runFrames)
        app.RunFrame(static_cast<float>(options.fixedStep ? app.FixedFrameDuration() : seconds));
    else if (options.runFrames() == 0)
        app.Redraw();
    gl->Present();
    if (app.QuitRequested()) {
        // The frame saved what the game asked to keep; a page cannot close, so the player lands where the
        // game said a quit leads.
        app.CancelQuit();
        if (!app.SceneAfterQuit().empty())
            app.LoadScene(app.SceneAfterQuit());
    }
    if (acted)
        SyncBackTrap(app.BackWanted() ? 1 : 0);
    SyncWakeLock(app.KeepScreenAwake() ? 1 : 0);
    ++framesShown;
    NotifyPageOfFrame(framesShown);
    if (options.afterFrame)
        options.afterFrame();
}

} // namespace

bool RunInBrowser(Application& application, const BrowserOptions& options, std::string& error) {
    auto run = std::make_unique<BrowserRun>(application, options);
    if (!run->Start(error))
        return false;
    currentRun = std::move(run);
    return true;
}

} // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void BrowserBackPressed() {
    if (Engine::currentRun)
        Engine::currentRun->BackPressed();
}
