#include "content/board/BoardBuilder.h"

#include "content/look/Palette.h"
#include "content/scenes/GameLayers.h"
#include "content/shop/BallSetShopItems.h"
#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

Engine::Material Matte(const Color& color) {
    Engine::Material material;
    material.color = color;
    material.specular = 0.1f;
    return material;
}

GameObject& MakeBlock(Engine::Scene& scene, const std::string& name, Engine::Transform& parent,
                      const Vector3& center, const Vector3& size, const Engine::Material& material) {
    GameObject& block = scene.CreateGameObject(name, &parent);
    block.GetTransform().SetLocalPosition(center);
    block.GetTransform().SetLocalScale(size);
    block.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Cube(), material);
    return block;
}

void BuildWalls(Engine::Scene& scene, Engine::Transform& board, BoardParts& parts) {
    const float h = BoardBuilder::WallHeight, t = BoardBuilder::WallThickness;
    const float w = BoardBuilder::FieldHalfWidth, nearZ = BoardBuilder::FieldNearZ,
                farZ = BoardBuilder::FieldFarZ;
    const float length = farZ - nearZ + 2.0f * t;
    const float midZ = (farZ + nearZ) * 0.5f;
    struct Wall {
        const char* name;
        Vector3 center;
        Vector3 size;
    };
    const Wall walls[] = {
        {"LeftWall", {-w - t * 0.5f, h * 0.5f, midZ}, {t, h, length}},
        {"RightWall", {w + t * 0.5f, h * 0.5f, midZ}, {t, h, length}},
        {"FarWall", {0.0f, h * 0.5f, farZ + t * 0.5f}, {2.0f * w, h, t}},
        {"BackWall", {0.0f, h * 0.5f, nearZ - t * 0.5f}, {2.0f * w, h, t}},
    };
    for (const Wall& wall : walls) {
        // The collider is a unit box, so it follows the block's scale.
        GameObject& block = MakeBlock(scene, wall.name, board, wall.center, wall.size, Matte(Palette::Wall));
        block.AddComponent<Engine::BoxCollider>();
        parts.walls.push_back(&block);
    }
}

} // namespace

