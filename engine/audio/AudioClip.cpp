/*
 * Moves the name and samples into the clip, copying neither here.
 */
#include "engine/audio/AudioClip.h"

namespace Engine {

AudioClip::AudioClip(std::string n, std::vector<std::int16_t> s, int rate)
    : name(std::move(n)), samples(std::move(s)), sampleRate(rate) {}

} // namespace Engine
