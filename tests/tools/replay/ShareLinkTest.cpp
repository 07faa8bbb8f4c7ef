// Share links: a replay goes into a link and comes out bit for bit the same, for every kind of event and
// for a recorded game; a damaged, cut or changed link is refused with one line, never read as a replay;
// links of the first format, already shared, still open as the replay they were made of.

#include "tools/replay/ShareLink.h"

#include "tools/play/HeadlessSession.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Type = Engine::InputEvent::Type;

/// A replay with one of each kind of event and the awkward values: fractions, negatives, a far pointer,
/// the largest seed, a preference below zero, the daily board's day.
Tools::Replay::Replay EveryKind() {
    Tools::Replay::Replay replay;
    Tools::Replay::ReplayHeader& h = replay.header;
    h.build = "0123456789abcdef";
    h.seed = UINT64_MAX;
    h.settingsHash = "fedcba9876543210";
    h.screenWidth = 1080;
    h.screenHeight = 1920;
    h.safeArea = {0, 132, 0, 102};
    h.player = "finger";
    h.preferences = {{"BEST_SCORE", 120}, {"COIN_BALANCE", -3}, {"DAILY_BEST_20261226", 44}};
    h.daily = "2026-12-26";
    auto add = [&](std::uint64_t frame, Engine::InputEvent event) {
        replay.inputs.push_back({frame, event});
    };
    add(2, {Type::PointerDown, 0, Engine::Vector2(270.0f, 460.0f), Engine::Key::Other, false});
    add(2, {Type::PointerUp, 0, Engine::Vector2(270.0f, 460.0f), Engine::Key::Other, false});
    add(30, {Type::PointerDown, 0, Engine::Vector2(273.15719604f, 366.39181519f), Engine::Key::Other, false});
    add(31, {Type::PointerMove, 0, Engine::Vector2(-12.0f, 2000.0f), Engine::Key::Other, false});
    add(31, {Type::PointerMove, 20, Engine::Vector2(1.0e-3f, -0.5f), Engine::Key::Other, false});
    add(40, {Type::PointerUp, 0, Engine::Vector2(300.0f, 100.0f), Engine::Key::Other, false});
    add(41, {Type::KeyDown, 0, Engine::Vector2(0.0f), Engine::Key::Escape, false});
    add(41, {Type::KeyUp, 0, Engine::Vector2(0.0f), Engine::Key::Enter, false});
    add(50, Engine::InputEvent::FocusChanged(false));
    add(230, Engine::InputEvent::FocusChanged(true));
    add(300, Engine::InputEvent::PauseChanged(true));
    add(301, Engine::InputEvent::ScreenResized(720, 1280));
    add(400, Engine::InputEvent::PauseChanged(false));
    Tools::Play::GameRecord game;
    game.game = 1;
    game.score = 33;
    game.best = 120;
    game.shots = 21;
    game.coins = 2;
    game.seconds = 34.666666666666664;
    game.startFrame = 2;
    game.cause = Tools::Play::GameEndCause::Menu;
    replay.games.push_back(game);
    replay.frames = 2500;
    return replay;
}

Tools::Replay::Replay RecordedGame() {
    Tools::Play::SessionOptions options;
    options.seed = 11;
    options.level = Tools::Play::AutoPlayerLevel::Smart;
    options.record = true;
    Tools::Play::HeadlessSession session(options);
    EXPECT_TRUE(session.PlayGame());
    return session.Recording();
}

// The link's text in bytes and back, written here again so that the test does not lean on the code it
// tests: what a person or a programme changing a link would do.
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::vector<std::uint8_t> Bytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t block = 0;
    int bits = 0;
    for (const char c : text) {
        block = (block << 6) | static_cast<std::uint32_t>(std::strchr(alphabet, c) - alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(block >> bits));
        }
    }
    return bytes;
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    std::uint32_t block = 0;
    int bits = 0;
    for (const std::uint8_t b : bytes) {
        block = (block << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += alphabet[(block >> bits) & 63];
        }
    }
    if (bits > 0)
        text += alphabet[(block << (6 - bits)) & 63];
    return text;
}

