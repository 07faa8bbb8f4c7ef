/*
 * Turns a replay into text short enough for a link, and back. EncodeShareText() packs the fields
 * into bytes through Writer, puts a format byte and a CRC-32 in front and spells the whole in
 * URL-safe Base64; ShareLink() hangs that on a page address. DecodeShareLink() strips the address,
 * checks characters, length, format and checksum, reads the fields with Reader and passes the
 * result through the replay file's own parser. The fields are not labelled, so the encoder and the
 * decoder must handle them in exactly the same order.
 */
#include "tools/replay/ShareLink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Tools::Replay {

namespace {

using Type = Engine::InputEvent::Type;

// Goes first in the packed bytes. A change to the field order or to the tables below needs a new
// number, or links already sent would be misread.
constexpr std::uint8_t linkFormat = 1;
constexpr std::string_view marker = "#replay=";
// A link longer than this is no link of ours (and would not fit in a browser's address bar anyway).
constexpr std::size_t maxLinkText = 4u << 20;
// Event types 0 to 8 are accepted. The enum's numeric value goes straight into four bits of the
// event's first byte, so its order is part of the link format and no value above 15 would fit.
constexpr int typeCount = 9;
// Beyond any run (the replay file's own limit); keeps a changed link from wrapping the frame count round.
constexpr std::uint64_t maxLinkFrames = 1ull << 40;
// A link stores the position in this table. The table's size, 3, means that a name follows as
// text, so adding a player also changes what 3 means.
constexpr std::array<const char*, 3> players{"finger", "simple", "smart"};
// Stored by position, like the causes below: reordering either table changes the meaning of
// existing links.
constexpr std::array<Engine::Key, 4> keys{Engine::Key::Escape, Engine::Key::Space, Engine::Key::Enter,
                                          Engine::Key::Other};
constexpr std::array<Play::GameEndCause, 3> linkCauses{
    Play::GameEndCause::OutOfBalls, Play::GameEndCause::Menu, Play::GameEndCause::TimeLimit};
// Whole-pixel coordinates up to this size are coded as differences.
constexpr float wholeLimit = 1u << 22;

/// The bits of one type read as another of the same size (std::bit_cast, which the browser build's library
/// lacks).
template <class To, class From> To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The common reflected CRC-32, one bit at a time: starts from all ones and returns the complement.
// `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial is
// mixed in without a branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class Writer {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xac
    // 0x02. Values below 128 take one byte, a full 64-bit value ten.
    void Unsigned(std::uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<std::uint8_t>(value));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. A plain cast would make -1 a ten-byte number.
    void Signed(std::int64_t value) {
        Unsigned((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }
    // Lowest byte first whatever the machine's own byte order, so a link reads the same
    // everywhere.
    void Fixed(std::uint64_t bits, int count) {
        for (int i = 0; i < count; ++i)
            Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Text(const std::string& text) {
        Unsigned(text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t> bytes;
};

/// Reads what Writer wrote; every read past the end or of an absurd size sets `failed` and yields zero.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}
    std::uint8_t Byte() {
        // The zero returned here has its top bit clear, so it also ends a number being read by
        // Unsigned(). Nothing in Reader clears `failed`, so callers may read several fields and
        // test it afterwards.
        if (at >= end) {
            failed = true;
            return 0;
        }
        return *at++;
    }
    std::uint64_t Unsigned() {
        std::uint64_t value = 0;
        // Shifts 0 to 63 allow ten bytes, enough for 64 bits; a tenth byte that still announces
        // another one is a failure.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return value;
        }
        failed = true;
        return 0;
    }
    std::int64_t Signed() {
        const std::uint64_t v = Unsigned();
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::uint64_t Fixed(int count) {
        std::uint64_t bits = 0;
        for (int i = 0; i < count; ++i)
            bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        return bits;
    }
    std::string Text() {
        const std::uint64_t size = Unsigned();
        // Compared with the bytes left before anything is built, so a huge size neither allocates
        // memory nor moves `at` past the end.
        if (size > static_cast<std::uint64_t>(end - at)) {
            failed = true;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(at), static_cast<std::size_t>(size));
        at += size;
        return text;
    }
    /// A count of items that each take at least one byte: no more than the bytes left.
    std::uint64_t Count() {
        // Keeps a made-up count from driving a large reserve or a long loop in DecodeShareLink().
        const std::uint64_t count = Unsigned();
        if (count > static_cast<std::uint64_t>(end - at)) {
            failed = true;
            return 0;
        }
        return count;
    }
    bool AtEnd() const { return at == end; }
    bool failed = false;

private:
    const std::uint8_t* at;
    const std::uint8_t* end;
};

std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

bool Whole(float value) {
    return std::isfinite(value) && std::floor(value) == value && std::fabs(value) < wholeLimit;
}

/// A coordinate, as the difference from the last one: in whole pixels when both are whole (a mouse, most
/// fingers: one byte for a small move), else in the steps of its float's bits (nearby values share their
/// high bits: two or three bytes instead of four), which gives the exact value back either way.
void WriteCoordinate(Writer& out, float value, float& last) {
    // The lowest bit of the code tells the reader which form was used: 0 for pixels, 1 for float
    // bits. The first coordinate is compared with 0, which is whole.
    if (Whole(value) && Whole(last)) {
        // From 100 to 103 the difference 3 folds to 6 and is written as 12, one byte; moves from
        // -32 to 31 pixels fit in one. Both values lie below 2^22 in size, so the float
        // subtraction is exact.
        out.Unsigned(ZigZag(static_cast<std::int64_t>(value - last)) << 1);
    } else {
        // Bits are subtracted as 64-bit integers so the difference cannot overflow. From 100 to
        // 100.5 they differ by 65536, which is written as 262145, three bytes.
        const auto bits = static_cast<std::int64_t>(BitCast<std::uint32_t>(value));
        const auto lastBits = static_cast<std::int64_t>(BitCast<std::uint32_t>(last));
        out.Unsigned((ZigZag(bits - lastBits) << 1) | 1u);
    }
    last = value;
}

float ReadCoordinate(Reader& in, float& last) {
    const std::uint64_t code = in.Unsigned();
    const std::int64_t delta = UnZigZag(code >> 1);
    float value;
    if (code & 1u) {
        // `code >> 1` is below 2^63, so `delta` stays within 2^62 either way and this sum cannot
        // overflow. A result outside 32 bits is no float's pattern and fails the read.
        const std::int64_t bits = static_cast<std::int64_t>(BitCast<std::uint32_t>(last)) + delta;
        if (bits < 0 || bits > static_cast<std::int64_t>(UINT32_MAX))
            in.failed = true;
        value = BitCast<float>(static_cast<std::uint32_t>(bits));
    } else {
        // The writer uses pixels only when the last value was whole too, and two such values
        // differ by less than 2^23; anything else was not written by WriteCoordinate().
        if (!Whole(last) || delta <= -static_cast<std::int64_t>(wholeLimit) * 2 ||
            delta >= static_cast<std::int64_t>(wholeLimit) * 2)
            in.failed = true;
        value = last + static_cast<float>(delta);
    }
    last = value;
    return value;
}

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // A group of 1, 2 or 3 bytes gives 2, 3 or 4 characters and no padding signs, which would
        // need escaping in a link. The single byte 1 becomes "AQ".
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t block = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1)
            block |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2)
            block |= bytes[i + 2];
        for (std::size_t c = 0; c < n + 1; ++c)
            text += alphabet[(block >> (18 - 6 * c)) & 63];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text) {
    if (text.size() % 4 == 1)
        return std::nullopt; // no whole byte ends there: the link was cut
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t block = 0;
    int bits = 0;
    for (const char c : text) {
        const char* found = std::strchr(alphabet, c);
        // strchr() also finds the string's closing zero, so a zero character has to be refused
        // separately.
        if (!found || c == '\0')
            return std::nullopt;
        // Old bits run out of the top of `block` harmlessly, as only the lowest `bits` of it are
        // still wanted. The two or four bits left after the last character are filler and are
        // dropped.
        block = (block << 6) | static_cast<std::uint32_t>(found - alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(block >> bits));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> HexBytes(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    // Expects hexadecimal digits in pairs; std::stoi throws on a pair that does not start with a
    // number.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// Halves the size of a hash by packing two digits in a byte. The lowest bit of the leading number
// tells the forms apart: "a1b2" is written as 4 and two bytes, "abc" as 7 and its three
// characters.
void WriteHex(Writer& out, const std::string& hex) {
    // A fingerprint of an odd number of digits keeps its text.
    if (hex.size() % 2 == 0) {
        const auto bytes = HexBytes(hex);
        out.Unsigned(bytes.size() * 2);
        out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
    } else {
        out.Unsigned(hex.size() * 2 + 1);
        out.bytes.insert(out.bytes.end(), hex.begin(), hex.end());
    }
}

std::string ReadHex(Reader& in) {
    const std::uint64_t code = in.Unsigned();
    const std::uint64_t size = code >> 1; // bytes of a fingerprint, or characters of its text
    std::string raw;
    // Grows byte by byte and stops at the first failed read, so a false size costs no more than
    // the bytes really there.
    for (std::uint64_t i = 0; i < size && !in.failed; ++i)
        raw += static_cast<char>(in.Byte());
    return (code & 1) ? raw : Hex(raw);
}

template <class T, std::size_t N> int IndexOf(const std::array<T, N>& table, const T& value) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == value)
            return static_cast<int>(i);
    return -1;
}

} // namespace

std::string EncodeShareText(const Replay& replay) {
    const ReplayHeader& h = replay.header;
    Writer out;
    WriteHex(out, h.build);
    out.Unsigned(h.seed);
    WriteHex(out, h.settingsHash);
    out.Unsigned(static_cast<std::uint64_t>(h.screenWidth));
    out.Unsigned(static_cast<std::uint64_t>(h.screenHeight));
    int playerIndex = -1;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (h.player == players[i])
            playerIndex = static_cast<int>(i);
    if (playerIndex >= 0) {
        out.Unsigned(static_cast<std::uint64_t>(playerIndex));
    } else {
        // One past the last index, the sign for DecodeShareLink() that the name itself comes next.
        out.Unsigned(players.size());
        out.Text(h.player);
    }
    out.Text(h.daily);
    out.Unsigned(h.preferences.size());
    for (const auto& [key, value] : h.preferences) {
        out.Text(key);
        out.Signed(value);
    }
    out.Unsigned(replay.frames);
    out.Unsigned(replay.inputs.size());
    std::uint64_t lastFrame = 0;
    // One pair serves all pointers: with two fingers down, a difference is taken from whichever
    // moved last. The decoder has to keep its pair the same way.
    float lastX = 0.0f, lastY = 0.0f;
    for (const ReplayInput& input : replay.inputs) {
        const Engine::InputEvent& e = input.event;
        // One byte says the kind (bits 0-3), the pointer (bits 4-5, 3: its number follows) or the focus and
        // pause flag (bit 4), and the frames since the last event (bits 6-7, 3: the rest follows).
        const int pointer = e.IsPointer() ? std::min(e.pointerId, 3) : (e.flag ? 1 : 0);
        // Needs the inputs in frame order, since an earlier frame would wrap this unsigned
        // difference round. Frames count from 1, so an event in the first frame has a difference
        // of 1.
        const std::uint64_t frames = input.frame - lastFrame;
        // Gaps of 0, 1 or 2 frames fit in the first byte. A gap of 10 is stored as 3 there,
        // followed by 7.
        const int shortFrames = static_cast<int>(std::min<std::uint64_t>(frames, 3));
        out.Byte(static_cast<std::uint8_t>(static_cast<int>(e.type) | (pointer << 4) | (shortFrames << 6)));
        if (shortFrames == 3)
            out.Unsigned(frames - 3);
        lastFrame = input.frame;
        if (e.IsPointer()) {
            if (pointer == 3)
                out.Unsigned(static_cast<std::uint64_t>(e.pointerId));
            WriteCoordinate(out, e.position.x, lastX);
            WriteCoordinate(out, e.position.y, lastY);
        } else if (e.IsKey()) {
            out.Unsigned(static_cast<std::uint64_t>(std::max(0, IndexOf(keys, e.key))));
        } else if (e.type == Type::Resize) {
            // A resize event carries its new width and height in `position`. They are written
            // whole and leave lastX and lastY alone.
            out.Unsigned(static_cast<std::uint64_t>(e.position.x));
            out.Unsigned(static_cast<std::uint64_t>(e.position.y));
        }
    }
    out.Unsigned(replay.games.size());
    for (const Play::GameRecord& game : replay.games) {
        out.Signed(game.score);
        out.Signed(game.best);
        out.Unsigned(static_cast<std::uint64_t>(game.shots));
        out.Unsigned(static_cast<std::uint64_t>(game.explosions));
        out.Signed(game.coins);
        // All 64 bits of the double, so the link itself adds no decimal rounding.
        out.Fixed(BitCast<std::uint64_t>(game.seconds), 8);
        out.Unsigned(game.startFrame);
        out.Unsigned(static_cast<std::uint64_t>(std::max(0, IndexOf(linkCauses, game.cause))));
    }
    // Five bytes go before the fields: the format, then four for the checksum, lowest byte first.
    // The checksum covers the fields only, not the format byte.
    std::vector<std::uint8_t> bytes{linkFormat, 0, 0, 0, 0};
    const std::uint32_t crc = Crc32(out.bytes.data(), out.bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    bytes.insert(bytes.end(), out.bytes.begin(), out.bytes.end());
    return Base64Url(bytes);
}

std::string ShareLink(const Replay& replay, std::string_view page) {
    // Drops a fragment the page address already has, so the link holds a single '#'. Without one,
    // find() gives npos and substr() keeps the whole address.
    const std::string_view base = page.substr(0, page.find('#'));
    return std::string(base) + std::string(marker) + EncodeShareText(replay);
}

// Looks for the marker only and decodes nothing, so a damaged link still passes. The bare text
// that DecodeShareLink() also accepts does not.
bool LooksLikeShareLink(std::string_view text) {
    return text.find(marker) != std::string_view::npos;
}

// Accepts a whole link, its fragment without the '#', or the bare text. On failure it returns
// nothing and sets `error` to a line for the player.
std::optional<Replay> DecodeShareLink(std::string_view link, std::string& error) {
    std::string_view text = link;
    if (const auto at = text.find(marker); at != std::string_view::npos)
        text = text.substr(at + marker.size());
    else if (text.starts_with("replay="))
        text = text.substr(7);
    // What a chat or a mail programme may add around a link.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    if (text.empty()) {
        error = "this link holds no replay";
        return std::nullopt;
    }
    if (text.size() > maxLinkText) {
        error = "this link is too long to be a replay";
        return std::nullopt;
    }
    // Done ahead of FromBase64Url() so that a failure there can only mean a wrong length, which is
    // what the next message says.
    if (text.find_first_not_of(std::string_view(alphabet, sizeof alphabet - 1)) != std::string_view::npos) {
        error = "this replay link is damaged: it holds characters a link of the game never has";
        return std::nullopt;
    }
    const auto bytes = FromBase64Url(text);
    if (!bytes) {
        error = "this replay link was cut short";
        return std::nullopt;
    }
    if (bytes->size() < 5) {
        error = "this replay link was cut short";
        return std::nullopt;
    }
    // Tested before the checksum: another format may lay out its bytes differently, and a newer
    // link should be reported as newer, not as damaged.
    if ((*bytes)[0] != linkFormat) {
        error = (*bytes)[0] > linkFormat ? "this replay link was made by a newer version of the game"
                                         : "this is not a replay link of the game";
        return std::nullopt;
    }
    std::uint32_t crc = 0;
    for (int i = 0; i < 4; ++i)
        crc |= static_cast<std::uint32_t>((*bytes)[1 + static_cast<std::size_t>(i)]) << (8 * i);
    if (Crc32(bytes->data() + 5, bytes->size() - 5) != crc) {
        error = "this replay link is damaged or cut: its checksum does not match";
        return std::nullopt;
    }

    Reader in(bytes->data() + 5, bytes->size() - 5);
    Replay replay;
    ReplayHeader& h = replay.header;
    h.build = ReadHex(in);
    h.seed = in.Unsigned();
    h.settingsHash = ReadHex(in);
    // The link carries the hash of the settings but no path, which would mean nothing on another
    // machine.
    h.settingsFile.clear();
    // Capped before the cast, so that a huge number cannot turn into a negative or small int that
    // looks valid.
    h.screenWidth = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), 1u << 30));
    h.screenHeight = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), 1u << 30));
    const std::uint64_t player = in.Unsigned();
    h.player = player < players.size() ? players[static_cast<std::size_t>(player)] : in.Text();
    h.daily = in.Text();
    const std::uint64_t preferenceCount = in.Count();
    for (std::uint64_t i = 0; i < preferenceCount && !in.failed; ++i) {
        std::string key = in.Text();
        const std::int64_t value = in.Signed();
        // A preference outside int is refused, not clamped, as it would change the start of the
        // run. When a key comes twice, the later value stays.
        if (value < INT32_MIN || value > INT32_MAX)
            in.failed = true;
        h.preferences[std::move(key)] = static_cast<int>(value);
    }
    replay.frames = in.Unsigned();
    const std::uint64_t inputCount = in.Count();
    // Bounded by Count() and the text limit: 4 Mi characters decode to at most 3 MiB, and each
    // input takes at least one byte.
    replay.inputs.reserve(static_cast<std::size_t>(inputCount));
    std::uint64_t frame = 0;
    float lastX = 0.0f, lastY = 0.0f;
    for (std::uint64_t i = 0; i < inputCount && !in.failed; ++i) {
        const std::uint8_t tag = in.Byte();
        ReplayInput input;
        if ((tag & 15) >= typeCount) {
            in.failed = true;
            break;
        }
        input.event.type = static_cast<Type>(tag & 15);
        const int pointer = (tag >> 4) & 3;
        const int shortFrames = tag >> 6;
        const std::uint64_t frames =
            shortFrames == 3 ? 3 + in.Unsigned() : static_cast<std::uint64_t>(shortFrames);
        // `frame` never exceeds the limit at this point, so the subtraction cannot wrap, whereas
        // adding first could.
        if (frames > maxLinkFrames - frame)
            in.failed = true;
        frame += frames;
        input.frame = frame;
        if (input.event.IsPointer()) {
            input.event.pointerId =
                pointer == 3 ? static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), 1u << 20)) : pointer;
            const float x = ReadCoordinate(in, lastX);
            const float y = ReadCoordinate(in, lastY);
            input.event.position = Engine::Vector2(x, y);
        } else {
            input.event.flag = pointer == 1;
            // For events without a pointer these two bits are only the flag: 2 and 3 are never
            // valid, and 1 only for focus and pause.
            if (pointer > 1 ||
                (pointer == 1 && input.event.type != Type::Focus && input.event.type != Type::Pause))
                in.failed = true;
            if (input.event.IsKey()) {
                const std::uint64_t key = in.Unsigned();
                input.event.key =
                    key < keys.size() ? keys[static_cast<std::size_t>(key)] : Engine::Key::Other;
                in.failed = in.failed || key >= keys.size();
            } else if (input.event.type == Type::Resize) {
                const auto w = std::min<std::uint64_t>(in.Unsigned(), 1u << 30);
                const auto hh = std::min<std::uint64_t>(in.Unsigned(), 1u << 30);
                // Replaces the whole event, including the type and flag set above.
                input.event = Engine::InputEvent::ScreenResized(static_cast<int>(w), static_cast<int>(hh));
            }
        }
        replay.inputs.push_back(input);
    }
    const std::uint64_t gameCount = in.Count();
    for (std::uint64_t i = 0; i < gameCount && !in.failed; ++i) {
        Play::GameRecord game;
        // The game's number is not in the link; it follows from the position, counting from 1.
        game.game = static_cast<int>(i + 1);
        game.score = static_cast<int>(std::clamp<std::int64_t>(in.Signed(), INT32_MIN, INT32_MAX));
        game.best = static_cast<int>(std::clamp<std::int64_t>(in.Signed(), INT32_MIN, INT32_MAX));
        game.shots = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), INT32_MAX));
        game.explosions = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), INT32_MAX));
        game.coins = static_cast<int>(std::clamp<std::int64_t>(in.Signed(), INT32_MIN, INT32_MAX));
        game.seconds = BitCast<double>(in.Fixed(8));
        game.startFrame = in.Unsigned();
        const std::uint64_t cause = in.Unsigned();
        in.failed = in.failed || cause >= linkCauses.size();
        game.cause = cause < linkCauses.size() ? linkCauses[static_cast<std::size_t>(cause)]
                                               : Play::GameEndCause::OutOfBalls;
        replay.games.push_back(game);
    }
    // Bytes left over are as wrong as bytes missing: either way the fields were not read as they
    // were written.
    if (in.failed || !in.AtEnd()) {
        error = "this replay link is damaged: it does not read as a replay";
        return std::nullopt;
    }
    // The same checks as a replay file's, through its own reader (ranges, order, the end).
    std::string problem;
    auto checked = ParseReplay(FormatReplay(replay), problem);
    if (!checked) {
        error = "this replay link is damaged: " + problem;
        return std::nullopt;
    }
    // Returns what the parser read back from the text, not the Replay filled in above, so a link
    // yields the same as a file with that text.
    return checked;
}

} // namespace Tools::Replay
