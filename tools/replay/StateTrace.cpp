/*
 * Turns a run's sampled state hashes into text, one line per sample, and writes that text to a
 * file in one go.
 */
#include "tools/replay/StateTrace.h"

#include <cstdio>
#include <fstream>

namespace Tools::Replay {

std::string FormatStateTrace(const StateTrace& trace) {
    std::string text;
    // The longest line is 50 characters (6 + 20 digits + 7 + 16 + newline), so 64 bytes never
    // truncate it.
    char line[64];
    for (const StateSample& sample : trace) {
        std::snprintf(line, sizeof line, "frame %llu state %016llx\n",
                      static_cast<unsigned long long>(sample.frame),
                      static_cast<unsigned long long>(sample.hash));
        text += line;
    }
    return text;
}

bool WriteStateTraceFile(const std::filesystem::path& file, const StateTrace& trace, std::string& error) {
    // Binary keeps "\n" untranslated, so traces from different platforms compare byte for byte.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << FormatStateTrace(trace);
    // Closing flushes first, so the one check below catches a failed open, write or flush.
    out.close();
    if (!out) {
        error = "cannot write the state trace to " + file.string();
        return false;
    }
    return true;
}

} // namespace Tools::Replay
