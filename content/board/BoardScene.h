#pragma once
// BoardScene: a scene holding the board part of the main scene and what it needs to run a game: the
// framework's services (score keeper, coin wallet, sound manager), the game manager, the scene installer with
// a given settings asset, the camera and the board of BoardBuilder. No menus, heads-up texts or coins: tests
// start a game through the game manager, drive the pointer, and watch the balls through the real physics.

#include "content/board/BoardBuilder.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/settings/GamePlaySetting.h"

#include <memory>

namespace Content {

/// What BuildBoardScene made; all owned by the scene.
struct BoardSceneParts {
    MainGame::Flow::GameManager* gameManager = nullptr;
    MainGame::Settings::MainSceneInstaller* installer = nullptr;
    Framework::ScoreKeeper* scoreKeeper = nullptr;
    Framework::CoinWallet* coinWallet = nullptr;
    Framework::SoundManager* soundManager = nullptr;
    Engine::Camera* camera = nullptr;
    BoardParts board;
};

/// Builds the scene's objects (the first phase of loading); `setting` is shared with the caller.
BoardSceneParts BuildBoardScene(Engine::Scene& scene,
                                std::shared_ptr<const MainGame::Settings::GamePlaySetting> setting);

} // namespace Content
