/*
 * Turns one record's JSON object into typed values, leaving a value at its default when the file
 * has nothing usable for it. The reads go through Find(), which looks a name up and notes it in
 * `asked`; they then check the JSON type, convert and assign, and report what is wrong through
 * Warn(). Vectors and colour arrays share ReadFloats(), and force modes go through ReadChoice().
 * WarnUnknownNames() compares the object's keys with the noted names, so it has to run after the
 * last read.
 */
#include "game/settings/SettingReader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace MainGame::Settings {

namespace {
// Words the "found ..." part of the warnings. Whole numbers are told apart from other numbers
// because the int reader refuses 2.0 while accepting 2; what passes none of the tests is reported
// as null.
std::string TypeName(const nlohmann::json& json) {
    if (json.is_number_integer() || json.is_number_unsigned())
        return "an integer";
    if (json.is_number_float())
        return "a number";
    if (json.is_boolean())
        return "a boolean";
    if (json.is_string())
        return "a string";
    if (json.is_array())
        return "an array";
    if (json.is_object())
        return "an object";
    return "null";
}

std::string Quoted(const std::string& text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// A stream writes a float in its short form, so 0.1 appears in a message as 0.1 and not as
// 0.100000, as std::to_string would give.
template <class T> std::string Text(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

SettingReader::SettingReader(std::string fileName, std::string recordName, const nlohmann::json* json)
    : file(std::move(fileName)), record(std::move(recordName)), object(json) {
    if (object && !object->is_object()) {
        Engine::Log::Warning(file + ": " + record + ": expected an object of values, found " +
                             TypeName(*object) + "; using the defaults of " + record + ".");
        // With the pointer cleared, Find() returns nullptr for each name and WarnUnknownNames()
        // returns at once, so a record of the wrong type costs this one warning and no more.
        object = nullptr;
    }
}

const nlohmann::json* SettingReader::Find(std::string_view name) {
    // The name is noted before the lookup and whatever its value turns out to be, so a known name
    // with a bad value gets its own warning but is not also called unknown.
    asked.emplace(name);
    if (!object)
        return nullptr;
    const auto found = object->find(name);
    return found == object->end() ? nullptr : &*found;
}

void SettingReader::Warn(std::string_view name, const std::string& what) const {
    Engine::Log::Warning(file + ": " + record + "." + std::string(name) + ": " + what);
}

// `value` holds the default on entry and is written only when the file has an integer; the early
// returns therefore keep the default, and the message can print it.
void SettingReader::Read(std::string_view name, int& value, int min, int max) {
    const nlohmann::json* json = Find(name);
    if (!json)
        return;
    if (!json->is_number_integer() && !json->is_number_unsigned()) {
        Warn(name,
             "expected an integer, found " + TypeName(*json) + "; using the default " + Text(value) + ".");
        return;
    }
    // An unsigned value beyond the range of long long would wrap to a negative number.
    const long long read =
        json->is_number_unsigned() && json->get<unsigned long long>() > static_cast<unsigned long long>(max)
            ? static_cast<long long>(max) + 1
            : json->get<long long>();
    // The comparison is made in long long, before narrowing, so a number too big for int is still
    // seen as outside. With bounds 0 to 100, 18446744073709551615 was replaced by 101 above and is
    // clamped to 100 here; -5 becomes 0.
    if (read < min || read > max) {
        const int clamped = read < min ? min : max;
        Warn(name, json->dump() + " is outside " + Text(min) + " to " + Text(max) + "; using " +
                       Text(clamped) + ".");
        value = clamped;
        return;
    }
    value = static_cast<int>(read);
}

void SettingReader::Read(std::string_view name, float& value, float min, float max) {
    const nlohmann::json* json = Find(name);
    if (!json)
        return;
    if (!json->is_number()) {
        Warn(name,
             "expected a number, found " + TypeName(*json) + "; using the default " + Text(value) + ".");
        return;
    }
    const float read = json->get<float>();
    // This test comes before the bounds because an infinity would otherwise be clamped like an
    // ordinary number. With bounds 0 to 10, 1e39 does not fit a float and keeps the default, while
    // 1e30 fits and is clamped to 10.
    if (!std::isfinite(read)) {
        Warn(name, "the number is too large; using the default " + Text(value) + ".");
        return;
    }
    if (read < min || read > max) {
        const float clamped = std::clamp(read, min, max);
        Warn(name, json->dump() + " is outside " + Text(min) + " to " + Text(max) + "; using " +
                       Text(clamped) + ".");
        value = clamped;
        return;
    }
    value = read;
}

void SettingReader::Read(std::string_view name, bool& value) {
    const nlohmann::json* json = Find(name);
    if (!json)
        return;
    // Only JSON true and false are accepted; 0, 1 and "true" keep the default with a warning.
    if (!json->is_boolean()) {
        Warn(name, "expected true or false, found " + TypeName(*json) + "; using the default " +
                       (value ? "true" : "false") + ".");
        return;
    }
    value = json->get<bool>();
}

// Returns true only when all `count` numbers were converted; on false it has already warned and
// `out` is untouched. `count` may be at most 4, the size of the local buffer.
bool SettingReader::ReadFloats(std::string_view name, const nlohmann::json& json, float* out,
                               std::size_t count) {
    if (!json.is_array() || json.size() != count ||
        !std::all_of(json.begin(), json.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
        Warn(name, "expected an array of " + Text(count) + " numbers, found " +
                       (json.is_array() ? "an array of " + Text(json.size()) + " values" : TypeName(json)) +
                       "; using the default.");
        return false;
    }
    float read[4];
    for (std::size_t i = 0; i < count; ++i) {
        read[i] = json[i].get<float>();
        if (!std::isfinite(read[i])) {
            Warn(name, "value " + Text(i) + " is too large; using the default.");
            return false;
        }
    }
    // Copied only after the whole array has passed, so a bad third number cannot leave the first
    // two in `out`.
    std::copy(read, read + count, out);
    return true;
}

void SettingReader::Read(std::string_view name, Engine::Vector3& value) {
    const nlohmann::json* json = Find(name);
    float v[3];
    // `v` starts uninitialised and is read only after ReadFloats() returned true, which means it
    // filled all three elements.
    if (json && ReadFloats(name, *json, v, 3))
        value = {v[0], v[1], v[2]};
}

void SettingReader::Read(std::string_view name, Engine::Vector2& value) {
    const nlohmann::json* json = Find(name);
    float v[2];
    if (json && ReadFloats(name, *json, v, 2))
        value = {v[0], v[1]};
}

void SettingReader::Read(std::string_view name, Engine::Color& value) {
    const nlohmann::json* json = Find(name);
    if (!json)
        return;
    if (json->is_string()) {
        // Parsed into a local, so a string that TryParse refuses leaves the default colour as it
        // was.
        Engine::Color parsed;
        if (Engine::Color::TryParse(json->get<std::string>(), parsed))
            value = parsed;
        else
            Warn(name,
                 Quoted(json->get<std::string>()) + " is not a colour name or #RRGGBB; using the default.");
        return;
    }
    float v[4] = {1, 1, 1, 1};
    // Three numbers are an opaque colour: [1, 0, 0] gives alpha 1. Other lengths and types fall
    // through to the four-number read, whose warning then asks for 4 numbers.
    if (json->is_array() && json->size() == 3) {
        if (ReadFloats(name, *json, v, 3))
            value = {v[0], v[1], v[2], 1.0f};
        return;
    }
    if (ReadFloats(name, *json, v, 4))
        value = {v[0], v[1], v[2], v[3]};
}

void SettingReader::Read(std::string_view name, Engine::AnimationCurve& value) {
    const nlohmann::json* json = Find(name);
    if (!json)
        return;
    if (json->is_string()) {
        const auto text = json->get<std::string>();
        if (text == "linear")
            value = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        else if (text == "easeInOut")
            value = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        else
            Warn(name, Quoted(text) + " is not a known curve (linear, easeInOut); using the default.");
        return;
    }
    if (!json->is_array()) {
        Warn(name, "expected an array of keys, found " + TypeName(*json) + "; using the default.");
        return;
    }
    // Keys are gathered here first and `value` is replaced only at the end, so one bad key drops
    // the whole list and keeps the default curve.
    std::vector<Engine::Keyframe> keys;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const nlohmann::json& key = (*json)[i];
        Engine::Keyframe frame;
        bool ok = false;
        if (key.is_array() && (key.size() == 2 || key.size() == 4) &&
            std::all_of(key.begin(), key.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
            frame.time = key[0].get<float>();
            frame.value = key[1].get<float>();
            if (key.size() == 4) {
                frame.inTangent = key[2].get<float>();
                frame.outTangent = key[3].get<float>();
            }
            ok = true;
        } else if (key.is_object()) {
            // Reads one named number of a key. An absent name is fine only when it is not
            // required, and then `out` keeps what Keyframe gave it: {"time": 0, "value": 1} is a
            // complete key. A name that is present but not a number fails the key even when
            // optional.
            const auto number = [&key](const char* field, float& out, bool required) {
                const auto found = key.find(field);
                if (found == key.end())
                    return !required;
                if (!found->is_number())
                    return false;
                out = found->get<float>();
                return true;
            };
            ok = number("time", frame.time, true) && number("value", frame.value, true) &&
                 number("inTangent", frame.inTangent, false) && number("outTangent", frame.outTangent, false);
        }
        if (!ok) {
            Warn(name,
                 "key " + Text(i) +
                     " is not [time, value], [time, value, inTangent, outTangent] or an object of those; "
                     "using the default curve.");
            return;
        }
        keys.push_back(frame);
    }
    value = Engine::AnimationCurve(std::move(keys));
}

// `index` must be a valid position in `names` on entry, since the warnings look up the default's
// name with it. It changes only on an exact, case-sensitive match.
void SettingReader::ReadChoice(std::string_view name, int& index,
                               const std::vector<std::string_view>& names) {
    const nlohmann::json* json = Find(name);
    if (!json)
        return;
    std::string list;
    for (const auto& n : names) {
        if (!list.empty())
            list += ", ";
        list.append(n);
    }
    if (!json->is_string()) {
        Warn(name, "expected one of " + list + ", found " + TypeName(*json) + "; using the default " +
                       std::string(names[static_cast<std::size_t>(index)]) + ".");
        return;
    }
    const auto text = json->get<std::string>();
    const auto found = std::find(names.begin(), names.end(), text);
    if (found == names.end()) {
        Warn(name, Quoted(text) + " is not one of " + list + "; using the default " +
                       std::string(names[static_cast<std::size_t>(index)]) + ".");
        return;
    }
    index = static_cast<int>(found - names.begin());
}

// ForceModeNames and ForceModeValues are parallel: the current mode becomes an index, ReadChoice()
// may change it, and the index is turned back into a mode. With Impulse as default, an absent name
// leaves index 1 and writes Impulse back.
void SettingReader::Read(std::string_view name, Engine::ForceMode& value) {
    const auto at = std::find(ForceModeValues.begin(), ForceModeValues.end(), value);
    int index = at == ForceModeValues.end() ? 0 : static_cast<int>(at - ForceModeValues.begin());
    ReadChoice(name, index, {ForceModeNames.begin(), ForceModeNames.end()});
    value = ForceModeValues[static_cast<std::size_t>(index)];
}

// Needs the record's reads to be finished: a name not asked for yet would be reported as unknown.
void SettingReader::WarnUnknownNames() const {
    if (!object)
        return;
    for (const auto& [key, unused] : object->items())
        if (!asked.contains(key))
            Engine::Log::Warning(file + ": " + record + "." + key + ": unknown value name; it is ignored.");
}

} // namespace MainGame::Settings
