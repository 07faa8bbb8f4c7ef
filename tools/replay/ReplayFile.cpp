/*
 * Writes a replay as text with one JSON object per line and reads it back, checking the values on
 * the way in. Reading goes from ReadReplayFile() through ParseReplay() to the readers of a header,
 * an event and a game; these throw a Refusal, which ParseReplay() catches and returns as an error
 * with its line number. Writing goes from WriteReplayFile() through FormatReplay(), using the same
 * name tables. The header comes first and the end line last, and between them the keys a line
 * holds tell whether it is an event or a game.
 */
#include "tools/replay/ReplayFile.h"

#include "engine/core/JsonNesting.h"
#include "engine/prefs/AtomicFile.h"
#include "tools/replay/RegularFile.h"

#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

namespace Tools::Replay {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Type = Engine::InputEvent::Type;

// Beyond any screen or run; keeps a damaged file from asking for absurd values.
constexpr double maxCoordinate = 1.0e6;
constexpr int maxPointerId = 64;
constexpr int maxScreenSide = 16384;
// About 1.1e12, well inside long long, so the casts to and from it for Integer() lose nothing.
constexpr std::uint64_t maxFrames = 1ull << 40;
constexpr std::size_t maxTextField = 4096;
// Every line nests two levels ("settings", "screen", "end"); the margin leaves room for new fields.
constexpr int maxNesting = 16;

// These words are part of the file format: renaming one makes files written before unreadable. A
// new event type needs a row here to be written under its own name, since NameOf() falls back to
// the first row.
constexpr std::array<std::pair<Type, const char*>, 9> eventNames{{{Type::PointerDown, "down"},
                                                                  {Type::PointerMove, "move"},
                                                                  {Type::PointerUp, "up"},
                                                                  {Type::KeyDown, "keydown"},
                                                                  {Type::KeyUp, "keyup"},
                                                                  {Type::PointerCancel, "cancel"},
                                                                  {Type::Focus, "focus"},
                                                                  {Type::Pause, "pause"},
                                                                  {Type::Resize, "resize"}}};
constexpr std::array<std::pair<Engine::Key, const char*>, 4> keyNames{{{Engine::Key::Escape, "escape"},
                                                                       {Engine::Key::Space, "space"},
                                                                       {Engine::Key::Enter, "enter"},
                                                                       {Engine::Key::Other, "other"}}};
// The causes a file may name. ReadGame() refuses a game whose cause is not listed, so a new cause
// has to be added here before its replays can be read.
constexpr std::array<Play::GameEndCause, 3> causes{Play::GameEndCause::OutOfBalls, Play::GameEndCause::Menu,
                                                   Play::GameEndCause::TimeLimit};

template <class T, class Table> const char* NameOf(const Table& table, T value) {
    for (const auto& [entry, name] : table)
        if (entry == value)
            return name;
    return table.front().second;
}

/// A failed check: the message, said of the line being read.
struct Refusal {
    // Carries no line number, as the readers do not know it; ParseReplay() puts it in front.
    std::string message;
};

// The result refers into the object, so it is valid only as long as the caller keeps that object.
const Json& Field(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end())
        throw Refusal{std::string("\"") + name + "\" is missing"};
    return *found;
}

long long Integer(const Json& object, const char* name, long long min, long long max) {
    const Json& value = Field(object, name);
    // The library stores non-negative whole numbers as unsigned, and is_number_integer() is true
    // for both kinds, so this case has to be tested first.
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        // Compared with the upper bound before it is converted: 18446744073709551615 is refused as
        // too large instead of turning into -1. This needs an upper bound that is not negative.
        if (v <= static_cast<unsigned long long>(max) && static_cast<long long>(v) >= min)
            return static_cast<long long>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v >= min && v <= max)
            return v;
    }
    throw Refusal{std::string("\"") + name + "\" must be a whole number from " + std::to_string(min) +
                  " to " + std::to_string(max)};
}

int Int(const Json& object, const char* name, long long min = std::numeric_limits<int>::min(),
        long long max = std::numeric_limits<int>::max()) {
    // The cast keeps the value as long as a caller's bounds lie within int, whose own limits are
    // the defaults.
    return static_cast<int>(Integer(object, name, min, max));
}

