#include "engine/window/web/RunInBrowser.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/ScreenFit.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/PlatformEvent.h"
#include "engine/window/ScreenStart.h"
#include "engine/window/web/BrowserEventTranslator.h"
#include "engine/window/web/BrowserPage.h"
#include "engine/window/web/CanvasLayout.h"

#include <algorithm>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <memory>

namespace Engine {

using namespace BrowserPage;

namespace {

class WebHapticsBackend final : public HapticsBackend {
public:
    void Vibrate(int milliseconds) override { VibrateDevice(milliseconds); }
};

constexpr double longestFrame = 0.1;   // seconds; a stalled tab does not leap ahead
constexpr double frameTolerance = 2.0; // milliseconds of refresh jitter a frame may come early

class BrowserRun {
public:
    BrowserRun(Application& a, BrowserOptions o) : app(&a), options(std::move(o)) {}

    bool Start(std::string& error);
    void BackPressed() {
        app->Events().PushKey(Key::Escape, true);
        app->Events().PushKey(Key::Escape, false);
    }
    void PlayNext(std::function<Application&()> next, BrowserOptions frameOptions) {
        pendingNext = std::move(next);
        pendingOptions = std::move(frameOptions);
    }

private:
    bool StartApplication(std::string& error);
    void SwitchApplication();
    void Layout();
    /// Draws the screen the application keeps at its size, fitted into the canvas.
    void ShowScreen();
    void FollowSafeArea();
    void SetSideways(bool sideways);
    void Deliver(const PlatformEvent& event);
    void Deliver(const std::vector<PlatformEvent>& events);
    EM_BOOL Take(const BrowserTranslation& translation);
    void PlayerActed(); // a touch, click or key: the browser now lets sound start
    void OpenAudio();
    void Frame(double nowMs);

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
    static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
    static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
    static EM_BOOL OnAnimationFrame(double nowMs, void* self);

    Application* app;
    BrowserOptions options;
    std::function<Application&()> pendingNext; // PlayNextInBrowser, taken at the next frame
    BrowserOptions pendingOptions;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int samples = 0;
    GlRenderBackend* gl = nullptr;
    OpenAlAudioBackend* audio = nullptr;
    CanvasLayout layout;
    BrowserEventTranslator translator;
    bool resized = false;
    bool contextLost = false;
    CanvasLayout::Insets safeArea{-1, -1, -1, -1}; // in screen pixels; -1: not given yet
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
    samples = options.msaaSamples >= 0 ? options.msaaSamples : (WebGlIsSoftware() ? 0 : 4);
    if (!StartApplication(error))
        return false;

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

bool BrowserRun::StartApplication(std::string& error) {
    const int keptWidth = Screen::Width(), keptHeight = Screen::Height();
    gl = StartOnScreen(*app, layout.pixelWidth, layout.pixelHeight, samples, "WebGL", error);
    if (!gl)
        return false;
    // Sound starts at the player's first touch (PlayerActed): a browser refuses an audio context made
    // earlier, and says so on the console.
    app->SetHaptics(std::make_unique<WebHapticsBackend>());
    app->SetCanQuit(false);
    if (options.keepsApplicationScreen) {
        Screen::SetSize(keptWidth, keptHeight); // starting on screen set the canvas's size
        ShowScreen();
    }
    safeArea = CanvasLayout::Insets{-1, -1, -1, -1};
    FollowSafeArea();
    return true;
}

void BrowserRun::SwitchApplication() {
    // The GL objects of the one going are freed while the context is current; it keeps null backends.
    app->SetUi(std::make_unique<NullUiBackend>());
    app->SetRenderer(std::make_unique<NullRenderBackend>());
    app->SetAudio(std::make_unique<NullAudioBackend>());
    gl = nullptr;
    const bool hadSound = audio != nullptr;
    audio = nullptr;
    auto next = std::move(pendingNext);
    pendingNext = nullptr;
    const BrowserOptions given = std::move(pendingOptions);
    options.fixedStep = given.fixedStep;
    options.runFrames = given.runFrames;
    options.afterFrame = given.afterFrame;
    options.keepsApplicationScreen = given.keepsApplicationScreen;
    app = &next();
    std::string error;
    if (!StartApplication(error))
        Log::Error("The next game cannot be shown: " + error + ".");
    else if (hadSound) // the player has touched the page: the new application's sound may start at once
        OpenAudio();
    lastFrameMs = -1.0; // the set-up's time is not the new game's
}

void BrowserRun::Layout() {
    const double width = ViewportWidth(), height = ViewportHeight();
    layout = CanvasLayout::Fit(width, height,
                               std::min(emscripten_get_device_pixel_ratio(), options.maxPixelRatio));
    PlaceCanvas(options.canvas.c_str(), layout.left, layout.top, layout.width, layout.height);
    emscripten_set_canvas_element_size(options.canvas.c_str(), layout.pixelWidth, layout.pixelHeight);
    translator.SetLayout(layout);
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
    if (now != translator.Sideways())
        ShowUprightNotice(options.uprightNotice.c_str(), now ? 1 : 0);
    // The game cannot be seen under the notice: the translator drops an aim in progress, never fires it.
    Deliver(translator.SetSideways(now));
    Time::SetHeld(TimeHold::Sideways, now);
}

void BrowserRun::Deliver(const PlatformEvent& event) {
    switch (event.kind) {
    case PlatformEvent::Kind::Input: {
        InputEvent input = event.input;
        // On a screen the application keeps, a point of the canvas is a point of that screen as shown in it.
        if (options.keepsApplicationScreen && input.IsPointer())
            input.position =
                ScreenFit::Of(Screen::Width(), Screen::Height(), layout.pixelWidth, layout.pixelHeight)
                    .ToScreen(input.position);
        app->Events().Push(input);
        break;
    }
    case PlatformEvent::Kind::Focus:
        app->PlatformFocus(event.flag);
        break;
    case PlatformEvent::Kind::Pause:
        app->PlatformPause(event.flag);
        break;
    case PlatformEvent::Kind::Resize:
        resized = true;
        break;
    case PlatformEvent::Kind::Quit:
        app->Quit();
        break;
    }
}

void BrowserRun::ShowScreen() {
    gl->Resize(Screen::Width(), Screen::Height());
    gl->PresentIn(layout.pixelWidth, layout.pixelHeight);
}

void BrowserRun::Deliver(const std::vector<PlatformEvent>& events) {
    for (const PlatformEvent& event : events)
        Deliver(event);
}

EM_BOOL BrowserRun::Take(const BrowserTranslation& translation) {
    Deliver(translation.events);
    if (translation.playerActed)
        PlayerActed();
    return translation.consumed ? EM_TRUE : EM_FALSE;
}

void BrowserRun::PlayerActed() {
    acted = true;
    if (!audioTried) {
        audioTried = true;
        OpenAudio();
    }
    if (audio)
        audio->Resume();
}

void BrowserRun::OpenAudio() {
    auto sound = std::make_unique<OpenAlAudioBackend>();
    if (sound->Open()) {
        audio = sound.get();
        app->SetAudio(std::move(sound));
        audio->Resume();
    } else {
        Log::Info("Playing without sound: " + sound->Error() + ".");
    }
}

EM_BOOL BrowserRun::OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    BrowserTouchEvent touch;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        touch.type = BrowserTouchEvent::Type::Start;
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        touch.type = BrowserTouchEvent::Type::Move;
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        touch.type = BrowserTouchEvent::Type::End;
        break;
    default:
        touch.type = BrowserTouchEvent::Type::Cancel;
        break;
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        touch.touches.push_back({point.identifier, static_cast<double>(point.clientX),
                                 static_cast<double>(point.clientY), point.isChanged != 0});
    }
    auto& self = *static_cast<BrowserRun*>(user);
    return self.Take(self.translator.Touch(touch));
}

EM_BOOL BrowserRun::OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    BrowserMouseEvent mouse;
    mouse.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? BrowserMouseEvent::Type::Down
                 : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? BrowserMouseEvent::Type::Move
                                                      : BrowserMouseEvent::Type::Up;
    mouse.button = event->button;
    mouse.clientX = static_cast<double>(event->clientX);
    mouse.clientY = static_cast<double>(event->clientY);
    auto& self = *static_cast<BrowserRun*>(user);
    return self.Take(self.translator.Mouse(mouse));
}

