#pragma once
// Counts the heap allocations of the benchmark binary: AllocationCounter.cpp replaces the global
// operator new (every form), so every allocation made through new, the standard containers or the
// libraries built into this binary is counted. malloc called directly (C libraries) is not.

#include <cstdint>

namespace Bench {

/// Allocations made so far by this process.
std::uint64_t Allocations();

/// Counts the allocations made between its construction and Count().
class AllocationScope {
public:
    AllocationScope() : start(Allocations()) {}
    std::uint64_t Count() const { return Allocations() - start; }

private:
    std::uint64_t start;
};

} // namespace Bench
