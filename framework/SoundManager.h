#pragma once
// SoundManager: the game's sound effects and background music.
//
// How game code reaches it: the manager is a component on a scene object of the game scene; the scene builder
// fills its entries. While it is awake, SoundManager::Instance() returns it; otherwise nullptr (callers that
// may run without one test the pointer). A newer manager replaces an older one as Instance().
//
// Each named entry is a clip and how many copies of it may sound at once. An entry without a clip is "not
// configured": playing it does nothing. Requests go to the application's audio backend; headless, that is
// the null backend, which records every request (clip name, volume, auto-volume flag, maximum volume scale,
// loop), so tests read there what was asked for.
//
// Sound and music can be switched off by the player; both settings persist in the preference store
// ("SOUND_ON", "MUSIC_ON", 1 = on, the default) and are saved when changed.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace Framework {

struct SoundEntry {
    std::shared_ptr<const Engine::AudioClip> clip;
    /// How many copies of this entry may sound at the same time; a request beyond that is dropped.
    int maxSimultaneous = 1;
    /// The entry's own volume, 0 to 1, before any automatic scaling.
    float volume = 1.0f;

    bool IsSet() const { return clip != nullptr; }
};

class SoundManager : public Engine::Component {
    ENGINE_COMPONENT(SoundManager)
public:
    static constexpr const char* SoundOnKey = "SOUND_ON";
    static constexpr const char* MusicOnKey = "MUSIC_ON";

    /// The live manager of the current scene, or nullptr.
    static SoundManager* Instance() { return instance; }

    // The entries, set by the scene builder.
    SoundEntry destroyedBall;
    SoundEntry explosion;
    SoundEntry shot;
    SoundEntry newAmmunition;
    SoundEntry newGame;
    SoundEntry gameOver;
    SoundEntry tick;
    SoundEntry unlock;
    SoundEntry backgroundMusic;

    /// Plays `entry` once, unless it is not configured, sound is off, or `maxSimultaneous` copies of it are
    /// still sounding. With `autoScaleVolume` the volume is lowered as copies pile up (the entry's volume
    /// times maxVolumeScale divided by the square root of the copies then sounding, never above the
    /// entry's volume times maxVolumeScale); without it the entry's volume is used. Returns whether a request
    /// was made.
    bool PlayOnce(const SoundEntry& entry, bool autoScaleVolume = false, float maxVolumeScale = 1.0f);
    /// Copies of `entry` still sounding (by their clips' lengths in real time).
    int PlayingCopies(const SoundEntry& entry) const;

    bool HasBackgroundMusic() const { return backgroundMusic.IsSet(); }
    /// Starts the background music looping (if configured). With music off, it starts once music is
    /// switched on again.
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    /// Whether background music has been asked for and not stopped.
    bool IsMusicWanted() const { return musicWanted; }

    bool SoundOn() const;
    void SetSoundOn(bool on);
    bool MusicOn() const;
    void SetMusicOn(bool on);
    /// Raised with (sound on, music on) after either setting changed.
    Engine::Event<bool, bool> OnSettingsChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Playing {
        const SoundEntry* entry;
        double endTime;
    };
    void Forget(double now) const;
    void RequestMusic(bool play);

    static inline SoundManager* instance = nullptr;
    mutable std::vector<Playing> playing;
    bool musicWanted = false;
    bool musicSounding = false;
};

} // namespace Framework
