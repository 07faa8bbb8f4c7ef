#pragma once
// BoardBuilder: lays out the board part of the main scene.
//
// Build() creates, in the scene being built (the first phase of loading, before activation):
// - "Board": the board object, carrying BallShooter, BoardStateHandler and BallsSpawner (in that order; the
//   coin spawner is added by the main scene's builder), with the board plane, four walls (static box
//   colliders that keep the balls on the field), the barrel pad and the ammunition tray as children, and
//   "BallsHolder", the parent of every ball the shooter and the spawner create;
// - "InputSurface": the drag surface, a wide thin box collider whose top face is the board's plane (y = 0),
//   on GameLayers::InputSurface, carrying the PlayerInputHandler. Its layer collides with nothing, and the
//   builder points the event system's world ray at that layer only, so balls and walls never hide the surface
//   and every drag point is a point of the board's plane;
// - "AimingAids": AimArrow, ForceLine and TouchCircle, with the arrow (a flat arrow lying on the board at the
//   barrel, the force line riding on it backwards) and the touch circle (an overlay ring), all on
//   GameLayers::AimingAid; and AimPath, with the path's dots, the ring where the path ends and the power
//   meter in the arrow's shaft, on that layer too;
// - "Shop": the BallSetManager, filled with every ball set offer (the first one free, the default).
// Every component that reads settings refers to `installer`.

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/board/AimArrow.h"
#include "game/board/AimPath.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/board/BoardStateHandler.h"
#include "game/board/ForceLine.h"
#include "game/board/TouchCircle.h"
#include "game/input/PlayerInputHandler.h"
#include "game/settings/MainSceneInstaller.h"
#include "game/shop/BallSetManager.h"

namespace Content {

/// What Build() made; all owned by the scene.
struct BoardParts {
    Engine::GameObject* board = nullptr;
    MainGame::Board::BallShooter* shooter = nullptr;
    MainGame::Board::BoardStateHandler* boardState = nullptr;
    MainGame::Board::BallsSpawner* spawner = nullptr;
    Engine::Transform* ballsHolder = nullptr;
    std::vector<Engine::GameObject*> walls;
    Engine::GameObject* inputSurface = nullptr;
    MainGame::Input::PlayerInputHandler* input = nullptr;
    MainGame::Board::AimArrow* aimArrow = nullptr;
    MainGame::Board::ForceLine* forceLine = nullptr;
    MainGame::Board::TouchCircle* touchCircle = nullptr;
    MainGame::Board::AimPath* aimPath = nullptr;
    /// The arrow's object (shown during a drag), the force line's scaled object, the circle's widget.
    Engine::Transform* arrow = nullptr;
    Engine::Transform* line = nullptr;
    Engine::Image* circle = nullptr;
    MainGame::Shop::BallSetManager* ballSetManager = nullptr;
};

class BoardBuilder {
public:
    /// Inner faces of the walls: x from -FieldHalfWidth to FieldHalfWidth, z from FieldNearZ to FieldFarZ.
    static constexpr float FieldHalfWidth = 2.5f;
    static constexpr float FieldNearZ = -5.6f;
    static constexpr float FieldFarZ = 4.1f;
    static constexpr float WallHeight = 1.0f;
    static constexpr float WallThickness = 0.3f;
    /// Half the edge of the square drag surface, centred under the board.
    static constexpr float InputSurfaceHalfSize = 20.0f;
    /// Local scale of the force line's object as authored (its y/x ratio keeps the line's proportion).
    static constexpr float ForceLineWidth = 0.02f;
    /// How far before the front wall's inner face the longest force line ends (world units): the wall hides
    /// the felt just in front of it from the camera.
    static constexpr float ForceLineWallMargin = 0.4f;
    /// Dots of the aim path: enough for the longest path across the field.
    static constexpr int AimPathDots = 32;

    static BoardParts Build(Engine::Scene& scene, MainGame::Settings::MainSceneInstaller& installer);

    /// A perspective camera tagged "MainCamera" that shows the whole field and the pull area behind the
    /// shooter on a portrait screen.
    static Engine::Camera& BuildCamera(Engine::Scene& scene);
};

} // namespace Content
