/*
 * Picks a run's seed by precedence: a given one wins, even 0, and entropy is drawn only when a
 * window or browser run has none.
 */
#include "tools/play/RunSeed.h"

namespace Tools::Play {

std::uint64_t RunSeed(RunKind kind, std::optional<std::uint64_t> given,
                      const std::function<std::uint64_t()>& entropy) {
    if (given)
        return *given;
    if (kind == RunKind::Window || kind == RunKind::Browser)
        return entropy();
    return DefaultSeed;
}

std::string SeedLine(std::uint64_t seed) {
    const std::string number = std::to_string(seed);
    return "slingmerge: seed " + number + " (--seed " + number + " deals these boards again)";
}

} // namespace Tools::Play