double Number(const Json& object, const char* name, double min, double max) {
    const Json& value = Field(object, name);
    // Whole numbers pass too, so 12 and 12.0 read the same.
    if (value.is_number()) {
        const double v = value.get<double>();
        if (std::isfinite(v) && v >= min && v <= max)
            return v;
    }
    throw Refusal{std::string("\"") + name + "\" must be a number from " + std::to_string(min) + " to " +
                  std::to_string(max)};
}

std::string Text(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    // The type is tested first because get_ref() throws on anything but a string. It gives the
    // length without a copy, so an overlong text is refused before it is copied.
    if (!value.is_string() || value.get_ref<const std::string&>().size() > maxTextField)
        throw Refusal{std::string("\"") + name + "\" must be a text of at most " +
                      std::to_string(maxTextField) + " characters"};
    return value.get<std::string>();
}

// The reverse of NameOf(), but without its fallback: a word that does not match a row exactly,
// case included, is refused.
template <class T, class Table> T Named(const Json& object, const char* name, const Table& table) {
    const std::string text = Text(object, name);
    for (const auto& [entry, entryName] : table)
        if (text == entryName)
            return entry;
    throw Refusal{std::string("\"") + name + "\" has an unknown value \"" + text + "\""};
}

// Takes 1 to 64 digits in lower case: "3f" passes, while "3F" and an empty text do not.
// ReplayMismatch() compares the settings hash as text, so a hash must have one spelling.
bool IsHex(const std::string& text) {
    if (text.empty() || text.size() > 64)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Checks the form and not the calendar: ten characters, with dashes at index 4 and 7 and digits
// elsewhere.
bool IsDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

ReplayHeader ReadHeader(const Json& line) {
    if (!line.contains("slingmerge-replay"))
        throw Refusal{"this is not a slingmerge replay (its first line has no \"slingmerge-replay\")"};
    const int version = Int(line, "slingmerge-replay", 1);
    // Tested before the other fields are read, so a newer file is refused for its version and not
    // for some field that has changed its form.
    if (version > ReplayHeader::FormatVersion)
        throw Refusal{"the replay format version " + std::to_string(version) +
                      " is newer than this game reads (" + std::to_string(ReplayHeader::FormatVersion) + ")"};
    ReplayHeader header;
    // A simulation number is used even when a build stands beside it. With a build alone, the
    // header gets simulation 0, which ReplayMismatch() refuses to play. With neither, this branch
    // is taken as well and Int() reports "simulation" as missing.
    if (line.contains("simulation") || !line.contains("build")) {
        header.simulation = Int(line, "simulation", 1);
    } else {
        header.simulation = 0;
        header.build = Text(line, "build");
        if (!IsHex(header.build))
            throw Refusal{"\"build\" must be a hexadecimal fingerprint"};
    }
    const Json& seed = Field(line, "seed");
    // Read directly and not through Integer(), whose result ends at the maximum of long long,
    // because a seed may use all 64 bits.
    if (!seed.is_number_unsigned())
        throw Refusal{"\"seed\" must be a whole number of 0 or more"};
    header.seed = seed.get<std::uint64_t>();
    const Json& settings = Field(line, "settings");
    if (!settings.is_object())
        throw Refusal{"\"settings\" must be an object"};
    header.settingsFile = Text(settings, "file");
    header.settingsHash = Text(settings, "hash");
    if (!IsHex(header.settingsHash))
        throw Refusal{"\"hash\" of the settings must be hexadecimal"};
    const Json& screen = Field(line, "screen");
    // The order of the tests matters: the elements are only reached when there are exactly two,
    // and only converted when they are whole numbers. A number too large for long long converts to
    // a negative one and so fails the lower bound.
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() ||
        !screen[1].is_number_integer() || screen[0].get<long long>() < 1 || screen[1].get<long long>() < 1 ||
        screen[0].get<long long>() > maxScreenSide || screen[1].get<long long>() > maxScreenSide)
        throw Refusal{"\"screen\" must be [width, height] in pixels, from 1 to " +
                      std::to_string(maxScreenSide)};
    header.screenWidth = screen[0].get<int>();
    header.screenHeight = screen[1].get<int>();
    // FormatReplay() leaves the field out when all four sides are 0, so its absence is no error
    // and header.safeArea keeps its initial value.
    if (line.contains("safe")) {
        const Json& safe = Field(line, "safe");
        bool valid = safe.is_array() && safe.size() == 4;
        // Having the flag in the loop condition stops at the first bad side, and keeps the loop
        // from indexing anything that is not an array of four.
        for (std::size_t i = 0; valid && i < 4; ++i)
            valid = safe[i].is_number_integer() && safe[i].get<long long>() >= 0 &&
                    safe[i].get<long long>() <= maxScreenSide;
        if (!valid)
            throw Refusal{"\"safe\" must be [left, top, right, bottom] in pixels, from 0 to " +
                          std::to_string(maxScreenSide)};
        for (std::size_t i = 0; i < 4; ++i)
            header.safeArea[i] = safe[i].get<int>();
    }
    header.player = Text(line, "player");
    const Json& preferences = Field(line, "preferences");
    if (!preferences.is_object())
        throw Refusal{"\"preferences\" must be an object"};
    for (const auto& [key, value] : preferences.items()) {
        if (key.size() > maxTextField)
            throw Refusal{"a preference key is longer than " + std::to_string(maxTextField) + " characters"};
        // Wrapped in an object so that Int() can check the range. Its message would speak of
        // "value", a name the file does not contain, so the catch below replaces it with one that
        // names the preference.
        Json single = Json::object();
        single["value"] = value;
        try {
            header.preferences[key] = Int(single, "value");
        } catch (const Refusal&) {
            throw Refusal{"the preference \"" + key + "\" is not a whole number of the game's range"};
        }
    }
    if (line.contains("daily")) {
        header.daily = Text(line, "daily");
        if (!IsDay(header.daily))
            throw Refusal{"\"daily\" must be a day written yyyy-mm-dd"};
    }
    return header;
}