EM_BOOL BrowserRun::OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    BrowserKeyEvent key;
    key.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    key.key = event->key;
    key.repeat = event->repeat != 0;
    auto& self = *static_cast<BrowserRun*>(user);
    return self.Take(self.translator.Key(key));
}

EM_BOOL BrowserRun::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto& self = *static_cast<BrowserRun*>(user);
    const auto events = self.translator.Visibility(event->hidden != 0);
    if (events.empty())
        return EM_FALSE;
    self.Deliver(events);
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
    self.app->NotifyPause(true);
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
    if (pendingNext)
        SwitchApplication();
    if (!gl)
        return; // the next application could not be shown (said in the log)
    const int fps = Time::TargetFrameRate();
    double seconds = app->FixedFrameDuration();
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
        if (options.keepsApplicationScreen)
            app->PlatformResize(layout.pixelWidth, layout.pixelHeight);
        else
            FollowDrawableSize(*app, *gl, layout.pixelWidth, layout.pixelHeight);
    }
    if (options.keepsApplicationScreen)
        ShowScreen();
    FollowSafeArea();
    Time::SetHeld(TimeHold::Sideways, translator.Sideways());
    RunShownFrame(*app, options.runFrames, options.fixedStep, seconds);
    gl->Present();
    if (app->QuitRequested()) {
        // The frame saved what the game asked to keep; a page cannot close, so the player lands where the
        // game said a quit leads.
        app->CancelQuit();
        if (!app->SceneAfterQuit().empty())
            app->LoadScene(app->SceneAfterQuit());
    }
    if (acted)
        SyncBackTrap(app->BackWanted() ? 1 : 0);
    SyncWakeLock(app->KeepScreenAwake() ? 1 : 0);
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

bool PlayNextInBrowser(std::function<Application&()> next, BrowserOptions options) {
    if (!currentRun)
        return false;
    currentRun->PlayNext(std::move(next), std::move(options));
    return true;
}

} // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void BrowserBackPressed() {
    if (Engine::currentRun)
        Engine::currentRun->BackPressed();
}
