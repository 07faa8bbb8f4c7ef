#include "framework/menu/MenuSettings.h"

#include "engine/prefs/Preferences.h"

namespace Framework {

namespace {

bool Read(const char* key) {
    return Engine::Preferences::GetInt(key, 0) == 1;
}

void Write(const char* key, bool on, Engine::Event<bool>& changed) {
    if (on == Read(key))
        return;
    Engine::Preferences::SetInt(key, on ? 1 : 0);
    Engine::Preferences::Save();
    changed.Raise(on);
}

} // namespace

bool MenuSettings::ReducedMotion() {
    return Read(ReducedMotionKey);
}
void MenuSettings::SetReducedMotion(bool on) {
    Write(ReducedMotionKey, on, OnReducedMotionChanged);
}

bool MenuSettings::SymbolsOnBalls() {
    return Read(SymbolsOnBallsKey);
}
void MenuSettings::SetSymbolsOnBalls(bool on) {
    Write(SymbolsOnBallsKey, on, OnSymbolsOnBallsChanged);
}

} // namespace Framework
