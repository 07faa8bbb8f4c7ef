// Feeds arbitrary bytes to the preference file reader and to the salvage of damaged files. Besides not
// crashing, a text that reads must give back the same values after being written out the way a save writes
// them and read again, and the salvage of it must give the same values as the reader.

#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int, std::less<>> values;
    int skipped = -1;
    const bool read = Engine::Preferences::Parse(text, values, skipped);
    if (skipped < 0 || (!read && !values.empty()))
        std::abort();
    Engine::PreferenceValues salvaged;
    Engine::SalvagePreferences(text, salvaged, nullptr);
    if (!read)
        return 0;
    if (salvaged != values)
        std::abort();

    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values)
        document[key] = value;
    std::map<std::string, int, std::less<>> again;
    int skippedAgain = -1;
    if (!Engine::Preferences::Parse(document.dump(2), again, skippedAgain) || skippedAgain != 0 ||
        again != values)
        std::abort();
    return 0;
}
