/*
 * Turns play calls into requests for the current application's audio backend. For effects,
 * PlayOnce() counts running copies in `playing`, a list of expected end times pruned at each
 * count; the backend is not asked what still sounds. For music, musicWanted holds what the game
 * asked for and musicSounding what was last requested, so the music can stop and start with the
 * player's setting without another PlayBackgroundMusic().
 */
#include "framework/SoundManager.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <cmath>

namespace Framework {

namespace {
Engine::AudioBackend* Backend() {
    auto* application = Engine::Application::Current();
    return application ? &application->Audio() : nullptr;
}
} // namespace

void SoundManager::Awake() {
    instance = this;
}

void SoundManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void SoundManager::Forget(double now) const {
    std::erase_if(playing, [now](const Playing& p) { return p.endTime <= now; });
}

int SoundManager::PlayingCopies(const SoundEntry& entry) const {
    Forget(Engine::Time::UnscaledTime());
    // Copies are matched by the entry's address, not its clip: two entries sharing a clip have
    // separate limits, and a temporary copy of an entry would not be counted with the original.
    return static_cast<int>(std::count_if(playing.begin(), playing.end(),
                                          [&entry](const Playing& p) { return p.entry == &entry; }));
}

bool SoundManager::PlayOnce(const SoundEntry& entry, bool autoScaleVolume, float maxVolumeScale) {
    if (!entry.IsSet() || !SoundOn())
        return false;
    const int copies = PlayingCopies(entry);
    if (copies >= entry.maxSimultaneous)
        return false;
    Engine::AudioRequest request;
    request.kind = Engine::AudioRequest::Kind::PlayOnce;
    request.clip = entry.clip->Name();
    request.autoVolume = autoScaleVolume;
    request.maxVolumeScale = maxVolumeScale;
    float volume = entry.volume;
    // The copy about to start counts too: with volume 0.8, scale 1 and 3 copies sounding, 0.8 /
    // sqrt(4) gives 0.4.
    if (autoScaleVolume)
        volume *= maxVolumeScale / std::sqrt(static_cast<float>(copies + 1));
    request.volume = std::clamp(volume, 0.0f, 1.0f);
    // Recorded before the backend is looked up, so the copy limit also holds when there is none.
    playing.push_back({&entry, Engine::Time::UnscaledTime() + entry.clip->Duration()});
    if (auto* backend = Backend())
        backend->Play(entry.clip.get(), request);
    return true;
}

// Starting needs a configured clip, which the callers check first. Without a backend musicSounding
// stays as it was.
void SoundManager::RequestMusic(bool play) {
    auto* backend = Backend();
    if (!backend)
        return;
    Engine::AudioRequest request;
    if (play) {
        request.kind = Engine::AudioRequest::Kind::PlayMusic;
        request.clip = backgroundMusic.clip->Name();
        request.volume = std::clamp(backgroundMusic.volume, 0.0f, 1.0f);
        request.loop = true;
        backend->Play(backgroundMusic.clip.get(), request);
    } else {
        request.kind = Engine::AudioRequest::Kind::StopMusic;
        backend->Play(nullptr, request);
    }
    musicSounding = play;
}

void SoundManager::PlayBackgroundMusic() {
    if (!HasBackgroundMusic())
        return;
    musicWanted = true;
    if (MusicOn())
        RequestMusic(true);
}

void SoundManager::StopBackgroundMusic() {
    if (!HasBackgroundMusic())
        return;
    // Cleared even when nothing sounds, so switching music on later does not start it.
    musicWanted = false;
    if (musicSounding)
        RequestMusic(false);
}

bool SoundManager::SoundOn() const {
    return Engine::Preferences::GetInt(SoundOnKey, 1) != 0;
}
bool SoundManager::MusicOn() const {
    return Engine::Preferences::GetInt(MusicOnKey, 1) != 0;
}

void SoundManager::SetSoundOn(bool on) {
    if (on == SoundOn())
        return;
    Engine::Preferences::SetInt(SoundOnKey, on ? 1 : 0);
    Engine::Preferences::Save();
    OnSettingsChanged.Raise(SoundOn(), MusicOn());
}

void SoundManager::SetMusicOn(bool on) {
    // An unchanged setting ends here, with no save, no event and no second music request.
    if (on == MusicOn())
        return;
    Engine::Preferences::SetInt(MusicOnKey, on ? 1 : 0);
    Engine::Preferences::Save();
    if (HasBackgroundMusic()) {
        if (on && musicWanted)
            RequestMusic(true);
        else if (!on && musicSounding)
            RequestMusic(false);
    }
    OnSettingsChanged.Raise(SoundOn(), MusicOn());
}

} // namespace Framework
