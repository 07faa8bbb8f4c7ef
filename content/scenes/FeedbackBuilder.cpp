/*
 * Puts together the objects that give a game its visual feedback and wires them to the board.
 * Small helpers each create a child object, add one component with its look and return a
 * reference; the group builders call them and store the addresses in the feedback components.
 * Build runs the groups in turn: the board effects get a root of their own, while the coin
 * counter, end-of-game panels and first-shot hint share one HUD object. Nothing here animates or
 * reacts to play; the components receive their pools and references and do that work. The board
 * parts, installer and ball counter text must exist beforehand.
 */
#include "content/scenes/FeedbackBuilder.h"

#include "content/scenes/GameLayers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "framework/menu/MenuLayout.h"
#include "game/coins/CoinSpawner.h"
#include "game/feedback/AmmoRefillPop.h"
#include "game/feedback/BallLeaveEffects.h"
#include "game/feedback/BoardClearTally.h"
#include "game/feedback/CoinCounterDisplay.h"
#include "game/feedback/FirstShotHint.h"
#include "game/feedback/OutOfBallsNotice.h"
#include "game/feedback/ScorePopups.h"
#include "game/feedback/TextPop.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr Color Gold = Color::FromHex(0xffd54f);
constexpr Color Warm = Color::FromHex(0xffb74d);
// Behind words shown over the board or beside it.
constexpr Color Backdrop = Color::FromHex(0x1d2b3a, 0.82f);

// When `anchored` is false the anchor and offset arguments are ignored and the text keeps its
// default placement, as the pooled score popups do.
Engine::Text& AddText(Engine::Scene& scene, GameObject& parent, const char* name, const std::string& value,
                      float size, const Color& color, bool anchored = true, Vector2 anchor = {0.5f, 0.5f},
                      Vector2 offset = Vector2(0.0f)) {
    GameObject& object = scene.CreateGameObject(name, &parent.GetTransform());
    auto& text = object.AddComponent<Engine::Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetBold(true);
    // The box height follows the font size, so size 46 gives a box of 460 by 69. Callers that need
    // another box call SetSize again afterwards.
    text.SetSize({460.0f, size * 1.5f});
    if (anchored)
        text.SetAnchor(anchor, offset);
    return text;
}

// Sets no anchor: callers chain SetAnchor on the result, or leave the image unplaced when a
// feedback component is handed it to move, as with the flying coins.
Engine::Image& AddImage(Engine::Scene& scene, GameObject& parent, const char* name, Engine::ImageShape shape,
                        const Color& color, Vector2 size) {
    GameObject& object = scene.CreateGameObject(name, &parent.GetTransform());
    auto& image = object.AddComponent<Engine::Image>();
    image.SetShape(shape);
    image.SetColor(color);
    image.SetSize(size);
    return image;
}

// The mesh is shared by pointer, so a whole pool refers to one piece of geometry. Moving the
// parameter gives up only this function's own copy of the pointer; the caller's stays good for the
// next call.
Engine::MeshRenderer& AddEffectMesh(Engine::Scene& scene, GameObject& parent, const char* name,
                                    std::shared_ptr<const Engine::Mesh> mesh, bool lit) {
    GameObject& object = scene.CreateGameObject(name, &parent.GetTransform());
    object.SetLayer(GameLayers::Effect);
    Engine::Material material;
    // `lit` drives both settings: the shockwave rings pass false and get a flat colour without
    // highlight, the merge pops and refill balls pass true and get shading with 0.6 specular.
    material.unlit = !lit;
    material.transparent = true;
    material.specular = lit ? 0.6f : 0.0f;
    return object.AddComponent<Engine::MeshRenderer>(std::move(mesh), material);
}

