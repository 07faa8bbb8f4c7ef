/*
 * Synthesises the game's nine clips from tones, chirps and noise, and hands them to a sound
 * manager. The first call to Get() runs the constructor, which renders every clip; Fill() then
 * only wraps the finished clips in entries, so filling another manager costs no synthesis. Clips
 * are read-only and shared by pointer, which lets several managers play the same data.
 */
#include "content/sounds/GameSounds.h"

#include "engine/audio/SoundSynth.h"

namespace Content {

using Engine::Envelope;
using Engine::SoundSynth;
using Engine::Waveform;

namespace {

std::shared_ptr<const Engine::AudioClip> Make(const SoundSynth& synth, const char* name) {
    return std::make_shared<const Engine::AudioClip>(synth.Build(name));
}

// Notes are numbered in semitones, so adding 12 goes up an octave and 7 a fifth.
float Note(int midi) {
    return SoundSynth::NoteFrequency(midi);
}

// The entry shares ownership of the clip with GameSounds.
Framework::SoundEntry Entry(std::shared_ptr<const Engine::AudioClip> clip, int copies, float volume) {
    Framework::SoundEntry entry;
    entry.clip = std::move(clip);
    entry.maxSimultaneous = copies;
    entry.volume = volume;
    return entry;
}

} // namespace

GameSounds::GameSounds() {
    const Envelope pluck{0.002f, 0.06f, 0.2f, 0.05f};
    destroyedBall =
        Make(SoundSynth().Chirp(900.0f, 420.0f, 0.0f, 0.12f, 0.45f, Waveform::Sine, pluck), "destroyedBall");
    explosion = Make(SoundSynth()
                         .Noise(0.0f, 0.45f, 0.7f, 6000.0f, 300.0f, {0.002f, 0.1f, 0.4f, 0.25f})
                         .Chirp(160.0f, 45.0f, 0.0f, 0.4f, 0.6f, Waveform::Sine, {0.002f, 0.08f, 0.5f, 0.2f}),
                     "explosion");
    shot = Make(SoundSynth()
                    .Noise(0.0f, 0.08f, 0.35f, 2500.0f, 800.0f, pluck)
                    .Chirp(320.0f, 640.0f, 0.0f, 0.1f, 0.3f, Waveform::Triangle, pluck),
                "shot");
    newAmmunition = Make(SoundSynth()
                             .Tone(Note(76), 0.0f, 0.08f, 0.3f, Waveform::Square, pluck)
                             .Tone(Note(83), 0.07f, 0.12f, 0.3f, Waveform::Square, pluck),
                         "newAmmunition");
    // A rising major chord. Notes start 0.1 s apart but last 0.12 s, so each runs slightly into
    // the next and leaves no gap.
    newGame = Make(SoundSynth()
                       .Tone(Note(72), 0.0f, 0.12f, 0.35f, Waveform::Triangle)
                       .Tone(Note(76), 0.1f, 0.12f, 0.35f, Waveform::Triangle)
                       .Tone(Note(79), 0.2f, 0.12f, 0.35f, Waveform::Triangle)
                       .Tone(Note(84), 0.3f, 0.3f, 0.4f, Waveform::Triangle),
                   "newGame");
    // The falling minor counterpart of the new game jingle, slower and with a long last note.
    gameOver = Make(SoundSynth()
                        .Tone(Note(67), 0.0f, 0.2f, 0.35f, Waveform::Triangle)
                        .Tone(Note(63), 0.18f, 0.2f, 0.35f, Waveform::Triangle)
                        .Tone(Note(60), 0.36f, 0.5f, 0.4f, Waveform::Triangle),
                    "gameOver");
    tick =
        Make(SoundSynth().Tone(2200.0f, 0.0f, 0.03f, 0.25f, Waveform::Square, {0.001f, 0.01f, 0.1f, 0.01f}),
             "tick");
    unlock = Make(SoundSynth()
                      .Tone(Note(79), 0.0f, 0.1f, 0.35f, Waveform::Sine)
                      .Tone(Note(86), 0.08f, 0.25f, 0.35f, Waveform::Sine),
                  "unlock");
    // Eight bars of a calm arpeggio over a bass note, looped by the sound manager.
    SoundSynth music;
    // Four roots over eight bars: the sequence is heard twice, 8 x 1.6 = 12.8 s in all.
    const int roots[] = {57, 53, 48, 55};
    const Envelope soft{0.02f, 0.1f, 0.6f, 0.15f};
    float at = 0.0f;
    for (int bar = 0; bar < 8; ++bar) {
        const int root = roots[bar % 4];
        music.Tone(Note(root - 12), at, 1.6f, 0.12f, Waveform::Sine, soft);
        // Semitones above the root, up and back down. Root 57 gives 57, 64, 69, 73, 69, 64, 57, 64
        // over a bass of 45. The eight steps of 0.2 s fill the 1.6 s bar exactly; change the count
        // or the spacing and the bar length must follow.
        const int steps[] = {0, 7, 12, 16, 12, 7, 0, 7};
        for (int i = 0; i < 8; ++i)
            music.Tone(Note(root + steps[i]), at + 0.2f * static_cast<float>(i), 0.22f, 0.07f,
                       Waveform::Triangle, soft);
        at += 1.6f;
    }
    backgroundMusic = Make(music, "backgroundMusic");
}

const GameSounds& GameSounds::Get() {
    // Built on the first call, once even if threads race, and kept until the program exits.
    static const GameSounds sounds;
    return sounds;
}

void GameSounds::Fill(Framework::SoundManager& manager) const {
    manager.destroyedBall = Entry(destroyedBall, 6, 0.8f);
    manager.explosion = Entry(explosion, 3, 1.0f);
    manager.shot = Entry(shot, 2, 0.8f);
    manager.newAmmunition = Entry(newAmmunition, 2, 0.7f);
    manager.newGame = Entry(newGame, 1, 0.8f);
    manager.gameOver = Entry(gameOver, 1, 0.8f);
    manager.tick = Entry(tick, 4, 0.6f);
    manager.unlock = Entry(unlock, 1, 0.8f);
    // Kept well below the effects, which run from 0.6 to 1.0, so they stand out over the music.
    manager.backgroundMusic = Entry(backgroundMusic, 1, 0.35f);
}

} // namespace Content
