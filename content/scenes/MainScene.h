#pragma once
// The main scene: everything one game needs, wired as the game's subsystems meet.
//
//   GameManager           the state machine (frame-rate cap, score reset, Prepare)
//   Services              ScoreKeeper, CoinWallet, SoundManager (entries filled with the game's sounds)
//   MainSceneInstaller    hands out the settings asset
//   Main Camera           the board's camera; CameraShaker shakes it on explosions
//   Board                 shooter, board state, ball spawner and the coin spawner, with the field's walls
//   InputSurface          the drag surface; AimingAids the arrow, force line and touch circle
//   Shop                  the ball-set manager (the shop's offers)
//   HUD                   the ammunition count, the refill notice and the low-ammunition warning
//   BoardEffects, FeedbackHud  merge and explosion effects, score popups, the coin counter, the out-of-balls
//                         countdown, the board-clear tally and the first game's hint (FeedbackBuilder)
//   SoundEffects          the sound router
//   Shell                 pause panel, time-scale pause and the back key's exit prompt
//   ShopScreen            the shop carousel with its camera, price and buttons, shown by the menu's shop
//                         frame
//
// The settings asset is read once, when the scene is registered, and shared by every load of the scene.

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "game/settings/GamePlaySetting.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Content {

inline constexpr const char* MainSceneName = "Main";

/// Reads the settings asset from `settingsFile` (empty: the shipped one) and registers the main scene.
/// `extra`, when given, adds to every load of the scene after the main scene's own objects (a demo player).
void RegisterMainScene(Engine::Application& application, const std::filesystem::path& settingsFile = {},
                       std::function<void(Engine::Scene&)> extra = {});

/// Builds the main scene's objects with `settings` (the first phase of loading).
void BuildMainScene(Engine::Scene& scene,
                    const std::shared_ptr<const MainGame::Settings::GamePlaySetting>& settings);

} // namespace Content
