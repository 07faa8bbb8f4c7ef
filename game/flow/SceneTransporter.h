#pragma once
// SceneTransporter: loads or reloads scenes for interface buttons. Each load replaces the whole current scene
// at the end of the frame. The game's own restart does not go through here (the game manager reloads itself).

#include "engine/core/Component.h"

#include <string>

namespace MainGame::Flow {

class SceneTransporter : public Engine::Component {
    ENGINE_COMPONENT(SceneTransporter)
public:
    /// Loads the active scene again, by its name.
    void ReloadScene();
    /// Same as ReloadScene().
    void LoadScene();
    void LoadScene(const std::string& sceneName);
    /// Loads the scene at that index of the build's scene list.
    void LoadScene(int sceneIndex);
};

} // namespace MainGame::Flow