ReplayInput ReadInput(const Json& line) {
    ReplayInput input;
    // Event frames count from 1, so 0 is refused here, while the end line may give 0 frames for a
    // run that had none.
    input.frame = static_cast<std::uint64_t>(Integer(line, "frame", 1, static_cast<long long>(maxFrames)));
    // The type has to be known first, since it decides which other fields the line must have;
    // fields that belong to another type are ignored.
    input.event.type = Named<Type>(line, "event", eventNames);
    if (input.event.IsKey()) {
        input.event.key = Named<Engine::Key>(line, "key", keyNames);
    } else if (input.event.type == Type::Focus || input.event.type == Type::Pause) {
        const Json& on = Field(line, "on");
        if (!on.is_boolean())
            throw Refusal{"\"on\" must be true or false"};
        input.event.flag = on.get<bool>();
    } else if (input.event.type == Type::Resize) {
        // Replaces the whole event, type included. The size travels in the event's position, where
        // FormatReplay() and the feed's filter read it.
        input.event = Engine::InputEvent::ScreenResized(Int(line, "width", 1, maxScreenSide),
                                                        Int(line, "height", 1, maxScreenSide));
    } else {
        input.event.pointerId = Int(line, "pointer", 0, maxPointerId);
        // The range is checked as double and the result narrowed to float. A float that
        // FormatReplay() wrote widens to double exactly and is printed with enough digits to
        // restore it, so the same position comes back bit for bit.
        input.event.position =
            Engine::Vector2(static_cast<float>(Number(line, "x", -maxCoordinate, maxCoordinate)),
                            static_cast<float>(Number(line, "y", -maxCoordinate, maxCoordinate)));
    }
    return input;
}

// Checks one line by itself; whether the game's number follows the one before is left to
// ParseReplay(), which knows the games read so far.
Play::GameRecord ReadGame(const Json& line) {
    Play::GameRecord game;
    game.game = Int(line, "game", 1);
    game.score = Int(line, "score");
    game.best = Int(line, "best");
    game.shots = Int(line, "shots", 0);
    game.explosions = Int(line, "explosions", 0);
    game.coins = Int(line, "coins");
    game.seconds = Number(line, "seconds", 0.0, 1.0e9);
    game.startFrame =
        static_cast<unsigned long long>(Integer(line, "start", 0, static_cast<long long>(maxFrames)));
    const std::string cause = Text(line, "cause");
    bool known = false;
    for (const Play::GameEndCause c : causes)
        if (cause == Play::GameEndCauseName(c)) {
            game.cause = c;
            known = true;
        }
    if (!known)
        throw Refusal{"\"cause\" has an unknown value \"" + cause + "\""};
    return game;
}

} // namespace

