#pragma once
// AudioClip: a sound held in memory as mono 16-bit samples. The game's clips are synthesised in code.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = 44100);
    const std::string& Name() const { return name; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }
    float Duration() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

private:
    std::string name;
    std::vector<std::int16_t> samples;
    int sampleRate;
};

} // namespace Engine
