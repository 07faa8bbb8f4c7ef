#pragma once
// Application: the frame loop, the scene registry and the platform services of one run.
//
// One frame, in order:
//   1. time advances (scaled by the time scale)
//   2. input: queued pointer and key events are dispatched (EventSystem)
//   3. Start of components that have not started
//   4. physics: as many fixed steps (0.02 scaled seconds) as the scaled time allows, each followed by its
//      contact and trigger callbacks
//   5. Update of every active component
//   6. frame tasks waiting for the next frame or for seconds
//   7. widget layout, drawing (render and UI backends)
//   8. frame tasks waiting for the end of the frame
//   9. destruction of objects destroyed during the frame; a requested scene load replaces the scene
//  10. a requested preference save, when due (see Preferences::RequestSave)
//
// Backends are swapped at start (headless: null render, UI and audio); game code cannot tell.
// Only one Application exists at a time; Current() returns it.

#include "engine/app/PlatformQuestion.h"
#include "engine/audio/AudioBackend.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiBackend.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Scene;

/// Builds a scene's objects and their authored fields (the first phase of loading).
using SceneBuilder = std::function<void(Scene&)>;

struct ApplicationSettings {
    /// Where the preference file lives; empty keeps preferences in memory only.
    std::filesystem::path dataDirectory;
    std::uint64_t seed = 1;
    int screenWidth = 540;
    int screenHeight = 960;
};

class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    /// Adds a scene to the build's list; its index is its position in the list.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Loads a scene. With no scene running it loads at once; otherwise at the end of the current frame.
    /// Unknown names and indices log an error and change nothing.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    Scene* ActiveScene() const { return scene.get(); }
    std::size_t SceneCount() const { return registry.size(); }

    /// Runs one frame that lasted `unscaledSeconds` of real time.
    void RunFrame(float unscaledSeconds);
    /// Draws the scene as it stands (layout, render, widgets) without running a frame: nothing moves, no
    /// input is taken, the frame count stays (a paused replay is shown this way).
    void Redraw();
    /// The frame duration a fixed-step run uses: 1 / the frame-rate cap (1/60 without a cap).
    float FixedFrameDuration() const;
    /// Runs `frames` frames of FixedFrameDuration() (a headless run), stopping early on Quit().
    void RunFixedFrames(int frames);

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested || quitSoon.load(std::memory_order_relaxed); }
    /// Quit() for a signal handler (async-signal-safe: it only sets a lock-free flag): the frame loop ends
    /// after the current frame and the preferences are saved on the way out, as for Quit().
    static void QuitSoon() noexcept { quitSoon.store(true, std::memory_order_relaxed); }
    /// Forgets a quit request the platform cannot honour (a web page cannot close itself).
    void CancelQuit() {
        quitRequested = false;
        quitSoon.store(false, std::memory_order_relaxed);
    }
    /// Whether the application can end itself (a window can; a web page cannot, the browser leaves it).
    bool CanQuit() const { return canQuit; }
    void SetCanQuit(bool value) { canQuit = value; }
    /// Where a quit leads on a platform that cannot end the application (a web page): the scene it loads
    /// once it has forgotten the quit request. The game names it when it quits; empty (at start): the
    /// platform stays where it is.
    const std::string& SceneAfterQuit() const { return sceneAfterQuit; }
    void SetSceneAfterQuit(std::string sceneName) { sceneAfterQuit = std::move(sceneName); }
    /// Whether the game answers the back key now (a panel to close, a game to leave). A platform with a back
    /// of its own (the browser's history) passes its back gesture to the game only while this holds and
    /// otherwise lets it do what it does for any page. The game answers through BackWantedQuestion; false
    /// while nothing answers.
    bool BackWanted() const { return backWanted.Ask(); }
    PlatformQuestion& BackWantedQuestion() { return backWanted; }
    /// Focus and pause notifications, passed to every active component at once.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    /// What a platform calls when it reports focus, pause or a new screen size: the event is queued with
    /// the input (a recorder sees it, a replay plays it in its frame) and reaches the components at the
    /// start of the next frame. Losing the focus or pausing saves the preferences at once, as a phone may
    /// end an application in the background without another word.
    void PlatformFocus(bool hasFocus);
    void PlatformPause(bool paused);
    void PlatformResize(int width, int height);

    EventSystem& Events() { return events; }
    RenderBackend& Renderer() { return *renderer; }
    UiBackend& Ui() { return *ui; }
    AudioBackend& Audio() { return *audio; }
    HapticsBackend& Haptics() { return *haptics; }
    void SetHaptics(std::unique_ptr<HapticsBackend> backend) { haptics = std::move(backend); }
    /// Whether the screen should stay on now (a game in progress); platforms that can keep it awake do. The
    /// game answers through KeepScreenAwakeQuestion; false while nothing answers.
    bool KeepScreenAwake() const { return keepScreenAwake.Ask(); }
    PlatformQuestion& KeepScreenAwakeQuestion() { return keepScreenAwake; }
    void SetRenderer(std::unique_ptr<RenderBackend> backend) { renderer = std::move(backend); }
    void SetUi(std::unique_ptr<UiBackend> backend) { ui = std::move(backend); }
    void SetAudio(std::unique_ptr<AudioBackend> backend) { audio = std::move(backend); }
    const ApplicationSettings& Settings() const { return settings; }

private:
    void ReplaceScene(std::size_t index);
    std::optional<std::size_t> Find(const std::string& name) const;

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    ApplicationSettings settings;
    std::vector<Entry> registry;
    std::unique_ptr<Scene> scene;
    std::optional<std::size_t> pendingLoad;
    EventSystem events;
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<UiBackend> ui;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<HapticsBackend> haptics = std::make_unique<NullHapticsBackend>();
    PlatformQuestion keepScreenAwake;
    double physicsClock = 0.0;
    bool quitRequested = false;
    bool canQuit = true;
    std::string sceneAfterQuit;
    PlatformQuestion backWanted;
    static inline std::atomic<bool> quitSoon{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
};

} // namespace Engine