// The pool sizes come from the constants in FeedbackBuilder. References are assigned after
// AddComponent has returned, so code run inside that call would still see them unset.
void BuildBoardEffects(Engine::Scene& scene, const BoardParts& board) {
    GameObject& root = scene.CreateGameObject("BoardEffects");
    auto& effects = root.AddComponent<MainGame::Feedback::BallLeaveEffects>();
    effects.ballShooter = board.shooter;
    effects.ballsSpawner = board.spawner;
    effects.boardStateHandler = board.boardState;
    for (int i = 0; i < FeedbackBuilder::Bursts; ++i) {
        GameObject& object = scene.CreateGameObject("Burst", &root.GetTransform());
        object.SetLayer(GameLayers::Effect);
        auto& particles = object.AddComponent<Engine::ParticleSystem>();
        // A pooled burst belongs to no explosion yet, so it must not start by itself.
        particles.playOnAwake = false;
        particles.startLifetime = 0.7f;
        particles.gravity = 6.0f;
        effects.bursts.emplace_back(&particles);
    }
    const auto ring = Engine::Mesh::Ring(0.82f);
    for (int i = 0; i < FeedbackBuilder::Rings; ++i) {
        auto& renderer = AddEffectMesh(scene, root, "Shockwave", ring, false);
        // Lifted 0.05 above height zero, and turned a quarter about x so that a ring drawn in its
        // own x-y plane lies along x and z, the plane the balls roll in.
        renderer.GetTransform().SetPosition({0.0f, 0.05f, 0.0f});
        renderer.GetTransform().SetRotation(Engine::Math::Euler(90.0f, 0.0f, 0.0f));
        effects.rings.emplace_back(&renderer);
    }
    const auto sphere = Engine::Mesh::Sphere(24, 12);
    for (int i = 0; i < FeedbackBuilder::Shells; ++i)
        effects.shells.emplace_back(&AddEffectMesh(scene, root, "MergePop", sphere, true));
    const auto small = Engine::Mesh::Sphere(12, 8);
    for (int i = 0; i < FeedbackBuilder::Flyers; ++i)
        effects.flyers.emplace_back(&AddEffectMesh(scene, root, "RefillBall", small, true));

    auto& popups = root.AddComponent<MainGame::Feedback::ScorePopups>();
    for (int i = 0; i < FeedbackBuilder::Popups; ++i) {
        Engine::Text& text = AddText(scene, root, "ScorePopup", "", 30.0f, Color::White(), false);
        // Replaces the 460 by 45 box that AddText derives from font size 30.
        text.SetSize({160.0f, 60.0f});
        popups.popupTexts.emplace_back(&text);
    }
}

void BuildCoinCounter(Engine::Scene& scene, GameObject& hud, const BoardParts& board) {
    // Where the title and the shop show the balance too.
    using Place = Framework::CoinCounterPlace;
    const Vector2 corner{Place::AnchorX, Place::AnchorY};
    GameObject& counter = scene.CreateGameObject("CoinCounter", &hud.GetTransform());
    Engine::Image& icon = AddImage(scene, counter, "CoinCounterIcon", Engine::ImageShape::Coin,
                                   Color::FromHex(0xf5c542), Vector2(Place::IconSize));
    icon.SetAnchor(corner, {Place::IconX, Place::IconY});
    Engine::Text& number = AddText(scene, counter, "CoinCounterText", "0", Place::FigureFontSize, Gold, true,
                                   corner, {Place::FigureX, Place::FigureY});
    // Has to follow AddText, which sets a box of its own from the font size.
    number.SetSize({Place::FigureWidth, Place::FigureHeight});
    number.SetAlignment(Engine::TextAlignment::Left);
    auto& pop = number.GetGameObject().AddComponent<MainGame::Feedback::TextPop>();
    pop.popColor = Color::White();

    auto& display = hud.AddComponent<MainGame::Feedback::CoinCounterDisplay>();
    display.boardStateHandler = board.boardState;
    // Looked up once, here, so the coin spawner must already be on the board object when this
    // runs.
    display.coinSpawner = board.board->GetComponent<MainGame::Coins::CoinSpawner>();
    display.counter = &counter;
    display.counterText = &number;
    display.counterIcon = &icon;
    display.counterPop = &pop;
    // The coins are children of the HUD object, not of the counter, so moving or hiding the
    // counter does not carry them along.
    for (int i = 0; i < FeedbackBuilder::FlyingCoins; ++i)
        display.flyingCoins.emplace_back(&AddImage(scene, hud, "FlyingCoin", Engine::ImageShape::Coin,
                                                   Color::FromHex(0xf5c542), {34.0f, 34.0f}));
}