BoardParts BoardBuilder::Build(Engine::Scene& scene, MainGame::Settings::MainSceneInstaller& installer) {
    using namespace MainGame;
    BoardParts parts;
    const auto& shooterSetting = installer.GamePlaySetting().BallShooterSetting();

    // The shop's manager comes first: the shooter and the spawner ask it for the chosen set.
    GameObject& shop = scene.CreateGameObject("Shop");
    parts.ballSetManager = &shop.AddComponent<Shop::BallSetManager>();
    BallSetShopItems::Get().Fill(*parts.ballSetManager);

    GameObject& board = scene.CreateGameObject("Board");
    parts.board = &board;
    Engine::Transform& boardTransform = board.GetTransform();
    GameObject& holder = scene.CreateGameObject("BallsHolder", &boardTransform);
    parts.ballsHolder = &holder.GetTransform();

    const float midZ = (FieldFarZ + FieldNearZ) * 0.5f;
    MakeBlock(scene, "BoardPlane", boardTransform, {0.0f, -0.05f, midZ},
              {2.0f * FieldHalfWidth, 0.1f, FieldFarZ - FieldNearZ}, Matte(Palette::Felt));
    BuildWalls(scene, boardTransform, parts);
    const Vector3 barrel = shooterSetting.BarrelPosition();
    const Vector3 ammoBox = shooterSetting.AmmoBoxPosition();
    GameObject& pad = scene.CreateGameObject("Barrel", &boardTransform);
    pad.GetTransform().SetLocalPosition({barrel.x, 0.01f, barrel.z});
    pad.GetTransform().SetLocalScale({0.7f, 0.02f, 0.7f});
    pad.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Cylinder(), Matte(Palette::Pad));
    MakeBlock(scene, "AmmoBox", boardTransform, {ammoBox.x, 0.02f, ammoBox.z}, {0.6f, 0.04f, 0.6f},
              Matte(Palette::Pad));

    auto& shooter = board.AddComponent<Board::BallShooter>();
    auto& boardState = board.AddComponent<Board::BoardStateHandler>();
    auto& spawner = board.AddComponent<Board::BallsSpawner>();
    parts.shooter = &shooter;
    parts.boardState = &boardState;
    parts.spawner = &spawner;
    boardState.mainSceneInstaller = &installer;

    // The drag surface: its top face is the board's plane; it collides with nothing.
    GameObject& surface = scene.CreateGameObject("InputSurface");
    parts.inputSurface = &surface;
    surface.SetLayer(GameLayers::InputSurface);
    surface.GetTransform().SetPosition({0.0f, -0.05f, 0.0f});
    auto& surfaceCollider = surface.AddComponent<Engine::BoxCollider>();
    surfaceCollider.SetSize({2.0f * InputSurfaceHalfSize, 0.1f, 2.0f * InputSurfaceHalfSize});
    GameLayers::Define();
    if (auto* app = Engine::Application::Current())
        app->Events().SetWorldRaycastMask(GameLayers::Bit(GameLayers::InputSurface));
    auto& input = surface.AddComponent<Input::PlayerInputHandler>();
    input.boardStateHandler = &boardState;
    parts.input = &input;

    shooter.ballSetManager = parts.ballSetManager;
    shooter.playerInputHandler = &input;
    shooter.ballsHolder = parts.ballsHolder;
    shooter.mainSceneInstaller = &installer;
    spawner.ballsHolder = parts.ballsHolder;
    spawner.ballSetManager = parts.ballSetManager;
    spawner.mainSceneInstaller = &installer;

    // Aiming aids: the arrow lies on the board at the barrel and points along +z as authored.
    GameObject& aids = scene.CreateGameObject("AimingAids");
    aids.SetLayer(GameLayers::AimingAid);
    GameObject& arrow = scene.CreateGameObject("AimArrow");
    arrow.SetLayer(GameLayers::AimingAid);
    arrow.GetTransform().SetPosition({barrel.x, 0.03f, barrel.z});
    arrow.GetTransform().SetRotation(Engine::Math::Euler(90.0f, 0.0f, 0.0f));
    parts.arrow = &arrow.GetTransform();
    GameObject& picture = scene.CreateGameObject("ArrowPicture", &arrow.GetTransform());
    picture.SetLayer(GameLayers::AimingAid);
    picture.GetTransform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    picture.GetTransform().SetLocalScale({0.6f, 1.0f, 1.0f});
    Engine::Material arrowMaterial;
    arrowMaterial.unlit = true;
    auto& arrowRenderer = picture.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Arrow(), arrowMaterial);
    // The force line stretches backwards from the barrel, towards the finger, but only over the felt: its
    // frame shortens it so that the longest line ends before the front wall (which would hide its end) and
    // well above the ball counter under the board.
    GameObject& reach = scene.CreateGameObject("ForceLineReach", &arrow.GetTransform());
    reach.SetLayer(GameLayers::AimingAid);
    const float longest = installer.GamePlaySetting().ForceLineSetting().MaxSizeClamp();
    const float room = std::max(barrel.z - FieldNearZ - ForceLineWallMargin, 0.1f);
    reach.GetTransform().SetLocalScale({1.0f, longest > room ? room / longest : 1.0f, 1.0f});
    GameObject& line = scene.CreateGameObject("ForceLine", &reach.GetTransform());
    line.SetLayer(GameLayers::AimingAid);
    line.GetTransform().SetLocalScale({ForceLineWidth, 1.0f, ForceLineWidth});
    parts.line = &line.GetTransform();
    GameObject& linePicture = scene.CreateGameObject("ForceLinePicture", &line.GetTransform());
    linePicture.SetLayer(GameLayers::AimingAid);
    linePicture.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    Engine::Material lineMaterial;
    lineMaterial.unlit = true;
    lineMaterial.color = Color(1.0f, 1.0f, 1.0f, 0.8f);
    linePicture.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Cube(), lineMaterial);

    GameObject& circleObject = scene.CreateGameObject("TouchCircle");
    circleObject.SetLayer(GameLayers::AimingAid);
    auto& circle = circleObject.AddComponent<Engine::Image>();
    // A thin, see-through ring: a press near the shooter leaves its balls readable under it.
    circle.SetShape(Engine::ImageShape::Ring);
    circle.SetSize({64.0f, 64.0f});
    circle.SetLineWidth(3.0f);
    parts.circle = &circle;

    auto& aimArrow = aids.AddComponent<Board::AimArrow>();
    aimArrow.mainSceneInstaller = &installer;
    aimArrow.arrowImage = &arrowRenderer;
    aimArrow.aimArrow = &arrow.GetTransform();
    aimArrow.playerInputHandler = &input;
    auto& forceLine = aids.AddComponent<Board::ForceLine>();
    forceLine.playerInputHandler = &input;
    forceLine.forceLineScaleObject = &line.GetTransform();
    forceLine.mainSceneInstaller = &installer;
    auto& touchCircle = aids.AddComponent<Board::TouchCircle>();
    touchCircle.touchCircle = &circle;
    touchCircle.shootableColor = Color(1.0f, 1.0f, 1.0f, 0.55f);
    touchCircle.playerInputHandler = &input;
    // The path, its end ring and the power meter: made once, moved and tinted by the aim path.
    auto& aimPath = aids.AddComponent<Board::AimPath>();
    aimPath.playerInputHandler = &input;
    aimPath.ballShooter = &shooter;
    aimPath.arrowImage = &arrowRenderer;
    // The path stops at what a shot ball bounces off: the walls and the balls.
    aimPath.castLayerMask = GameLayers::Bit(GameLayers::Scenery) | GameLayers::Bit(GameLayers::Ball);
    Engine::Material dotMaterial;
    dotMaterial.unlit = true;
    dotMaterial.transparent = true;
    const auto dotMesh = Engine::Mesh::Sphere(10, 6);
    for (int i = 0; i < AimPathDots; ++i) {
        GameObject& dot = scene.CreateGameObject("AimPathDot", &aids.GetTransform());
        dot.SetLayer(GameLayers::AimingAid);
        dot.GetTransform().SetPosition({0.0f, 0.06f, 0.0f});
        dot.GetTransform().SetLocalScale(Vector3(0.14f));
        aimPath.pathDots.emplace_back(&dot.AddComponent<Engine::MeshRenderer>(dotMesh, dotMaterial));
    }
    GameObject& marker = scene.CreateGameObject("AimPathEnd", &aids.GetTransform());
    marker.SetLayer(GameLayers::AimingAid);
    marker.GetTransform().SetPosition({0.0f, 0.04f, 0.0f});
    marker.GetTransform().SetRotation(Engine::Math::Euler(90.0f, 0.0f, 0.0f));
    aimPath.hitMarker = &marker.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Ring(0.78f), dotMaterial);
    // The meter fills the arrow's shaft from its base, a hair above the picture.
    GameObject& meter = scene.CreateGameObject("PowerMeter", &arrow.GetTransform());
    meter.SetLayer(GameLayers::AimingAid);
    meter.GetTransform().SetLocalPosition({0.0f, 0.35f, -0.01f});
    meter.GetTransform().SetLocalScale({0.1f, 0.0f, 0.01f});
    Engine::Material meterMaterial;
    meterMaterial.unlit = true;
    aimPath.powerMeter = &meter.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Cube(), meterMaterial);
    aimPath.meterBase = 0.35f;
    aimPath.meterLength = 0.6f;
    parts.aimPath = &aimPath;
    parts.aimArrow = &aimArrow;
    parts.forceLine = &forceLine;
    parts.touchCircle = &touchCircle;
    return parts;
}

Engine::Camera& BoardBuilder::BuildCamera(Engine::Scene& scene) {
    GameObject& object = scene.CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    // Above and behind the shooter, looking down the field at about 60 degrees: on a 9:16 screen the board
    // spans nearly the whole width and the height between the score at the top and the ball count below.
    object.GetTransform().SetPosition({0.0f, 11.0f, -7.5f});
    object.GetTransform().SetRotation(Engine::Math::Euler(62.0f, 0.0f, 0.0f));
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetCullingMask(GameLayers::BoardMask());
    camera.SetFieldOfView(60.0f);
    // A phone taller than 9:16 sees more felt above and below, never less of the board's width.
    camera.SetKeptAspect(9.0f / 16.0f);
    camera.SetClipPlanes(0.3f, 100.0f);
    camera.SetBackgroundColor(Palette::BackgroundTop);
    camera.SetBackgroundBottomColor(Palette::BackgroundBottom);
    camera.SetVignette(Palette::Vignette);
    return camera;
}

} // namespace Content
