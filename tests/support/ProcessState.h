#pragma once
// The state every layer keeps per process rather than per scene. The engine's: time and its scale, the
// pointer and keys, the random source, the screen size, layer names and which layers collide, the preference
// store. The game's (in the suites that link the game, SLINGMERGE_TESTS_REACH_GAME): the game count and the
// static events of the balls, the game manager, the player and the menu settings. An Application puts back
// only some of it when it starts; ResetProcessState() puts back all of it, as a fresh process has it. Every
// fixture calls it before and after its test, so no test sees what another left.

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#if defined(SLINGMERGE_TESTS_REACH_GAME)
#include "game/flow/ProcessState.h"
#endif

namespace Tests {

inline void ResetProcessState() {
    const Engine::ApplicationSettings fresh;
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::Random::InitState(fresh.seed);
    Engine::Screen::SetSize(fresh.screenWidth, fresh.screenHeight);
    Engine::Screen::SetSafeArea(0, 0, 0, 0);
    Engine::LayerMask::ResetNames();
    Engine::Physics::ResetLayerCollisions();
    Engine::Preferences::OpenInMemory();
    Engine::Preferences::SetSaveInterval(Engine::Preferences::DefaultSaveIntervalSeconds);
#if defined(SLINGMERGE_TESTS_REACH_GAME)
    MainGame::Flow::ResetProcessState();
#endif
}

} // namespace Tests
