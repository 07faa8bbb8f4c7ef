#pragma once
// SteadyFrames: the allocations counted over a benchmark's steady frames. A frame is steady when nothing
// was created or destroyed in it nor in the frame before (whose new objects start in it); its heap
// allocations are what a game frame costs the allocator at rest.

#include <benchmark/benchmark.h>
#include <cstdint>

namespace Bench {

class SteadyFrames {
public:
    /// One frame: `made` allocations; `unchanged` when it created and destroyed nothing; `counts` false for
    /// a frame that never counts (the first after a reset).
    void Record(std::uint64_t made, bool unchanged, bool counts = true) {
        ++frames;
        if (counts && unchanged && previousSteady) {
            allocations += made;
            ++steadyFrames;
        }
        previousSteady = unchanged;
    }
    /// Sets the counters allocs_per_frame and steady_share.
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_frame"] =
            steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0.0;
        state.counters["steady_share"] =
            frames > 0 ? static_cast<double>(steadyFrames) / static_cast<double>(frames) : 0.0;
    }

private:
    bool previousSteady = false;
    std::uint64_t allocations = 0;
    std::int64_t steadyFrames = 0, frames = 0;
};

} // namespace Bench
