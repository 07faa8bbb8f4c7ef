/*
 * Assembles a playable board scene from nothing: service components first, then the installer with
 * its settings, the game manager, the camera and the board. Each step stores what it made in the
 * returned parts, whose pointers stay valid only as long as the scene keeps those objects.
 */
#include "content/board/BoardScene.h"

namespace Content {

BoardSceneParts BuildBoardScene(Engine::Scene& scene,
                                std::shared_ptr<const MainGame::Settings::GamePlaySetting> setting) {
    BoardSceneParts parts;
    Engine::GameObject& services = scene.CreateGameObject("Services");
    parts.scoreKeeper = &services.AddComponent<Framework::ScoreKeeper>();
    parts.coinWallet = &services.AddComponent<Framework::CoinWallet>();
    parts.soundManager = &services.AddComponent<Framework::SoundManager>();

    Engine::GameObject& installerObject = scene.CreateGameObject("MainSceneInstaller");
    parts.installer = &installerObject.AddComponent<MainGame::Settings::MainSceneInstaller>();
    // Set before BoardBuilder::Build receives the installer; the move leaves `setting` empty for
    // the rest of this function.
    parts.installer->SetGamePlaySetting(std::move(setting));

    parts.gameManager = &scene.CreateGameObject("GameManager").AddComponent<MainGame::Flow::GameManager>();
    parts.camera = &BoardBuilder::BuildCamera(scene);
    parts.board = BoardBuilder::Build(scene, *parts.installer);
    return parts;
}

} // namespace Content
