#pragma once
// StateTrace: the physics state of a run, sampled every StateTraceInterval frames, so that two runs of one
// replay (two builds, two machines, native and WebAssembly) can be compared closer than by their game lines.
//
// Its text is one line per sample, "frame <n> state <16 hex digits>", the hash being
// Engine::PhysicsWorld::StateHash() of the active scene after that frame.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools::Replay {

inline constexpr std::uint64_t StateTraceInterval = 30;

struct StateSample {
    std::uint64_t frame = 0;
    std::uint64_t hash = 0;
    bool operator==(const StateSample&) const = default;
};

using StateTrace = std::vector<StateSample>;

std::string FormatStateTrace(const StateTrace& trace);
/// Writes the trace's text to `file`; false, with `error` saying why, when it cannot.
bool WriteStateTraceFile(const std::filesystem::path& file, const StateTrace& trace, std::string& error);

} // namespace Tools::Replay