/// Gives the changed bytes a checksum that matches, as a deliberate change would.
std::string Resealed(std::vector<std::uint8_t> bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 5; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int i = 0; i < 4; ++i)
        bytes[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    return Text(bytes);
}

TEST(ShareLinkTest, AReplayComesOutOfItsLinkAsItWentIn) {
    for (const auto& [name, replay] :
         {std::pair{"every kind of event", EveryKind()}, std::pair{"a recorded game", RecordedGame()}}) {
        SCOPED_TRACE(name);
        Tools::Replay::Replay shared = replay;
        shared.header.settingsFile.clear(); // a link plays the shipped settings
        const std::string link = Tools::Replay::ShareLink(shared, "https://example.org/slingmerge/#old");
        EXPECT_TRUE(link.starts_with("https://example.org/slingmerge/#replay=")) << link.substr(0, 60);
        EXPECT_EQ(link.find_first_not_of(std::string(alphabet) + ":/.#="), std::string::npos)
            << "nothing a link would have to escape";
        std::string error;
        const auto decoded = Tools::Replay::DecodeShareLink(link, error);
        ASSERT_TRUE(decoded) << error;
        // The text form holds every field, floats to their last bit.
        EXPECT_EQ(Tools::Replay::FormatReplay(*decoded), Tools::Replay::FormatReplay(shared));
        for (std::size_t i = 0; i < shared.inputs.size(); ++i)
            EXPECT_EQ(std::memcmp(&decoded->inputs[i].event.position, &shared.inputs[i].event.position,
                                  sizeof(Engine::Vector2)),
                      0);
        // The fragment alone, or with what a chat adds after it, reads the same.
        const std::string fragment = link.substr(link.find('#'));
        EXPECT_TRUE(Tools::Replay::DecodeShareLink(fragment + "\n", error)) << error;
    }
}

