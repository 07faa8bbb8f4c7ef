#pragma once
// RunSeed: which seed a run deals its boards from. A player in a window or a browser gets a fresh seed from
// the system's entropy at every launch, so no two sessions open on the same board; a headless run and the
// balancing report keep the fixed default, so their numbers repeat. A seed given on the command line (or a
// page's ?seed=N) fixes any of them. The seed chosen is what a replay's header keeps and what SeedLine says.

#include "engine/core/Random.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Tools::Play {

enum class RunKind { Window, Browser, Headless, Report };

inline constexpr std::uint64_t DefaultSeed = 1;

/// The seed of a run of `kind`: `given` when there is one; otherwise a draw of `entropy` for a window or a
/// browser, DefaultSeed for a headless run or a report.
std::uint64_t RunSeed(RunKind kind, std::optional<std::uint64_t> given,
                      const std::function<std::uint64_t()>& entropy = Engine::Random::EntropySeed);

/// The line a run writes when it starts, so that a bug report can name its seed.
std::string SeedLine(std::uint64_t seed);

} // namespace Tools::Play
