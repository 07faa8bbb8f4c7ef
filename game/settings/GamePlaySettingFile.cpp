#include "game/settings/GamePlaySettingFile.h"

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "game/settings/SettingReader.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace MainGame::Settings {

namespace {
// Line and column (from 1) of a byte offset, for a parse error a person can find.
std::string Where(std::string_view text, std::size_t byte) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Notes every name that an object of the file holds twice (JSON leaves that open; the library keeps the
// last), as "record.value" paths.
class DuplicateNames {
public:
    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            frames.push_back({frames.empty() ? std::string() : Path(key), {}});
            key.clear();
            break;
        case Event::object_end:
        case Event::array_end:
            if (!frames.empty())
                frames.pop_back();
            key.clear();
            break;
        case Event::key:
            key = parsed.get<std::string>();
            if (!frames.empty() && !frames.back().names.insert(key).second)
                found.push_back(Path(key));
            break;
        case Event::value:
            key.clear();
            break;
        }
        return true;
    }
    const std::vector<std::string>& Found() const { return found; }

private:
    std::string Path(const std::string& name) const {
        const std::string& outer = frames.empty() ? name : frames.back().path;
        if (outer.empty())
            return name;
        return name.empty() ? outer : outer + "." + name;
    }
    struct Frame {
        std::string path;
        std::set<std::string> names;
    };
    std::vector<Frame> frames;
    std::string key;
    std::vector<std::string> found;
};
} // namespace

std::shared_ptr<GamePlaySetting> GamePlaySettingFile::Parse(std::string_view text,
                                                            const std::string& fileName) {
    auto setting = std::make_shared<GamePlaySetting>();
    if (Engine::JsonNestsDeeperThan(text, MaxNesting)) {
        Engine::Log::Error(fileName + ": nested too deeply (more than " + std::to_string(MaxNesting) +
                           " levels of arrays and objects); the game uses the default settings.");
        setting->Validate();
        return setting;
    }
    nlohmann::json root;
    DuplicateNames duplicates;
    try {
        root = nlohmann::json::parse(text, std::ref(duplicates));
    } catch (const nlohmann::json::parse_error& error) {
        Engine::Log::Error(fileName + ": not valid JSON at " + Where(text, error.byte) +
                           "; the game uses the default settings.");
        setting->Validate();
        return setting;
    } catch (const nlohmann::json::out_of_range&) {
        // A number beyond any floating-point range (1e400) is not a parse error to the library.
        Engine::Log::Error(fileName + ": a number is too large to read; the game uses the default settings.");
        setting->Validate();
        return setting;
    }
    if (!root.is_object()) {
        Engine::Log::Error(fileName +
                           ": expected an object of settings records at the top; the game uses the "
                           "default settings.");
        setting->Validate();
        return setting;
    }
    for (const auto& path : duplicates.Found())
        Engine::Log::Warning(fileName + ": " + path +
                             ": the name appears more than once; the last value is used.");
    for (const auto& [name, value] : root.items()) {
        SettingReader reader(fileName, name, &value);
        if (!setting->ReadRecord(name, reader)) {
            Engine::Log::Warning(fileName + ": " + name + ": unknown settings record; it is ignored.");
            continue;
        }
        reader.WarnUnknownNames();
        // No curve is a valid choice, but one a designer may not have meant: the moves then go at an
        // even pace (an unusable curve was reported by the reader already).
        if (name == "ballSetting" && value.is_object() && !value.contains("moveAnimationCurve"))
            Engine::Log::Warning(fileName +
                                 ": ballSetting.moveAnimationCurve: no curve is given; a ball moves from "
                                 "the ammunition box to the barrel at an even pace.");
    }
    setting->Validate();
    return setting;
}

std::shared_ptr<GamePlaySetting> GamePlaySettingFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Warning(file.string() + ": the settings file was not found; the game uses the default "
                                             "settings.");
        auto setting = std::make_shared<GamePlaySetting>();
        setting->Validate();
        return setting;
    }
    // Read no further than the cap, whatever size the file claims (it may be growing, or not a regular file).
    std::string text;
    char buffer[16384];
    while (text.size() <= MaxFileBytes && in.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxFileBytes) {
        Engine::Log::Error(file.string() + ": the settings file is too large (the game reads at most " +
                           std::to_string(MaxFileBytes >> 20) + " MB); the game uses the default settings.");
        auto setting = std::make_shared<GamePlaySetting>();
        setting->Validate();
        return setting;
    }
    return Parse(text, file.string());
}

} // namespace MainGame::Settings
