#pragma once
// GameSounds: the game's sound effects and music loop, synthesised once on first use and shared by every
// load of the main scene. Fill() gives a sound manager its entries: each effect with how many copies of it
// may sound at once (the pops of a board being cleared overlap; the jingles do not).

#include "engine/audio/AudioClip.h"
#include "framework/SoundManager.h"

#include <memory>

namespace Content {

class GameSounds {
public:
    static const GameSounds& Get();

    void Fill(Framework::SoundManager& manager) const;

    std::shared_ptr<const Engine::AudioClip> destroyedBall, explosion, shot, newAmmunition, newGame, gameOver,
        tick, unlock, backgroundMusic;

private:
    GameSounds();
};

} // namespace Content
