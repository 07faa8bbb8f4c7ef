#pragma once
// A guard for the replay reader: a JSON parser builds every level of nested arrays and objects it meets, so
// one line of a replay within the size cap, "[[[[…" for 60 MB, costs gigabytes before it fails. The reader
// measures each line's nesting before it parses the line and refuses one that nests too deeply.

#include <string_view>

namespace Tools::Replay {

/// True when arrays and objects in the JSON `text` nest more than `maxDepth` levels deep (`{}` is one level,
/// `{"a": [1]}` two). Reads the text once, allocates nothing and stops at the first level too many; brackets
/// inside strings do not count. Text that is not JSON is judged by its brackets all the same, so what passes
/// never makes a parser go deeper than `maxDepth`.
bool JsonNestsDeeperThan(std::string_view text, int maxDepth);

} // namespace Tools::Replay
