/*
 * Forwards scene requests to the current application; a reload is a load by the name of the scene
 * that holds this object.
 */
#include "game/flow/SceneTransporter.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"

namespace MainGame::Flow {

void SceneTransporter::ReloadScene() {
    // An object outside a scene has no name to load, so the request is dropped.
    if (Engine::Scene* scene = GetGameObject().GetScene())
        LoadScene(scene->Name());
}

void SceneTransporter::LoadScene() {
    ReloadScene();
}

void SceneTransporter::LoadScene(const std::string& sceneName) {
    if (Engine::Application* application = Engine::Application::Current())
        application->LoadScene(sceneName);
}

void SceneTransporter::LoadScene(int sceneIndex) {
    if (Engine::Application* application = Engine::Application::Current())
        application->LoadScene(sceneIndex);
}

} // namespace MainGame::Flow
