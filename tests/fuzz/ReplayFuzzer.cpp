// Feeds arbitrary bytes to the replay reader. Besides not crashing, a text that reads must write out and
// read back to the same replay, and a refusal must say what is wrong.

#include "tools/replay/ReplayFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = Tools::Replay::ParseReplay(text, error);
    if (!replay) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const std::string written = Tools::Replay::FormatReplay(*replay);
    std::string again;
    const auto reread = Tools::Replay::ParseReplay(written, again);
    if (!reread || Tools::Replay::FormatReplay(*reread) != written)
        std::abort();
    return 0;
}
