#pragma once
// The statistic the benchmark script reads: of a benchmark's repetitions, the least disturbed one.

#include <algorithm>
#include <vector>

namespace Bench {

inline double Least(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

} // namespace Bench