// Builds the whole text in memory. The ordered JSON type keeps the fields in the order they are
// set here, where the plain one would sort them by name.
std::string FormatReplay(const Replay& replay) {
    // Texts that are not valid UTF-8 (a settings path of arbitrary bytes) are written with U+FFFD in place of
    // the bad bytes rather than failing the whole replay: JSON holds only UTF-8.
    const auto dump = [](const OrderedJson& line) {
        // An indent of -1 keeps the object on one line, which the format depends on; a line break
        // inside a text is escaped by JSON, so it cannot split the line. The false leaves
        // characters outside ASCII as UTF-8.
        return line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    };
    const ReplayHeader& h = replay.header;
    OrderedJson header = OrderedJson::object();
    header["slingmerge-replay"] = ReplayHeader::FormatVersion;
    // Mirrors ReadHeader(): an old replay, read with simulation 0, is written with its build again
    // and so is still known as old when read back.
    if (h.simulation > 0)
        header["simulation"] = h.simulation;
    else
        header["build"] = h.build;
    header["seed"] = h.seed;
    // Pairs that each begin with a string make the library build an object from the braces; the
    // two numbers of the screen below become an array.
    header["settings"] = {{"file", h.settingsFile}, {"hash", h.settingsHash}};
    header["screen"] = {h.screenWidth, h.screenHeight};
    if (h.safeArea != std::array<int, 4>{0, 0, 0, 0})
        header["safe"] = h.safeArea;
    header["player"] = h.player;
    header["preferences"] = OrderedJson::object();
    for (const auto& [key, value] : h.preferences)
        header["preferences"][key] = value;
    if (!h.daily.empty())
        header["daily"] = h.daily;
    std::string text = dump(header) + "\n";

    // Games go after the events of the frame they ended in; the order of the two kinds does not matter to a
    // reader, this one is only easier to read.
    for (const ReplayInput& input : replay.inputs) {
        OrderedJson line = OrderedJson::object();
        line["frame"] = input.frame;
        // The fields that follow have to match those ReadInput() asks for with this type, so a
        // change to either needs the same change in the other.
        line["event"] = NameOf(eventNames, input.event.type);
        if (input.event.IsKey()) {
            line["key"] = NameOf(keyNames, input.event.key);
        } else if (input.event.type == Type::Focus || input.event.type == Type::Pause) {
            line["on"] = input.event.flag;
        } else if (input.event.type == Type::Resize) {
            // Cast because ReadInput() takes only whole numbers for a size. Sides up to
            // maxScreenSide are exact in a float, so nothing is lost.
            line["width"] = static_cast<int>(input.event.position.x);
            line["height"] = static_cast<int>(input.event.position.y);
        } else {
            line["pointer"] = input.event.pointerId;
            line["x"] = input.event.position.x;
            line["y"] = input.event.position.y;
        }
        text += dump(line) + "\n";
    }
    for (const Play::GameRecord& game : replay.games) {
        OrderedJson line = {{"game", game.game},
                            {"score", game.score},
                            {"best", game.best},
                            {"shots", game.shots},
                            {"explosions", game.explosions},
                            {"coins", game.coins},
                            {"seconds", game.seconds},
                            {"start", game.startFrame},
                            {"cause", Play::GameEndCauseName(game.cause)}};
        text += dump(line) + "\n";
    }
    // The end line marks a complete recording: ParseReplay() refuses a text without it.
    text += dump(OrderedJson{{"end", {{"frames", replay.frames}}}}) + "\n";
    return text;
}

