/*
 * Runs one scene at a time: a registered builder fills a fresh Scene, and RunFrame() then drives
 * it. A load requested while a scene runs waits in pendingLoad until the frame is over, so the
 * scene is not torn down in the middle of its own callbacks. Focus and pause reports from the
 * platform go through the event queue and return through the handler set in the constructor to the
 * Notify methods.
 */
#include "engine/app/Application.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Widget.h"

namespace Engine {

namespace {
Application* currentApplication = nullptr;
// A slow frame never runs more physics than this; the game slows down instead of spiralling.
constexpr int maxStepsPerFrame = 8;
} // namespace

Application* Application::Current() {
    return currentApplication;
}

// Starts with null backends, so a frame can run before a platform installs real ones.
Application::Application(ApplicationSettings s)
    : settings(std::move(s)), renderer(std::make_unique<NullRenderBackend>()),
      ui(std::make_unique<NullUiBackend>()), audio(std::make_unique<NullAudioBackend>()) {
    currentApplication = this;
    Time::Reset();
    Input::Reset();
    Random::InitState(settings.seed);
    Screen::SetSize(settings.screenWidth, settings.screenHeight);
    if (settings.dataDirectory.empty())
        Preferences::OpenInMemory();
    else
        Preferences::Open(settings.dataDirectory / "preferences.json");
    events.SetPlatformHandler([this](const InputEvent& event) {
        if (event.type == InputEvent::Type::Focus)
            NotifyFocus(event.flag);
        else if (event.type == InputEvent::Type::Pause)
            NotifyPause(event.flag);
    });
}

Application::~Application() {
    // The scene goes first, while Current() still answers, so what its components write to the
    // preferences as they are destroyed is included in the save below.
    scene.reset();
    Preferences::SaveIfRequested(true);
    if (currentApplication == this)
        currentApplication = nullptr;
}

void Application::RegisterScene(std::string name, SceneBuilder builder) {
    registry.push_back({std::move(name), std::move(builder)});
}

// With duplicate names the first one registered wins; later ones can only be loaded by index.
std::optional<std::size_t> Application::Find(const std::string& name) const {
    for (std::size_t i = 0; i < registry.size(); ++i)
        if (registry[i].name == name)
            return i;
    return std::nullopt;
}

void Application::LoadScene(const std::string& name) {
    const auto index = Find(name);
    if (!index) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list.");
        return;
    }
    if (!scene)
        ReplaceScene(*index);
    else
        pendingLoad = index;
}

void Application::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= registry.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because the build's scene list has " +
                   std::to_string(registry.size()) + " scenes.");
        return;
    }
    if (!scene)
        ReplaceScene(static_cast<std::size_t>(buildIndex));
    else
        pendingLoad = static_cast<std::size_t>(buildIndex);
}

void Application::ReplaceScene(std::size_t index) {
    // The old scene ends completely (OnDisable, OnDestroy) before the new one is built.
    scene.reset();
    Preferences::SaveIfRequested(true);
    events.Reset();
    // Physics starts level with game time, so time that passed before this scene is not made up in
    // steps.
    physicsClock = Time::GameTime();
    scene = std::make_unique<Scene>(registry[index].name, static_cast<int>(index));
    Scene::SetCurrent(scene.get());
    registry[index].builder(*scene);
    scene->Activate();
}

float Application::FixedFrameDuration() const {
    const int fps = Time::TargetFrameRate();
    // A cap of zero or less means no cap and gives 1/60.
    return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
}

void Application::RunFrame(float unscaledSeconds) {
    if (!scene)
        return;
    Scene& current = *scene;
    Scene::SetCurrent(&current);
    Time::BeginFrame(unscaledSeconds);
    current.Tasks().SetPhase(Time::FrameCount(), false);

    events.ProcessFrame();
    current.RunStarts();

    const float step = Time::FixedDeltaTime();
    int steps = 0;
    // The clock carries the remainder over: with a step of 0.02, 0.05 s of game time gives two
    // steps and leaves 0.01 for the next frame. The tolerance keeps rounding from delaying a step
    // that is due exactly now.
    while (Time::GameTime() - physicsClock >= step - 1e-7 && steps < maxStepsPerFrame) {
        physicsClock += step;
        current.Physics().Step(step);
        ++steps;
    }
    // At the limit the backlog is dropped. If game time moved 0.5 s, eight steps cover 0.16 s and
    // the other 0.34 s is never simulated.
    if (steps == maxStepsPerFrame)
        physicsClock = Time::GameTime();

    current.RunUpdates();
    current.ResumeTasksAfterUpdate();

    Widget::LayoutAll();
    renderer->Render(current);
    ui->Draw(current);

    current.ResumeTasksAtEndOfFrame();
    current.FlushDestroyed();
    Preferences::SaveIfRequested(QuitRequested());

    if (pendingLoad) {
        // The request is cleared before the scene is replaced, because the new scene's builder or
        // activation may ask for another load, which must survive until the next frame ends.
        const std::size_t index = *pendingLoad;
        pendingLoad.reset();
        ReplaceScene(index);
    }
}

void Application::Redraw() {
    if (!scene)
        return;
    Scene::SetCurrent(scene.get());
    Widget::LayoutAll();
    renderer->Render(*scene);
    ui->Draw(*scene);
}

void Application::RunFixedFrames(int frames) {
    for (int i = 0; i < frames && !QuitRequested(); ++i)
        RunFrame(FixedFrameDuration());
}

// Saves after the broadcast, so whatever components store in response is written too.
void Application::NotifyFocus(bool hasFocus) {
    if (scene)
        scene->BroadcastFocus(hasFocus);
    // A phone may end a game that has gone to the background without another word.
    if (!hasFocus)
        Preferences::SaveIfRequested(true);
}

// The event waits for the next frame, which may never come, hence the immediate save. If the frame
// does run, NotifyFocus() saves again with what the components added.
void Application::PlatformFocus(bool hasFocus) {
    events.Push(InputEvent::FocusChanged(hasFocus));
    if (!hasFocus)
        Preferences::SaveIfRequested(true);
}

void Application::PlatformPause(bool paused) {
    events.Push(InputEvent::PauseChanged(paused));
    if (paused)
        Preferences::SaveIfRequested(true);
}

void Application::PlatformResize(int width, int height) {
    events.Push(InputEvent::ScreenResized(width, height));
}

void Application::NotifyPause(bool paused) {
    if (scene)
        scene->BroadcastPause(paused);
    if (paused)
        Preferences::SaveIfRequested(true);
}

} // namespace Engine
