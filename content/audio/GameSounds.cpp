/*
 * Composes the game's nine clips from code. A function per sound layers voices on its own
 * SoundSynth, each voice with a start, a length and a volume, and ends by passing the synth to
 * Make, which renders the mix as one immutable clip. Get() runs all these functions once, on its
 * first call, and Fill() then assigns the finished clips to a scene's manager with their playback
 * settings. A new sound therefore needs a function here, a field, a place in Get()'s list and a
 * line in Fill().
 */
#include "content/audio/GameSounds.h"

#include "engine/audio/SoundSynth.h"
#include "framework/SoundManager.h"

namespace Content {

namespace {

using Engine::Envelope;
using Engine::SoundSynth;
using Engine::Waveform;

std::shared_ptr<const Engine::AudioClip> Make(SoundSynth& synth, const char* name) {
    return std::make_shared<const Engine::AudioClip>(synth.Build(name));
}

// Pitches are counted in semitones, so adding 12 gives the octave above and adding 7 the fifth.
float Note(int midi) {
    return SoundSynth::NoteFrequency(midi);
}

std::shared_ptr<const Engine::AudioClip> DestroyedBall() {
    SoundSynth s;
    s.Chirp(880.0f, 280.0f, 0.0f, 0.14f, 0.5f, Waveform::Sine, {0.002f, 0.04f, 0.5f, 0.08f});
    s.Noise(0.0f, 0.05f, 0.25f, 4000.0f, 900.0f, {0.001f, 0.02f, 0.4f, 0.02f});
    return Make(s, "destroyed-ball");
}

// All three layers start at 0 and differ in length: the short noise is over after 0.06 s, the
// falling sweep after 0.5 s, and the long noise carries the tail to 0.75 s.
std::shared_ptr<const Engine::AudioClip> Explosion() {
    SoundSynth s;
    s.Noise(0.0f, 0.75f, 0.8f, 1800.0f, 90.0f, {0.002f, 0.12f, 0.45f, 0.5f});
    s.Chirp(130.0f, 38.0f, 0.0f, 0.5f, 0.7f, Waveform::Sine, {0.002f, 0.1f, 0.6f, 0.3f});
    s.Noise(0.0f, 0.06f, 0.35f, 0.0f, 0.0f, {0.001f, 0.02f, 0.3f, 0.03f});
    return Make(s, "explosion");
}

std::shared_ptr<const Engine::AudioClip> Shot() {
    SoundSynth s;
    s.Noise(0.0f, 0.16f, 0.35f, 600.0f, 5000.0f, {0.01f, 0.05f, 0.5f, 0.08f});
    s.Chirp(260.0f, 720.0f, 0.0f, 0.1f, 0.35f, Waveform::Triangle, {0.002f, 0.03f, 0.5f, 0.05f});
    return Make(s, "shot");
}

std::shared_ptr<const Engine::AudioClip> NewAmmunition() {
    SoundSynth s;
    const Envelope blip{0.003f, 0.03f, 0.4f, 0.04f};
    s.Tone(Note(79), 0.0f, 0.07f, 0.22f, Waveform::Square, blip);
    // Starts at 0.07 s, exactly where the first blip's length runs out, so the two notes follow
    // each other without overlapping.
    s.Tone(Note(86), 0.07f, 0.09f, 0.22f, Waveform::Square, blip);
    return Make(s, "new-ammunition");
}

std::shared_ptr<const Engine::AudioClip> NewGame() {
    SoundSynth s;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.09f * static_cast<float>(i);
        // Notes start 0.09 s apart but last 0.16 s, so neighbours overlap; the last one starts at
        // 0.27 s and is held until 0.72 s.
        const float length = i == 3 ? 0.45f : 0.16f;
        s.Tone(Note(notes[i]), at, length, 0.35f, Waveform::Triangle, {0.004f, 0.05f, 0.6f, 0.12f});
        s.Tone(Note(notes[i] + 12), at, length, 0.08f, Waveform::Sine, {0.004f, 0.05f, 0.5f, 0.12f});
    }
    return Make(s, "new-game");
}

std::shared_ptr<const Engine::AudioClip> GameOver() {
    SoundSynth s;
    const int notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.22f * static_cast<float>(i);
        const float length = i == 3 ? 0.9f : 0.3f;
        s.Tone(Note(notes[i]), at, length, 0.35f, Waveform::Triangle, {0.01f, 0.08f, 0.6f, 0.2f});
    }
    Engine::Voice low;
    low.waveform = Waveform::Sine;
    low.startFrequency = low.endFrequency = Note(43);
    // 0.66 s is 3 * 0.22, the start of the fourth note, and the length matches that note's too, so
    // both end together at 1.56 s. Changing the loop's spacing means changing this as well.
    low.start = 0.66f;
    low.duration = 0.9f;
    low.volume = 0.25f;
    low.envelope = {0.02f, 0.1f, 0.7f, 0.5f};
    low.vibratoDepth = 0.15f;
    s.Add(low);
    return Make(s, "game-over");
}

