#include "framework/menu/MenuSettings.h"

#include "engine/prefs/Preferences.h"

namespace Framework {

namespace {

bool Read(const char* key, bool byDefault = false) {
    return Engine::Preferences::GetInt(key, byDefault ? 1 : 0) == 1;
}

void Write(const char* key, bool on, Engine::Event<bool>* changed = nullptr, bool byDefault = false) {
    if (on == Read(key, byDefault))
        return;
    Engine::Preferences::SetInt(key, on ? 1 : 0);
    Engine::Preferences::Save();
    if (changed)
        changed->Raise(on);
}

} // namespace

bool MenuSettings::ReducedMotion() {
    return Read(ReducedMotionKey);
}
void MenuSettings::SetReducedMotion(bool on) {
    Write(ReducedMotionKey, on, &OnReducedMotionChanged);
}

bool MenuSettings::SymbolsOnBalls() {
    return Read(SymbolsOnBallsKey);
}
void MenuSettings::SetSymbolsOnBalls(bool on) {
    Write(SymbolsOnBallsKey, on, &OnSymbolsOnBallsChanged);
}

bool MenuSettings::Vibration() {
    return Read(VibrationKey, true);
}
void MenuSettings::SetVibration(bool on) {
    Write(VibrationKey, on, nullptr, true);
}

} // namespace Framework
