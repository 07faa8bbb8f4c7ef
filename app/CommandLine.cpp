#include "CommandLine.h"

#include <charconv>

namespace App {

namespace {

template <class T> bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            result.headless = true;
        } else if (flag == "--autoplay") {
            result.autoplay = true;
        } else if (flag == "--stats") {
            result.stats = true;
        } else if (flag == "--help" || flag == "-h") {
            result.help = true;
        } else if (flag == "--games") {
            if (!value(text))
                return std::nullopt;
            if (!ParseNumber(text, result.games) || result.games < 1) {
                error = "--games needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--frames") {
            if (!value(text))
                return std::nullopt;
            if (!ParseNumber(text, result.frames) || result.frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!value(text))
                return std::nullopt;
            if (!ParseNumber(text, result.seed)) {
                error = "--seed needs a whole number of 0 or more, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--data-dir" || flag == "--settings" || flag == "--screenshot") {
            if (!value(text))
                return std::nullopt;
            if (text.empty()) {
                error = flag + " needs a non-empty path";
                return std::nullopt;
            }
            (flag == "--data-dir"   ? result.dataDirectory
             : flag == "--settings" ? result.settingsFile
                                    : result.screenshotFile) = text;
        } else {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    if (result.help)
        return result;
    if (result.headless && !result.autoplay) {
        error = "--headless needs --autoplay: without a window nobody else can play";
        return std::nullopt;
    }
    if (result.headless && (!result.screenshotFile.empty() || result.frames > 0)) {
        error = std::string(result.frames > 0 ? "--frames" : "--screenshot") +
                " needs a window: it does not combine with --headless";
        return std::nullopt;
    }
    return result;
}

std::string Usage(const std::string& program) {
    return "usage: " + program +
           " [--headless --autoplay] [--games N] [--seed S] [--data-dir D] [--settings F] [--stats]\n"
           "                  [--screenshot F] [--frames N]\n"
           "  --headless       run without a window, sound or display (needs --autoplay)\n"
           "  --autoplay       a simple player aims and shoots at the balls on the board (in a window it\n"
           "                   also presses the menu's play and restart buttons)\n"
           "  --games N        play N whole games, restarting after each (default 1)\n"
           "  --seed S         seed of the game's random numbers (default 1)\n"
           "  --data-dir D     where the best score, the coins and the shop are kept\n"
           "                   (default: $XDG_DATA_HOME/slingmerge or ~/.local/share/slingmerge)\n"
           "  --settings F     the gameplay settings file (default: the shipped assets/gameplay.json)\n"
           "  --stats          print the simulation speed at the end\n"
           "  --screenshot F   save a picture of the window to F after the last frame (not with --headless)\n"
           "  --frames N       stop a windowed run after N frames (not with --headless)\n"
           "  --help           this text\n";
}

} // namespace App