std::shared_ptr<const Engine::AudioClip> Tick() {
    SoundSynth s;
    s.Tone(2100.0f, 0.0f, 0.025f, 0.25f, Waveform::Sine, {0.001f, 0.01f, 0.3f, 0.012f});
    s.Noise(0.0f, 0.012f, 0.12f, 6000.0f, 6000.0f, {0.0005f, 0.004f, 0.3f, 0.006f});
    return Make(s, "tick");
}

std::shared_ptr<const Engine::AudioClip> Unlock() {
    SoundSynth s;
    const int notes[] = {76, 79, 83, 88, 91};
    for (int i = 0; i < 5; ++i)
        s.Tone(Note(notes[i]), 0.06f * static_cast<float>(i), 0.3f, 0.22f, Waveform::Sine,
               {0.003f, 0.06f, 0.4f, 0.2f});
    Engine::Voice shimmer;
    shimmer.startFrequency = Note(96);
    shimmer.endFrequency = Note(100);
    // Enters just after the fifth note's start at 4 * 0.06 = 0.24 s and lasts until 0.75 s, beyond
    // that note's end at 0.54 s.
    shimmer.start = 0.25f;
    shimmer.duration = 0.5f;
    shimmer.volume = 0.12f;
    shimmer.envelope = {0.05f, 0.1f, 0.6f, 0.3f};
    shimmer.vibratoDepth = 0.4f;
    shimmer.vibratoRate = 9.0f;
    s.Add(shimmer);
    return Make(s, "unlock");
}

std::shared_ptr<const Engine::AudioClip> BackgroundMusic() {
    // Four bars of C - Am - F - G at 96 beats a minute: a bass on the beats, a soft pad and a light
    // pentatonic tune. Every note ends inside the loop, so the seam is silent-free and click-free.
    SoundSynth s;
    // 0.625 s, so a bar lasts 2.5 s and the four bars 10 s. Every start and length below derives
    // from it, except the envelopes and the pad's 0.02 s gap, which stay fixed if the tempo
    // changes.
    const float beat = 60.0f / 96.0f;
    const int roots[] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        for (int b = 0; b < 4; ++b) {
            // The third beat plays the fifth above the root: the first bar goes 48, 48, 55, 48.
            const int note = roots[bar] + (b == 2 ? 7 : 0);
            s.Tone(Note(note), barStart + static_cast<float>(b) * beat, beat * 0.9f, 0.22f,
                   Waveform::Triangle, {0.01f, 0.12f, 0.5f, 0.15f});
        }
        // The pad stops 0.02 s short of its bar, so the last chord ends at 9.98 s, inside the 10 s
        // loop.
        for (int n : chords[bar])
            s.Tone(Note(n), barStart, 4.0f * beat - 0.02f, 0.06f, Waveform::Sine, {0.35f, 0.5f, 0.8f, 0.5f});
    }
    // One note per half beat, -1 = rest.
    const int tune[32] = {76, -1, 79, 76, 74, -1, 72, -1, 72, -1, 76, 74, 72, -1, 69, -1,
                          69, -1, 72, 74, 76, -1, 74, 72, 74, -1, 71, -1, 67, -1, -1, -1};
    // The index gives the start time, so rests must keep their slots: entry 28, the last note,
    // starts at 28 * 0.3125 = 8.75 s.
    for (int i = 0; i < 32; ++i)
        if (tune[i] > 0)
            s.Tone(Note(tune[i]), static_cast<float>(i) * beat * 0.5f, beat * 0.45f, 0.1f, Waveform::Square,
                   {0.005f, 0.08f, 0.35f, 0.1f});
    return Make(s, "background-music");
}

} // namespace

const GameSounds& GameSounds::Get() {
    // The initialisers are matched to the fields by position alone, and all have the same type, so
    // a swapped pair would compile and play the wrong sounds. Keep this order equal to the
    // declaration order in GameSounds.
    static const GameSounds sounds{DestroyedBall(), Explosion(), Shot(),   NewAmmunition(),  NewGame(),
                                   GameOver(),      Tick(),      Unlock(), BackgroundMusic()};
    return sounds;
}

void GameSounds::Fill(Framework::SoundManager& manager) const {
    auto set = [](Framework::SoundEntry& entry, const std::shared_ptr<const Engine::AudioClip>& clip,
                  float volume, int copies) {
        entry.clip = clip;
        entry.volume = volume;
        entry.maxSimultaneous = copies;
    };
    // Busy moments (a chain of fusions, a burst of explosions) stay readable: a few copies at most.
    set(manager.destroyedBall, destroyedBall, 0.7f, 4);
    set(manager.explosion, explosion, 0.9f, 3);
    set(manager.shot, shot, 0.6f, 2);
    set(manager.newAmmunition, newAmmunition, 0.5f, 2);
    set(manager.newGame, newGame, 0.7f, 1);
    set(manager.gameOver, gameOver, 0.8f, 1);
    set(manager.tick, tick, 0.5f, 3);
    set(manager.unlock, unlock, 0.8f, 1);
    set(manager.backgroundMusic, backgroundMusic, 0.35f, 1);
}

} // namespace Content