// Collects everything in a local replay, so a failure returns nothing instead of a half-read one.
// The error text is set only on failure.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
    Replay replay;
    bool sawHeader = false;
    bool sawEnd = false;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    try {
        while (start < text.size()) {
            std::size_t stop = text.find('\n', start);
            if (stop == std::string_view::npos)
                stop = text.size();
            const std::string_view raw = text.substr(start, stop - start);
            // Steps over the line break. For "ab\ncd" the first line is taken from 0 to 2 and the
            // next starts at 3; the last one stops at 5, the size, and a start of 6 ends the loop.
            start = stop + 1;
            // Counted before blank lines are passed over, so the number in an error is the one a
            // text editor shows.
            ++lineNumber;
            // The carriage return counts as blank here and as whitespace in the parser, so files
            // with Windows line ends read the same.
            if (raw.find_first_not_of(" \t\r") == std::string_view::npos)
                continue;
            if (sawEnd)
                throw Refusal{"there is more after the end line"};
            // Measured before parsing: the parser's memory grows with the nesting.
            if (Engine::JsonNestsDeeperThan(raw, maxNesting))
                throw Refusal{"this line is nested too deeply (more than " + std::to_string(maxNesting) +
                              " levels of arrays and objects)"};
            // With exceptions turned off, bad syntax gives a discarded value, which gets the plain
            // message below instead of the parser's own.
            const Json line = Json::parse(raw, nullptr, false);
            if (line.is_discarded() || !line.is_object())
                throw Refusal{"this is not one JSON object"};
            if (!sawHeader) {
                replay.header = ReadHeader(line);
                sawHeader = true;
            } else if (line.contains("frame")) {
                ReplayInput input = ReadInput(line);
                // Several events may share a frame, so equal numbers pass. Going back is refused
                // because the feed only moves forward: an event of frame 5 after one of frame 7
                // would be passed over and never played.
                if (!replay.inputs.empty() && input.frame < replay.inputs.back().frame)
                    throw Refusal{"the events are not in frame order"};
                replay.inputs.push_back(input);
            } else if (line.contains("game")) {
                Play::GameRecord game = ReadGame(line);
                // The number expected is one more than the games read so far: after two games only
                // 3 is accepted.
                if (game.game != static_cast<int>(replay.games.size()) + 1)
                    throw Refusal{"the games are not numbered 1, 2, 3 ... in order"};
                replay.games.push_back(game);
            } else if (line.contains("end")) {
                const Json& end = Field(line, "end");
                if (!end.is_object())
                    throw Refusal{"\"end\" must be an object"};
                replay.frames =
                    static_cast<std::uint64_t>(Integer(end, "frames", 0, static_cast<long long>(maxFrames)));
                // Looking at the last event is enough, as the events are in frame order, and none
                // can follow because lines after the end line are refused.
                if (!replay.inputs.empty() && replay.inputs.back().frame > replay.frames)
                    throw Refusal{"an event comes after the last frame"};
                sawEnd = true;
            } else {
                throw Refusal{"this line is neither an event, a game nor the end"};
            }
        }
    } catch (const Refusal& refusal) {
        error = "line " + std::to_string(lineNumber) + ": " + refusal.message;
        return std::nullopt;
    } catch (const Json::exception& failure) {
        // Type errors that the checks above did not foresee still name their line.
        error = "line " + std::to_string(lineNumber) + ": " + failure.what();
        return std::nullopt;
    }
    // Also the case for a text of blank lines only. It is tested before the end line, so that such
    // a text is not reported as cut short.
    if (!sawHeader) {
        error = "the replay is empty";
        return std::nullopt;
    }
    if (!sawEnd) {
        error = "the replay has no end line: the recording was cut short";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& error) {
    // The size limit is handed to the reader, so ParseReplay() is only given a text that was read
    // in full within it.
    FileReading reading = ReadRegularFile(file, MaxReplayBytes);
    switch (reading.status) {
    case FileReading::Status::Read:
        break;
    case FileReading::Status::Missing:
        error = "there is no replay at " + file.string();
        return std::nullopt;
    case FileReading::Status::NotRegular:
        error = file.string() + " is not a file";
        return std::nullopt;
    case FileReading::Status::TooLarge:
        // The shift by 20 divides by 1048576, turning bytes into megabytes for the message.
        error = file.string() + " is too large for a replay (more than " +
                std::to_string(MaxReplayBytes >> 20) + " MB)";
        return std::nullopt;
    case FileReading::Status::Unreadable:
        error = file.string() + " cannot be read: " + reading.reason;
        return std::nullopt;
    }
    auto replay = ParseReplay(reading.text, error);
    // The parser's message, which names the line, goes at the end of the new one, after the file's
    // name.
    if (!replay)
        error = "the replay " + file.string() + " is damaged: " + error;
    return replay;
}

bool WriteReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    std::string failure;
    try {
        // An empty result means success. The text is formatted inside the try as well, so an
        // exception while building it is reported in the same way as a failed write.
        failure = Engine::WriteFileAtomically(file, FormatReplay(replay));
    } catch (const std::exception& exception) {
        // Whatever goes wrong here is this file's failure, said in its line; the run still saves its
        // progress.
        failure = exception.what();
    }
    if (failure.empty())
        return true;
    error = "cannot write the replay to " + file.string() + ": " + failure;
    return false;
}

} // namespace Tools::Replay
