#include "framework/menu/MenuSettings.h"

#include "engine/prefs/Preferences.h"

namespace Framework {

bool MenuSettings::ReducedMotion() {
    return Engine::Preferences::GetInt(ReducedMotionKey, 0) == 1;
}

void MenuSettings::SetReducedMotion(bool on) {
    if (on == ReducedMotion())
        return;
    Engine::Preferences::SetInt(ReducedMotionKey, on ? 1 : 0);
    Engine::Preferences::Save();
    OnReducedMotionChanged.Raise(on);
}

} // namespace Framework
