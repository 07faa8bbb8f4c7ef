// Scene registry and loading: by name and index, replacement at the end of the frame, static state that
// survives a reload, unknown scenes, and quitting.

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::Scene;
using Tests::Journal;

namespace {

// Runs an Application frame by frame and checks which scene is active and which callbacks ran
// after each load or quit request. Counter works from inside the scene: its Update requests a
// reload mid-frame and stores what it saw in a static, because the instance is gone once the frame
// has ended. Recorder components log to the shared Journal, which shows the order of teardown and
// build. Scenes are registered before they are loaded, and their order of registration gives the
// build index.
struct Counter : Engine::Component {
    ENGINE_COMPONENT(Counter)
public:
    static inline int loads = 0; // static state, as the game's play counter keeps
    void Awake() override { ++loads; }
    void Update() override {
        if (reloadNow) {
            reloadNow = false;
            Application::Current()->LoadScene("Main");
            seenAfterRequest = Scene::Current()->Find("marker") != nullptr;
        }
    }
    bool reloadNow = false;
    static inline bool seenAfterRequest = false;
};

TEST(SceneLoadingTest, ReloadReplacesTheSceneAtTheEndOfTheFrameAndKeepsStatics) {
    Application app;
    // The counter is static and outlives any Application, so a repeated run in the same process
    // would otherwise start from an old count.
    Counter::loads = 0;
    app.RegisterScene("Main", [](Scene& scene) {
        scene.CreateGameObject("marker").AddComponent<Counter>();
        scene.CreateGameObject("recorder").AddComponent<Tests::Recorder>().label = "recorder";
    });
    app.RegisterScene("Shop", [](Scene& scene) { scene.CreateGameObject("shop"); });
    app.LoadScene("Main");
    // No frame has run yet, so this first load has already built the scene and woken Counter
    // inside LoadScene.
    ASSERT_EQ(Counter::loads, 1);
    app.RunFrame(0.02f);

    // Both pointers lead into the scene that the next RunFrame replaces, so neither may be used
    // after it.
    Scene* first = app.ActiveScene();
    auto* counter = first->Find("marker")->GetComponent<Counter>();
    counter->reloadNow = true;
    Journal().clear();
    app.RunFrame(0.02f);
    EXPECT_TRUE(Counter::seenAfterRequest) << "the old scene lasts until the end of the frame";
    EXPECT_EQ(Counter::loads, 2) << "static state survives and the new scene woke";
    // One Update comes from the old scene, then its teardown, then the new scene's start; the new
    // recorder gets no Update in this frame.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"recorder.Update", "recorder.OnDisable", "recorder.OnDestroy",
                                        "recorder.OnValidate", "recorder.Awake", "recorder.OnEnable"}))
        << "the old scene ends before the new one is built";

    // Main was registered first and has index 0, so 1 is Shop.
    app.LoadScene(1);
    app.RunFrame(0.02f);
    EXPECT_EQ(app.ActiveScene()->Name(), "Shop");
    EXPECT_EQ(app.ActiveScene()->BuildIndex(), 1);
}

TEST(SceneLoadingTest, UnknownScenesLogAnErrorAndChangeNothing) {
    Application app;
    app.RegisterScene("Main", [](Scene& scene) { scene.CreateGameObject("marker"); });
    app.LoadScene("Main");
    Engine::LogCapture log;
    app.LoadScene("Missing");
    app.LoadScene(5);
    app.LoadScene(-1);
    // A frame has to end here, since a replacement wrongly queued by one of the three calls would
    // only show then.
    app.RunFrame(0.02f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
    EXPECT_NE(app.ActiveScene()->Find("marker"), nullptr);
}

TEST(SceneLoadingTest, QuitStopsAFixedRun) {
    Application app;
    struct Quitter : Engine::Component {
        ENGINE_COMPONENT(Quitter)
    public:
        int frames = 0;
        void Update() override {
            if (++frames == 3)
                Application::Current()->Quit();
        }
    };
    Quitter* quitter = nullptr;
    app.RegisterScene("Main",
                      [&](Scene& scene) { quitter = &scene.CreateGameObject("q").AddComponent<Quitter>(); });
    app.LoadScene("Main");
    // The third Update requests the quit, so 97 of the 100 frames are not run; the scene stays
    // alive, which keeps quitter readable.
    app.RunFixedFrames(100);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(quitter->frames, 3);
}

} // namespace
