/*
 * Parsing runs in two stages: a loop over the arguments fills a CommandLine flag by flag, then the
 * finished result is tested for combinations that cannot run. Because those tests come last, two
 * flags conflict in whichever order they are given. The first problem found sets the error text
 * and ends the parsing without a result. A repeated flag with a value overwrites the earlier one,
 * except --sweep, which collects its values in a list. The usage text is written by hand beside
 * the parser, so a change to a flag has to be made in both.
 */
#include "CommandLine.h"

#include <charconv>
#include <filesystem>

namespace App {

namespace {

// Succeeds only when the whole text is one number that fits T. std::from_chars takes no leading
// spaces and no plus sign, and takes a minus sign only for a signed T. After a failure the value
// may already be changed, so callers give up the result then.
template <class T> bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12x" reads 12 with ptr at the x, and
    // only the comparison with end refuses it. A number too large for T is reported through ec.
    return ec == std::errc() && ptr == end && !text.empty();
}

// Maps a flag to the field its path goes in, so that all path flags share one branch of the
// parser. The pointer leads into `result` and is good only while that object lives.
std::filesystem::path* PathFlag(CommandLine& result, const std::string& flag) {
    if (flag == "--data-dir")
        return &result.dataDirectory;
    if (flag == "--settings")
        return &result.settingsFile;
    if (flag == "--screenshot")
        return &result.screenshotFile;
    if (flag == "--record")
        return &result.recordFile;
    if (flag == "--replay")
        return &result.replayFile;
    if (flag == "--trace")
        return &result.traceFile;
    if (flag == "--report")
        return &result.reportDirectory;
    if (flag == "--compare")
        return &result.compareSettings;
    if (flag == "--link")
        return &result.linkFile;
    // A null pointer is not an error here: it sends the parser on to its unknown flag branch.
    return nullptr;
}

/// What cannot go together among --record, --replay, --report and --compare (empty: nothing).
std::string ReplayFlagConflict(const CommandLine& result) {
    const bool replay = !result.replayFile.empty();
    const bool report = !result.reportDirectory.empty();
    // The test uses seedGiven and not the seed itself, since --seed 1 gives the same value as the
    // default.
    if (replay && (result.autoplay || !result.recordFile.empty() || report || result.seedGiven))
        return "--replay plays what was recorded (its seed, its player): it goes with none of --autoplay, "
               "--record, --report and --seed";
    // Here frames > 0 means that --frames was given: the parser refuses values below 1, so 0 is
    // left only by the default.
    if (report && (!result.recordFile.empty() || !result.screenshotFile.empty() || result.frames > 0))
        return "--report plays headless games of its own: it goes with neither --record, --screenshot nor "
               "--frames";
    if (!result.sweeps.empty() && !report)
        return "--sweep needs --report: it plays the report's games for every value";
    // This has to stand before the check for equal names, which looks at exactly two sweeps: three
    // of them end here.
    if (result.sweeps.size() > 2)
        return "--sweep goes at most twice: one setting makes a line, two a grid";
    if (!result.sweeps.empty() && !result.compareSettings.empty())
        return "--sweep and --compare do not go together: sweep the value, or compare two settings files";
    // Both elements exist when they are read, because the size is tested first. The same setting
    // on both axes would make no grid.
    if (result.sweeps.size() == 2 && result.sweeps[0].name == result.sweeps[1].name)
        return "--sweep " + result.sweeps[0].name + " is given twice";
    // As with frames, 0 jobs can only be the default, so a positive count shows that the flag was
    // given.
    if (result.jobs > 0 && !report)
        return "--jobs needs --report: it sets how many processes play the report's games";
    if (!result.linkFile.empty() && (replay || report || result.autoplay || !result.recordFile.empty()))
        return "--link only prints the link of a replay file: it goes with none of --replay, --report, "
               "--autoplay and --record";
    // --autoplay and --record are not in this list, so the daily board can be played by the demo
    // player and recorded.
    if (result.daily && (result.seedGiven || replay || report))
        return "--daily plays today's board: it goes with none of --seed, --replay and --report";
    if (!result.compareSettings.empty() && !report)
        return "--compare needs --report: it names the second settings file of a report";
    return {};
}

} // namespace

