#pragma once
// GameSounds: the game's sound effects and background music, synthesised in code when first asked for and
// kept for the whole process (clips outlive scenes). Fill() hands them to a scene's SoundManager with each
// entry's volume and how many copies of it may sound at once.

#include "engine/audio/AudioClip.h"

#include <memory>

namespace Framework {
class SoundManager;
}

namespace Content {

struct GameSounds {
    std::shared_ptr<const Engine::AudioClip> destroyedBall;   ///< a soft pop
    std::shared_ptr<const Engine::AudioClip> explosion;       ///< a low boom with a bright crack
    std::shared_ptr<const Engine::AudioClip> shot;            ///< the sling's snap and whoosh
    std::shared_ptr<const Engine::AudioClip> newAmmunition;   ///< a rising two-note blip
    std::shared_ptr<const Engine::AudioClip> newGame;         ///< a bright major arpeggio
    std::shared_ptr<const Engine::AudioClip> gameOver;        ///< a falling minor phrase
    std::shared_ptr<const Engine::AudioClip> tick;            ///< a short click for the shop carousel
    std::shared_ptr<const Engine::AudioClip> unlock;          ///< a sparkle for a purchase
    std::shared_ptr<const Engine::AudioClip> backgroundMusic; ///< an easy-going loop, seamless at its ends

    /// The sounds, made on the first call.
    static const GameSounds& Get();
    /// Sets every entry of `manager` (clip, volume, copy limit).
    void Fill(Framework::SoundManager& manager) const;
};

} // namespace Content
