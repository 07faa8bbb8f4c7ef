// Scene loads for interface buttons: reload by the active scene's name, and loads by name and by index.

#include "game/flow/SceneTransporter.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::Scene;
using MainGame::Flow::SceneTransporter;

namespace {

// Counts how often the builder of "Main" runs, which tells a real rebuild from a scene that merely
// kept its name. Both scenes hold a transporter, so a test can go on from whichever is active, and
// a frame is run after each load request before the result is checked.
struct Loads : ::testing::Test {
    Application app;
    int mainBuilds = 0;

    void SetUp() override {
        app.RegisterScene("Title",
                          [](Scene& scene) { scene.CreateGameObject("t").AddComponent<SceneTransporter>(); });
        app.RegisterScene("Main", [this](Scene& scene) {
            ++mainBuilds;
            scene.CreateGameObject("m").AddComponent<SceneTransporter>();
        });
        app.LoadScene("Main");
        app.RunFrame(0.1f);
    }
    // Looked up afresh on each call, because a load replaces the scene and a reference kept from
    // before it would dangle.
    SceneTransporter& Transporter() { return *app.ActiveScene()->FindObjectOfType<SceneTransporter>(); }
};

TEST_F(Loads, ReloadAndLoadWithoutArgumentsBuildTheActiveSceneAgain) {
    Transporter().ReloadScene();
    app.RunFrame(0.1f);
    EXPECT_EQ(mainBuilds, 2);
    Transporter().LoadScene();
    app.RunFrame(0.1f);
    EXPECT_EQ(mainBuilds, 3);
    EXPECT_EQ(app.ActiveScene()->Name(), "Main");
}

TEST_F(Loads, LoadByNameAndByIndexReplaceTheScene) {
    Transporter().LoadScene(std::string("Title"));
    app.RunFrame(0.1f);
    EXPECT_EQ(app.ActiveScene()->Name(), "Title");
    // Index 1 is "Main": indices count from 0 in order of registration, and "Title" was registered
    // first.
    Transporter().LoadScene(1);
    app.RunFrame(0.1f);
    EXPECT_EQ(app.ActiveScene()->Name(), "Main");
    EXPECT_EQ(mainBuilds, 2);
}

} // namespace
