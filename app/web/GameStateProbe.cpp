/*
 * Reports the running game to code outside the WebAssembly module as one JSON text. Most values
 * are read afresh from the current scene and the engine's and game's shared instances at each
 * request, with fallbacks for objects that do not exist yet. Shots are the exception: they are
 * counted by a handler that ObserveGame hangs on the scene's shooter, so ObserveGame has to run
 * again after a scene brings a new shooter. The count and the handler are shared state that
 * outlasts scenes.
 */
#include "app/web/GameStateProbe.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/web/BrowserStorage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/AlertDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/menu/MenuLayer.h"
#include "game/balls/Ball.h"
#include "game/board/AimArrow.h"
#include "game/board/AimPath.h"
#include "game/board/BallShooter.h"
#include "game/flow/GameManager.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <set>

namespace App {

namespace {

// Never set back to zero, not even for a new shooter, so a reader who wants the shots of one game
// must subtract an earlier value.
int shots = 0;
// The shooter that already carries the handler; ObserveGame compares against it.
Engine::Ref<MainGame::Board::BallShooter> observedShooter;
// Kept at namespace scope because the same handler is added to one shooter after another. Its
// arguments are ignored: one call is one shot.
Engine::Handler<MainGame::Balls::Ball&, int> shotCounter([](MainGame::Balls::Ball&, int) { ++shots; });

nlohmann::json Buttons() {
    nlohmann::json buttons = nlohmann::json::array();
    for (Engine::Widget* widget : Engine::Widget::All()) {
        auto* button = dynamic_cast<Engine::Button*>(widget);
        // A button that is hidden or disabled is left out, whereas one that is shown but cannot be
        // pressed is listed with "interactable" false.
        if (!button || !button->IsActiveAndEnabled())
            continue;
        const Engine::Vector2 centre = button->ScreenCenter();
        const Engine::Vector2 half = button->ScreenHalfSize();
        // Half sizes are made positive, so a centre x of 200 with a halfWidth of 60 covers 140 to
        // 260 whatever the sign of the source value.
        buttons.push_back({{"name", button->GetGameObject().Name()},
                           {"label", button->Label()},
                           {"interactable", button->Interactable()},
                           {"x", centre.x},
                           {"y", centre.y},
                           {"halfWidth", std::abs(half.x)},
                           {"halfHeight", std::abs(half.y)}});
    }
    return buttons;
}

/// The shown texts and images that sit on the screen (not the backdrops that cover it): where the HUD is.
nlohmann::json Widgets() {
    nlohmann::json widgets = nlohmann::json::array();
    for (Engine::Widget* widget : Engine::Widget::All()) {
        if (!widget->IsActiveAndEnabled() || widget->FillsScreen() || !widget->Anchored())
            continue;
        const Engine::Vector2 centre = widget->ScreenCenter();
        const Engine::Vector2 half = widget->ScreenHalfSize();
        // The half width is doubled before comparing: on a screen 800 wide, a half width of 400 is
        // dropped and 399 is kept. Height plays no part.
        if (std::abs(half.x) * 2.0f >= static_cast<float>(Engine::Screen::Width()))
            continue; // a dim shade larger than the screen
        // "image" is the fallback for whatever is neither a button nor a text, not the result of a
        // test of its own.
        const char* kind = dynamic_cast<Engine::Button*>(widget) ? "button"
                           : dynamic_cast<Engine::Text*>(widget) ? "text"
                                                                 : "image";
        nlohmann::json entry = {{"name", widget->GetGameObject().Name()},
                                {"kind", kind},
                                {"x", centre.x},
                                {"y", centre.y},
                                {"halfWidth", std::abs(half.x)},
                                {"halfHeight", std::abs(half.y)}};
        // The font size is multiplied by the interface scale to match the screen: size 30 at scale
        // 2 is reported as 60. Other kinds have no such entry.
        if (const auto* text = dynamic_cast<Engine::Text*>(widget))
            entry["fontPixels"] = text->FontSize() * Engine::Widget::Scale();
        widgets.push_back(entry);
    }
    return widgets;
}

} // namespace

// May be called again and again: it does nothing without a scene or a shooter, or while the
// shooter is the one already observed.
void ObserveGame() {
    Engine::Scene* scene = Engine::Scene::Current();
    auto* shooter = scene ? scene->FindObjectOfType<MainGame::Board::BallShooter>() : nullptr;
    if (!shooter || shooter == observedShooter.Get())
        return;
    // Remembered together with adding the handler, so that the next call does not add it to the
    // same shooter a second time.
    observedShooter = shooter;
    shooter->OnABallWasShot.Add(shotCounter);
}

std::string GameStateJson() {
    nlohmann::json state;
    Engine::Scene* scene = Engine::Scene::Current();
    const MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance();
    // The enumeration goes out as its number; -1 says that there is no manager.
    state["state"] = manager ? static_cast<int>(manager->GameState()) : -1;
    const auto* keeper = Framework::ScoreKeeper::Instance();
    state["score"] = keeper ? keeper->CurrentScore() : 0;
    state["best"] = keeper ? keeper->BestScore() : 0;
    state["coins"] = Framework::CoinWallet::Instance() ? Framework::CoinWallet::Instance()->Balance() : 0;
    int ballsLeft = 0;
    // A set, so each type appears once and in rising order: balls of types 2, 0 and 2 give [0, 2].
    std::set<int> colours;
    nlohmann::json looks = nlohmann::json::object(); // ball type -> the colour it is drawn in
    bool pausePanel = false;
    if (scene) {
        if (const auto* shooter = scene->FindObjectOfType<MainGame::Board::BallShooter>())
            ballsLeft = shooter->RemainedAmmo();
        for (const auto* ball : scene->FindObjectsOfType<MainGame::Balls::Ball>()) {
            const int type = static_cast<int>(ball->Type());
            colours.insert(type);
            if (const auto* renderer = ball->GetGameObject().GetComponent<Engine::MeshRenderer>()) {
                const Engine::Color c = renderer->GetMaterial().color;
                // Keyed by type, so among several balls of one type the last one visited supplies
                // the colour.
                looks[std::to_string(type)] = {c.r, c.g, c.b};
            }
        }
        // True only when the menu exists, has a panel, and that panel is active along with its
        // parents.
        if (const auto* menu = scene->FindObjectOfType<Framework::MenuLayer>())
            pausePanel = menu->PausePanel() && menu->PausePanel()->ActiveInHierarchy();
    }
    state["ballsLeft"] = ballsLeft;
    state["shots"] = shots;
    state["colours"] = colours;
    state["ballColours"] = looks;
    state["timeScale"] = Engine::Time::TimeScale();
    state["gameTime"] = Engine::Time::GameTime();
    state["frames"] = Engine::Time::FrameCount();
    state["targetFrameRate"] = Engine::Time::TargetFrameRate();
    state["pausePanel"] = pausePanel;
    // Aiming can be shown by dots or by an arrow; either is enough, and a scene with neither
    // object reports false.
    bool aimShown = false;
    if (scene) {
        if (const auto* path = scene->FindObjectOfType<MainGame::Board::AimPath>())
            aimShown = path->ShownDots() > 0;
        if (const auto* arrow = scene->FindObjectOfType<MainGame::Board::AimArrow>())
            aimShown = aimShown || (arrow->aimArrow && arrow->aimArrow->GetGameObject().ActiveSelf());
    }
    state["aimShown"] = aimShown;
    const Engine::AlertDialog* dialog = Engine::AlertDialog::Open();
    state["dialog"] = dialog ? dialog->Title() : "";
    Engine::Application* app = Engine::Application::Current();
    // The cast gives null for a different audio backend, which is then reported as no sound.
    const auto* audio = app ? dynamic_cast<const Engine::OpenAlAudioBackend*>(&app->Audio()) : nullptr;
    state["sound"] = audio && audio->Running();
    state["storageCopies"] = Engine::BrowserStorage::CopiesDone();
    state["screen"] = {Engine::Screen::Width(), Engine::Screen::Height()};
    state["buttons"] = Buttons();
    state["widgets"] = Widgets();
    state["safeArea"] = {Engine::Screen::SafeLeft(), Engine::Screen::SafeTop(), Engine::Screen::SafeRight(),
                         Engine::Screen::SafeBottom()};
    state["sideways"] = Engine::Time::IsHeld(Engine::TimeHold::Sideways);
    return state.dump();
}

} // namespace App

// The text is static so that the pointer stays valid after the return, but the next call
// overwrites it, and the caller must copy it before then. The App:: in the call is needed: the
// bare name would mean this function itself.
extern "C" EMSCRIPTEN_KEEPALIVE const char* GameStateJson() {
    static std::string text;
    text = App::GameStateJson();
    return text.c_str();
}