// Works on a local result that is handed out only when every check has passed, so a caller never
// sees a half-filled one.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A reference to the argument itself, not to the position i: it still names the flag after
        // `value` has moved i on.
        const std::string& flag = arguments[i];
        // Takes the next argument as the flag's value and moves i onto it, so the loop does not
        // read it again as a flag. With "--seed" at 0 and "7" at 1, i becomes 1 here and the loop
        // goes on at 2. The argument is taken as it stands, even when it begins with dashes.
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
            // A bare --autoplay leaves `smart` as it was. An argument that is neither of the two
            // levels is not consumed and is read as a flag in the next turn.
            result.autoplay = true;
            // An optional level: the next argument when it names one.
            if (i + 1 < arguments.size() && (arguments[i + 1] == "smart" || arguments[i + 1] == "simple"))
                result.smart = arguments[++i] == "smart";
        } else if (flag == "--stats") {
            result.stats = true;
        } else if (flag == "--daily") {
            result.daily = true;
        } else if (flag == "--page") {
            if (!value(result.sharePage))
                return std::nullopt;
            // An empty sharePage stands for the default page, so an empty value would pass for a
            // flag that was not given.
            if (result.sharePage.empty()) {
                error = "--page needs an address";
                return std::nullopt;
            }
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so an unknown flag or a bad value further on is still
            // an error.
            result.help = true;
        } else if (flag == "--games") {
            if (!value(text))
                return std::nullopt;
            // Text such as "5x" or a number beyond an int fails in ParseNumber; 0 and 1000001 are
            // read but fall outside the range. ParseNumber must come first, as the range tests
            // read what it stored.
            if (!ParseNumber(text, result.games) || result.games < 1 || result.games > MaxGames) {
                error = "--games needs a whole number from 1 to " + std::to_string(MaxGames) + ", not '" +
                        text + "'";
                return std::nullopt;
            }
        } else if (flag == "--frames") {
            if (!value(text))
                return std::nullopt;
            // 0 is refused because the field uses it for a run without a frame limit.
            if (!ParseNumber(text, result.frames) || result.frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--jobs") {
            if (!value(text))
                return std::nullopt;
            // 0 is refused because the field uses it for one process per core.
            if (!ParseNumber(text, result.jobs) || result.jobs < 1) {
                error = "--jobs needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (flag == "--sweep") {
            if (!value(text))
                return std::nullopt;
            // The error string is handed on, so the message for a malformed sweep is left to
            // ParseSweep.
            auto axis = Tools::Report::ParseSweep(text, error);
            if (!axis)
                return std::nullopt;
            // Any number of sweeps is collected here; the limit of two is applied after the loop,
            // in ReplayFlagConflict.
            result.sweeps.push_back(std::move(*axis));
        } else if (flag == "--seed") {
            if (!value(text))
                return std::nullopt;
            // The seed is unsigned, so "-1" is refused instead of wrapping round to a huge number.
            // The largest seed accepted is 18446744073709551615.
            if (!ParseNumber(text, result.seed)) {
                error = "--seed needs a whole number of 0 or more, not '" + text + "'";
                return std::nullopt;
            }
            // Remembered apart from the value, so that later code can tell a chosen seed of 1 from
            // the default.
            result.seedGiven = true;
        } else if (std::filesystem::path* path = PathFlag(result, flag)) {
            if (!value(text))
                return std::nullopt;
            // An empty path means "not given" in every path field, so storing one would silently
            // drop the flag.
            if (text.empty()) {
                error = flag + " needs a non-empty path";
                return std::nullopt;
            }
            *path = text;
        } else {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    // Help skips the combination checks: --help together with --headless alone still shows the
    // usage text.
    if (result.help)
        return result;
    if (const std::string conflict = ReplayFlagConflict(result); !conflict.empty()) {
        error = conflict;
        return std::nullopt;
    }
    // A replay brings its own recorded input and --link plays no game, so these two need no demo
    // player.
    if (result.headless && !result.autoplay && result.replayFile.empty() && result.linkFile.empty()) {
        error = "--headless needs --autoplay: without a window nobody else can play";
        return std::nullopt;
    }
    if (!result.traceFile.empty() && !result.headless) {
        error = "--trace samples a headless run: it needs --headless";
        return std::nullopt;
    }
    // When both flags are given, the message names --frames. This comes after the --autoplay
    // check, so --headless --frames 5 alone is told about the missing player first.
    if (result.headless && (!result.screenshotFile.empty() || result.frames > 0)) {
        error = std::string(result.frames > 0 ? "--frames" : "--screenshot") +
                " needs a window: it does not combine with --headless";
        return std::nullopt;
    }
    return result;
}

// The adjacent literals form one string, and the program name goes only into its first line. Each
// printed row needs its own newline, while a row split over two literals has it just in the last.
// The limits and defaults in the text are plain words, not taken from the constants.
std::string Usage(const std::string& program) {
    return "usage: " + program +
           " [--headless --autoplay [smart]] [--games N] [--seed S] [--data-dir D] [--settings F]\n"
           "                  [--stats] [--screenshot F] [--frames N] [--record F | --replay F|LINK] "
           "[--trace T]\n"
           "                  [--daily] [--link F [--page URL]]\n"
           "                  [--report DIR --games N --seed S [--autoplay smart] [--jobs N]\n"
           "                   [--compare F2 | --sweep NAME=V1,V2,... [--sweep NAME2=V1,V2,...]]]\n"
           "  --headless       run without a window, sound or display (needs --autoplay or --replay)\n"
           "  --autoplay       a simple player aims and shoots at the balls on the board (it also presses\n"
           "                   the menu's play and restart buttons); --autoplay smart aims from the physics\n"
           "                   at balls of its own colour and goes for explosions\n"
           "  --record F       write a replay of the run to F (input, seed, settings; see the README)\n"
           "  --replay F       play the replay F (headless or in a window) and check it plays as recorded;\n"
           "                   F may also be a share link (an address with #replay=...)\n"
           "  --link F         print the share link of the replay file F (it holds the whole replay)\n"
           "  --page URL       the page a share link opens (--link, the window's Copy link; default\n"
           "                   http://127.0.0.1:8080/)\n"
           "  --daily          play the daily board: today's seed from the UTC date, its own best score\n"
           "  --trace T        with --headless: write the physics state's hash every 30th frame to T, to\n"
           "                   compare two builds' runs of one replay (scripts/cross-replay)\n"
           "  --report DIR     play --games N headless games from --seed S and write DIR/report.html and\n"
           "                   DIR/report.json (scores, shots, merges, explosions, coins, refills, grey "
           "balls,\n"
           "                   the board shot by shot, shop sets, how games ended), with replays of the\n"
           "                   games far from the rest and of the best scores in DIR/replays\n"
           "  --compare F2     with --report: the same games with the settings file F2, side by side\n"
           "  --sweep NAME=V1,V2,...\n"
           "                   with --report: the same games for each value of the setting NAME (its path\n"
           "                   in the settings file, e.g. ballSetting.explosiveLimit=3,4,5,6), side by "
           "side;\n"
           "                   twice: a grid of both settings, with heat maps\n"
           "  --jobs N         with --report: play the games on N processes at once (default: one per\n"
           "                   core); the numbers are the same for any N\n"
           "  --games N        play N whole games, restarting after each (default 1)\n"
           "  --seed S         seed of the game's random numbers (default: a fresh one in a window,\n"
           "                   1 headless and for --report)\n"
           "  --data-dir D     where the best score, the coins and the shop are kept\n"
           "                   (default: $XDG_DATA_HOME/slingmerge or ~/.local/share/slingmerge;\n"
           "                   with --autoplay a fresh one of its own, removed at the end)\n"
           "  --settings F     the gameplay settings file (default: the shipped assets/gameplay.json)\n"
           "  --stats          print the simulation speed at the end\n"
           "  --screenshot F   save a picture of the window to F after the last frame (not with --headless)\n"
           "  --frames N       stop a windowed run after N frames (not with --headless)\n"
           "  --help           this text\n";
}

} // namespace App