void BuildEndOfGame(Engine::Scene& scene, GameObject& hud, const BoardParts& board,
                    MainGame::Settings::MainSceneInstaller& installer) {
    // The words are laid out to fit the panel. Taking each offset as the middle of its box, the
    // panel spans -75 to 155 in height, the title 55.5 to 124.5 and the seconds -63 to 33.
    // Changing a font size changes its box too.
    GameObject& notice = scene.CreateGameObject("OutOfBalls", &hud.GetTransform());
    // Over the middle of the board: a dark panel keeps the words clear of the balls behind them.
    AddImage(scene, notice, "OutOfBallsBackdrop", Engine::ImageShape::Panel, Backdrop, {400.0f, 230.0f})
        .SetAnchor({0.5f, 0.5f}, {0.0f, 40.0f});
    AddText(scene, notice, "OutOfBallsText", "Out of balls", 46.0f, Warm, true, {0.5f, 0.5f}, {0.0f, 90.0f});
    AddText(scene, notice, "BoardClearsIn", "Board clears in", 24.0f, Color::White(), true, {0.5f, 0.5f},
            {0.0f, 40.0f});
    Engine::Text& seconds =
        AddText(scene, notice, "SecondsLeft", "", 64.0f, Color::White(), true, {0.5f, 0.5f}, {0.0f, -15.0f});
    // Sits on the HUD object rather than on the notice it refers to, so switching the notice off
    // leaves the component's own object alone.
    auto& countdown = hud.AddComponent<MainGame::Feedback::OutOfBallsNotice>();
    countdown.ballShooter = board.shooter;
    countdown.boardStateHandler = board.boardState;
    countdown.mainSceneInstaller = &installer;
    countdown.notice = &notice;
    countdown.secondsText = &seconds;

    GameObject& tally = scene.CreateGameObject("BoardClear", &hud.GetTransform());
    AddImage(scene, tally, "BoardClearBackdrop", Engine::ImageShape::Panel, Backdrop, {400.0f, 200.0f})
        .SetAnchor({0.5f, 0.5f}, {0.0f, 35.0f});
    AddText(scene, tally, "BoardClearText", "Board clear", 44.0f, Color::White(), true, {0.5f, 0.5f},
            {0.0f, 70.0f});
    Engine::Text& gain =
        AddText(scene, tally, "BoardClearGain", "+0", 72.0f, Gold, true, {0.5f, 0.5f}, {0.0f, 0.0f});
    auto& counter = hud.AddComponent<MainGame::Feedback::BoardClearTally>();
    counter.boardStateHandler = board.boardState;
    counter.ballsSpawner = board.spawner;
    counter.tally = &tally;
    counter.gainText = &gain;
}

void BuildFirstShotHint(Engine::Scene& scene, GameObject& hud, const BoardParts& board) {
    GameObject& hint = scene.CreateGameObject("FirstShotHint", &hud.GetTransform());
    // Below the board, under the ball counter: the first board stays in full sight.
    Engine::Image& backdrop =
        AddImage(scene, hint, "HintBackdrop", Engine::ImageShape::Panel, Backdrop, {440.0f, 92.0f});
    backdrop.SetAnchor({0.5f, 0.0f}, {0.0f, 62.0f});
    AddText(scene, hint, "HintText", "Drag back and release", 32.0f, Color::White(), true, {0.5f, 0.0f},
            {0.0f, 78.0f});
    AddText(scene, hint, "HintDirection", "Pull down, away from where you aim", 21.0f, Gold, true,
            {0.5f, 0.0f}, {0.0f, 42.0f});
    // The arrow and the finger are placed by the hint, in a column beside the shooter: the arrow points
    // down along the pull.
    Engine::Image& arrow = AddImage(scene, hint, "HintArrow", Engine::ImageShape::Arrow,
                                    Color(1.0f, 1.0f, 1.0f, 0.5f), {46.0f, 150.0f});
    // A half turn about z flips the arrow end to end and keeps its 46 by 150 footprint.
    arrow.GetTransform().SetEulerAngles({0.0f, 0.0f, 180.0f});
    Engine::Image& finger = AddImage(scene, hint, "HintFinger", Engine::ImageShape::Circle,
                                     Color(1.0f, 1.0f, 1.0f, 0.9f), {54.0f, 54.0f});
    // Parented to the finger, so it follows wherever the finger is moved. At 78 against 54 it
    // reaches 12 units beyond the finger on each side.
    AddImage(scene, finger.GetGameObject(), "HintFingerRing", Engine::ImageShape::Ring, Gold, {78.0f, 78.0f});

    auto& teacher = hud.AddComponent<MainGame::Feedback::FirstShotHint>();
    teacher.ballShooter = board.shooter;
    teacher.boardStateHandler = board.boardState;
    teacher.playerInputHandler = board.input;
    teacher.hint = &hint;
    teacher.finger = &finger;
    teacher.arrow = &arrow;
}

} // namespace

// Meant to be called once per scene: it does not look for earlier results, so a second call would
// add a second set of everything.
void FeedbackBuilder::Build(Engine::Scene& scene, const BoardParts& board,
                            MainGame::Settings::MainSceneInstaller& installer, Engine::Text& ammoText) {
    BuildBoardEffects(scene, board);
    GameObject& hud = scene.CreateGameObject("FeedbackHud");
    BuildCoinCounter(scene, hud, board);
    BuildEndOfGame(scene, hud, board, installer);
    BuildFirstShotHint(scene, hud, board);

    // The pop goes on the ball counter's own object, next to the text it animates, and is created
    // first because the refill component needs its address.
    auto& pop = ammoText.GetGameObject().AddComponent<MainGame::Feedback::TextPop>();
    auto& refill = hud.AddComponent<MainGame::Feedback::AmmoRefillPop>();
    refill.ballShooter = board.shooter;
    refill.counterPop = &pop;
}

} // namespace Content
