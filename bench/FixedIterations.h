#pragma once
// A fixed number of iterations for the instruction counts of `scripts/bench --instructions`: when the
// environment sets SLINGMERGE_BENCH_ITERATIONS to a positive number, a benchmark given to Fixed runs exactly
// that many iterations once (no estimating runs, no repetitions), so two runs of different lengths under
// valgrind differ by exactly the frames between them. Unset, the benchmark chooses its own as usual.

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace Bench {

inline benchmark::internal::Benchmark* Fixed(benchmark::internal::Benchmark* benchmark) {
    const char* text = std::getenv("SLINGMERGE_BENCH_ITERATIONS");
    if (!text)
        return benchmark;
    char* end = nullptr;
    const long long count = std::strtoll(text, &end, 10);
    if (end != text && *end == '\0' && count > 0)
        benchmark->Iterations(static_cast<benchmark::IterationCount>(count))->Repetitions(1);
    return benchmark;
}

} // namespace Bench
