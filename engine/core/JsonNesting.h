#pragma once
// A guard for JSON readers: a parser builds every level of nested arrays and objects it meets, so a file of a
// few megabytes of "[[[[…" costs gigabytes of memory before it fails. Readers call JsonNestsDeeperThan() on
// the text before they parse it (a whole file, or one line of a line-per-record file) and refuse what nests
// too deeply in one line of their own ("… is nested too deeply").

#include <string_view>

namespace Engine {

/// True when arrays and objects in the JSON `text` nest more than `maxDepth` levels deep (`{}` is one level,
/// `{"a": [1]}` two). The scan allocates nothing, reads the text once and stops at the first level too
/// many; brackets inside strings do not count. Text that is not JSON is judged by its brackets all the same,
/// so what passes never makes a parser go deeper than `maxDepth`.
bool JsonNestsDeeperThan(std::string_view text, int maxDepth);

} // namespace Engine