TEST(ShareLinkTest, ADamagedCutOrChangedLinkIsRefusedInOneLine) {
    const std::string link = Tools::Replay::ShareLink(EveryKind());
    const std::string text = link.substr(link.find('=') + 1);
    const std::vector<std::uint8_t> bytes = Bytes(text);
    struct Case {
        const char* name;
        std::string link;
        const char* says;
    };
    auto changed = [&](const std::function<void(std::vector<std::uint8_t>&)>& change) {
        std::vector<std::uint8_t> b = bytes;
        change(b);
        return "#replay=" + Resealed(b);
    };
    std::string flipped = text;
    flipped[text.size() / 2] = flipped[text.size() / 2] == 'A' ? 'B' : 'A';
    const Case cases[] = {
        {"one character changed", "#replay=" + flipped, "checksum"},
        {"cut in the middle", "#replay=" + text.substr(0, text.size() / 2), "cut"},
        {"its last character lost", "#replay=" + text.substr(0, text.size() - 1), "replay link"},
        {"cut to a few characters", "#replay=" + text.substr(0, 5), "cut short"},
        {"no replay after the mark", "https://example.org/#replay=", "holds no replay"},
        {"a character no link has", "#replay=" + text.substr(0, 10) + "*" + text.substr(11), "characters"},
        {"a standard base64 padding", "#replay=" + text + "==", "characters"},
        {"a newer format", changed([](auto& b) { b[0] = 3; }), "newer version"},
        {"another format", changed([](auto& b) { b[0] = 0; }), "not a replay link"},
        {"bytes added at the end, resealed", changed([](auto& b) { b.push_back(7); }), "does not read"},
        {"the end cut off, resealed", changed([](auto& b) { b.erase(b.end() - 9, b.end()); }),
         "does not read"},
        {"a count beyond the link, resealed", changed([](auto& b) {
             // The build's length: a fingerprint far longer than the link.
             b[5] = 0xff;
         }),
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto decoded = Tools::Replay::DecodeShareLink(c.link, error);
        EXPECT_FALSE(decoded);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(ShareLinkTest, AnyByteChangedAndResealedIsRefusedOrReadsAsACheckedReplay) {
    // A deliberate change gets past the checksum: the decoder must still stay inside the link's bytes,
    // bound every count by them and hand out only a replay its file reader accepts.
    const std::string link = Tools::Replay::ShareLink(EveryKind());
    const std::vector<std::uint8_t> bytes = Bytes(link.substr(link.find('=') + 1));
    int refused = 0;
    for (std::size_t at = 5; at < bytes.size(); ++at) {
        for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xff}, std::uint8_t{0x5a}}) {
            std::vector<std::uint8_t> changed = bytes;
            if (changed[at] == value)
                continue;
            changed[at] = value;
            std::string error;
            const auto decoded = Tools::Replay::DecodeShareLink("#replay=" + Resealed(changed), error);
            if (!decoded) {
                ++refused;
                EXPECT_NE(error.find("damaged"), std::string::npos) << "byte " << at << ": " << error;
                continue;
            }
            std::string problem;
            EXPECT_TRUE(Tools::Replay::ParseReplay(Tools::Replay::FormatReplay(*decoded), problem))
                << "byte " << at << ": " << problem;
        }
    }
    EXPECT_GT(refused, 0);
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShareLinkTest, LinksOfTheFirstFormatStillOpenAsTheReplayTheyWereMadeOf) {
    // Made by the first format's encoder and kept as they were shared: a recorded game of the smart player
    // (with the replay file it was made of) and the replay of every kind of event above.
    const char* source = std::getenv("SLINGMERGE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "the tests run with SLINGMERGE_SOURCE_DIR set (see tests/CMakeLists.txt)";
    const std::filesystem::path links = std::filesystem::path(source) / "tests/tools/replay/links";
    std::string problem;
    auto recorded = Tools::Replay::ParseReplay(FileText(links / "smart-1.replay"), problem);
    ASSERT_TRUE(recorded) << problem;
    recorded->header.settingsFile.clear();
    Tools::Replay::Replay everyKind = EveryKind();
    everyKind.header.simulation = 1;
    everyKind.header.safeArea = {0, 0, 0, 0}; // the first format held none
    const std::string everyKindLink = "#replay=AZSEGLkQASNFZ4mrze____________"
                                      "8BEP7cuph2VDIQuAiADwAKMjAyNi0xMi0yNgMKQkVTVF9TQ09SRfABDENPSU5fQk"
                                      "FMQU5DRQUTREFJTFlfQkVTVF8yMDI2MTIyNljEEw2AuAiwDgIAAMAZ_aAZ4-7sBUGF3_"
                                      "a2H-XurCgxFMPsztchgYDgwB7CBsXsrqIC"
                                      "____hh9DAAQCxgbWsQHXQ0jQBYAKx2ABQvABFQAEVVVVVVVVQUACAQ";
    const std::pair<std::string, Tools::Replay::Replay> cases[] = {
        {FileText(links / "smart-1.format1-link"), *recorded},
        {everyKindLink, everyKind},
    };
    for (const auto& [link, replay] : cases) {
        SCOPED_TRACE(link.substr(0, 40));
        std::string error;
        const auto decoded = Tools::Replay::DecodeShareLink(link, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(Tools::Replay::FormatReplay(*decoded), Tools::Replay::FormatReplay(replay));
        // A new link of it is of the new format and holds the same replay.
        const std::string again = Tools::Replay::ShareLink(*decoded);
        EXPECT_NE(again.substr(again.find('=') + 1, 2), link.substr(link.find('=') + 1, 2));
        const auto reread = Tools::Replay::DecodeShareLink(again, error);
        ASSERT_TRUE(reread) << error;
        EXPECT_EQ(Tools::Replay::FormatReplay(*reread), Tools::Replay::FormatReplay(replay));
    }
}

TEST(ShareLinkTest, AChangeThatStillReadsIsCheckedAsAReplayFileIs) {
    // A run that ends before its last event, with a checksum that matches: the replay's own reader refuses
    // it.
    Tools::Replay::Replay replay = EveryKind();
    replay.frames = 100;
    std::string error;
    EXPECT_FALSE(Tools::Replay::DecodeShareLink(Tools::Replay::ShareLink(replay), error));
    EXPECT_NE(error.find("after the last frame"), std::string::npos) << error;
}

} // namespace
