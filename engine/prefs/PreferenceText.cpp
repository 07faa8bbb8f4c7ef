// The preference file's text: a whole parse, and the salvage of a damaged one (declared in PreferenceFile.h).
#include "engine/core/JsonNesting.h"
#include "engine/prefs/PreferenceFile.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// An integer, or a number whose intent is plainly one (1000.0, 1e3), within the range of int.
bool ReadInteger(const nlohmann::json& value, int& out) {
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(high))
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < low || v > high)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || v != std::trunc(v) || v < low || v > high)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

} // namespace

bool ParsePreferences(std::string_view text, PreferenceValues& values, std::vector<std::string>* skipped) {
    if (JsonNestsDeeperThan(text, PreferenceFile::MaxNesting))
        return false;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return false;
    for (const auto& [key, value] : document.items()) {
        int read = 0;
        if (ReadInteger(value, read))
            values[key] = read;
        else if (skipped)
            skipped->push_back(key);
    }
    return true;
}

namespace {

// Reads the top-level object of a damaged file pair by pair and stops where the text stops making sense. It
// leans on the JSON library for each token (a key's escapes, a number's form), so what it reads, it reads as
// a whole parse would; only the structure around the tokens is its own. Nothing it skips is allocated.
class Salvage {
public:
    explicit Salvage(std::string_view damaged) : text(damaged) {}

    void Run(PreferenceValues& values, std::vector<std::string>* skipped) {
        if (text.starts_with("\xEF\xBB\xBF")) // a byte order mark, which the library reads past too
            position = 3;
        SkipSpace();
        if (!Take('{'))
            return;
        do {
            std::string key;
            SkipSpace();
            if (!ReadKey(key))
                return;
            SkipSpace();
            if (!Take(':'))
                return;
            SkipSpace();
            int value = 0;
            bool read = false;
            if (IsNumberStart()) {
                read = ReadNumber(value);
                if (!read && position == text.size())
                    return; // cut inside a number that does not read as one yet ("2.")
            } else if (!SkipValue()) {
                return;
            }
            // A key given twice counts by its last value, as with the library.
            if (read) {
                values[key] = value;
            } else {
                values.erase(key);
                if (skipped)
                    skipped->push_back(key); // 0.5, 1e400, "text", [1], true, NaN
            }
            SkipSpace();
        } while (Take(','));
    }

private:
    void SkipSpace() {
        while (position < text.size() && (text[position] == ' ' || text[position] == '\t' ||
                                          text[position] == '\n' || text[position] == '\r'))
            ++position;
    }
    bool Take(char c) {
        if (position < text.size() && text[position] == c) {
            ++position;
            return true;
        }
        return false;
    }
    // Moves past a string token; false when the text ends inside it.
    bool SkipString() {
        if (!Take('"'))
            return false;
        while (position < text.size()) {
            const char c = text[position++];
            if (c == '\\')
                ++position;
            else if (c == '"')
                return true;
        }
        return false;
    }
    bool ReadKey(std::string& key) {
        const std::size_t start = position;
        if (!SkipString())
            return false;
        const auto parsed = nlohmann::json::parse(text.substr(start, position - start), nullptr, false);
        if (!parsed.is_string())
            return false;
        key = parsed.get<std::string>();
        return true;
    }
    bool IsNumberStart() const {
        return position < text.size() &&
               (text[position] == '-' || (text[position] >= '0' && text[position] <= '9'));
    }
    bool ReadNumber(int& value) {
        const std::size_t start = position;
        while (position < text.size() &&
               std::string_view("0123456789+-.eE").find(text[position]) != std::string_view::npos)
            ++position;
        const auto parsed = nlohmann::json::parse(text.substr(start, position - start), nullptr, false);
        return !parsed.is_discarded() && ReadInteger(parsed, value);
    }
    // Moves past a value that is not a number: a string, an array or object (by its brackets), or a bare
    // word (true, null, and words JSON lacks, like NaN). False when the text ends inside it or makes no
    // sense.
    bool SkipValue() {
        if (position >= text.size())
            return false;
        const char c = text[position];
        if (c == '"')
            return SkipString();
        if (c == '[' || c == '{') {
            std::size_t depth = 0;
            while (position < text.size()) {
                const char d = text[position];
                if (d == '"') {
                    if (!SkipString())
                        return false;
                    continue;
                }
                ++position;
                if (d == '[' || d == '{')
                    ++depth;
                else if ((d == ']' || d == '}') && --depth == 0)
                    return true;
            }
            return false;
        }
        const std::size_t start = position;
        while (position < text.size() && std::isalpha(static_cast<unsigned char>(text[position])))
            ++position;
        return position > start && position < text.size();
    }

    std::string_view text;
    std::size_t position = 0;
};

} // namespace

void SalvagePreferences(std::string_view text, PreferenceValues& values, std::vector<std::string>* skipped) {
    Salvage(text).Run(values, skipped);
}

} // namespace Engine
