/*
 * Reads and writes three on/off player settings through the preference store, keeping the last
 * value read so that frequent reads stay cheap. The getters go through Read and the setters
 * through Write, which itself calls Read to see whether anything changes. A getter and its setter
 * must therefore pass the same key and default.
 */
#include "framework/menu/MenuSettings.h"

#include "engine/prefs/Preferences.h"

#include <cstdint>

namespace Framework {

namespace {

// A setting as last read, and the store's version then: the camera reads reduced motion every frame, and
// a string-keyed lookup each time is wasted while the store has not changed.
struct Kept {
    // Compared by address, so callers pass the MenuSettings constant itself; another pointer goes
    // past the table to the store.
    const char* key;
    bool byDefault;
    std::uint64_t version = 0;
    bool known = false;
    bool value = false;
};

bool Read(const char* key, bool byDefault = false) {
    static Kept kept[] = {{MenuSettings::ReducedMotionKey, false},
                          {MenuSettings::SymbolsOnBallsKey, false},
                          {MenuSettings::VibrationKey, true}};
    for (Kept& k : kept)
        if (k.key == key && k.byDefault == byDefault) {
            if (!k.known || k.version != Engine::Preferences::Version()) {
                // Only a stored 1 counts as on; another number reads as off.
                k.value = Engine::Preferences::GetInt(key, byDefault ? 1 : 0) == 1;
                k.version = Engine::Preferences::Version();
                k.known = true;
            }
            return k.value;
        }
    return Engine::Preferences::GetInt(key, byDefault ? 1 : 0) == 1;
}

void Write(const char* key, bool on, Engine::Event<bool>* changed = nullptr, bool byDefault = false) {
    // An unchanged value, including a default that was never stored, is neither written nor
    // announced.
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
