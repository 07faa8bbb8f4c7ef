/*
 * Rebuilds a replay from the bytes of a first-format link: header, preferences, input events, then
 * finished games. The fields carry no names, so the order of the reads is the format and each must
 * stay where it is. Events are stored relative to earlier ones, with the frame and the last
 * coordinates carried from one to the next. A bad value marks the shared reader as failed, which
 * ends the loops, and the result is dropped at the end.
 */
#include "tools/replay/LinkFormat1.h"

#include "tools/replay/LinkBytes.h"
#include "tools/replay/LinkFields.h"

#include <algorithm>
#include <cmath>

namespace Tools::Replay {

namespace {

using Type = Engine::InputEvent::Type;

// Whole-pixel coordinates up to this size were coded as differences.
constexpr float wholeLimit = 1u << 22;

// Infinities, NaN and fractions are refused, as is 4194304 itself; below that size a float holds
// whole numbers exactly.
bool Whole(float value) {
    return std::isfinite(value) && std::floor(value) == value && std::fabs(value) < wholeLimit;
}

/// A coordinate: the difference from the last one in whole pixels (low bit 0) or in steps of the float's
/// bits (low bit 1).
float ReadCoordinate(ByteReader& in, float& last) {
    // Two codings are stacked: the low bit picks the kind, the rest is a zigzag number. Code 12
    // gives 6, then +3, so 100 becomes 103; code 3 gives 1, then -1, the float one bit pattern
    // lower.
    const std::uint64_t code = in.Unsigned();
    const std::int64_t delta = UnZigZag(code >> 1);
    float value;
    if (code & 1u) {
        const std::int64_t bits = static_cast<std::int64_t>(BitCast<std::uint32_t>(last)) + delta;
        if (bits < 0 || bits > static_cast<std::int64_t>(UINT32_MAX))
            in.failed = true;
        value = BitCast<float>(static_cast<std::uint32_t>(bits));
    } else {
        // Two whole values below the limit differ by less than twice it, so a larger step cannot
        // be a real difference. Within these bounds the float sum is exact.
        if (!Whole(last) || delta <= -static_cast<std::int64_t>(wholeLimit) * 2 ||
            delta >= static_cast<std::int64_t>(wholeLimit) * 2)
            in.failed = true;
        value = last + static_cast<float>(delta);
    }
    last = value;
    return value;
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

/// A fingerprint: its bytes (low bit 0) or, of an odd number of digits, its text (low bit 1).
std::string ReadHex(ByteReader& in) {
    // The size counts stored bytes, not digits: code 8 is four bytes, shown as eight digits, while
    // code 3 is one character kept as it is, such as the "0" of unreadable settings.
    const std::uint64_t code = in.Unsigned();
    const std::uint64_t size = code >> 1;
    std::string raw;
    // The size is not checked beforehand; stopping at the first failed read keeps a huge one from
    // looping past the data.
    for (std::uint64_t i = 0; i < size && !in.failed; ++i)
        raw += static_cast<char>(in.Byte());
    return (code & 1) ? raw : Hex(raw);
}

} // namespace

std::optional<Replay> DecodeLinkFormat1(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    Replay replay;
    ReplayHeader& h = replay.header;
    // Not read from the link: this format always stands for simulation 1.
    h.simulation = 1;
    h.build = ReadHex(in);
    h.seed = in.Unsigned();
    h.settingsHash = ReadHex(in);
    h.settingsFile.clear();
    // Capped while still unsigned, so the conversion to int cannot overflow or turn negative.
    h.screenWidth = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), 1u << 30));
    h.screenHeight = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), 1u << 30));
    const std::uint64_t player = in.Unsigned();
    // An index past the table means that the player's name follows as text.
    h.player = player < LinkPlayers.size() ? LinkPlayers[static_cast<std::size_t>(player)] : in.Text();
    h.daily = in.Text();
    const std::uint64_t preferenceCount = in.Count();
    for (std::uint64_t i = 0; i < preferenceCount && !in.failed; ++i) {
        std::string key = in.Text();
        const std::int64_t value = in.Signed();
        if (value < INT32_MIN || value > INT32_MAX)
            in.failed = true;
        h.preferences[std::move(key)] = static_cast<int>(value);
    }
    replay.frames = in.Unsigned();
    const std::uint64_t inputCount = in.Count();
    // Count() allows no more items than bytes left, which bounds this reservation by the link's
    // own size.
    replay.inputs.reserve(static_cast<std::size_t>(inputCount));
    std::uint64_t frame = 0;
    float lastX = 0.0f, lastY = 0.0f;
    for (std::uint64_t i = 0; i < inputCount && !in.failed; ++i) {
        // A byte of the kind (bits 0-3), the pointer (bits 4-5, 3: its number follows) or the focus and
        // pause flag (bit 4), and the frames since the last event (bits 6-7, 3: the rest follows).
        const std::uint8_t tag = in.Byte();
        ReplayInput input;
        if ((tag & 15) >= LinkEventTypes) {
            in.failed = true;
            break;
        }
        input.event.type = static_cast<Type>(tag & 15);
        const int pointer = (tag >> 4) & 3;
        const int shortFrames = tag >> 6;
        // Gaps of 0 to 2 frames fit in the tag. A 3 there adds a number: 3 followed by 5 is a gap
        // of 8.
        const std::uint64_t frames =
            shortFrames == 3 ? 3 + in.Unsigned() : static_cast<std::uint64_t>(shortFrames);
        // Written as a subtraction because frame + frames could wrap and pass the test; frame
        // never exceeds the limit here.
        if (frames > MaxLinkFrames - frame)
            in.failed = true;
        frame += frames;
        input.frame = frame;
        if (input.event.IsPointer()) {
            input.event.pointerId =
                pointer == 3 ? static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), 1u << 20)) : pointer;
            // Separate statements fix the order, x before y, which arguments of one call would
            // not. All pointers share the same last position.
            const float x = ReadCoordinate(in, lastX);
            const float y = ReadCoordinate(in, lastY);
            input.event.position = Engine::Vector2(x, y);
        } else {
            input.event.flag = pointer == 1;
            // Outside pointer events these two bits hold only the flag, so 2 and 3 are invalid,
            // and a set flag is accepted for focus and pause alone.
            if (pointer > 1 ||
                (pointer == 1 && input.event.type != Type::Focus && input.event.type != Type::Pause))
                in.failed = true;
            if (input.event.IsKey()) {
                const std::uint64_t key = in.Unsigned();
                input.event.key =
                    key < LinkKeys.size() ? LinkKeys[static_cast<std::size_t>(key)] : Engine::Key::Other;
                in.failed = in.failed || key >= LinkKeys.size();
            } else if (input.event.type == Type::Resize) {
                const auto w = std::min<std::uint64_t>(in.Unsigned(), 1u << 30);
                const auto hh = std::min<std::uint64_t>(in.Unsigned(), 1u << 30);
                // Replaces the whole event, type included; the frame lives outside it and is kept.
                input.event = Engine::InputEvent::ScreenResized(static_cast<int>(w), static_cast<int>(hh));
            }
        }
        replay.inputs.push_back(input);
    }
    const std::uint64_t gameCount = in.Count();
    for (std::uint64_t i = 0; i < gameCount && !in.failed; ++i) {
        Play::GameRecord game;
        // Games are numbered from 1 by their place in the list, not by a stored number.
        game.game = static_cast<int>(i + 1);
        game.score = static_cast<int>(std::clamp<std::int64_t>(in.Signed(), INT32_MIN, INT32_MAX));
        game.best = static_cast<int>(std::clamp<std::int64_t>(in.Signed(), INT32_MIN, INT32_MAX));
        game.shots = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), INT32_MAX));
        game.explosions = static_cast<int>(std::min<std::uint64_t>(in.Unsigned(), INT32_MAX));
        game.coins = static_cast<int>(std::clamp<std::int64_t>(in.Signed(), INT32_MIN, INT32_MAX));
        // The eight raw bytes are the double's bits, lowest byte first, so the time comes back
        // exactly.
        game.seconds = BitCast<double>(in.Fixed(8));
        game.startFrame = in.Unsigned();
        const std::uint64_t cause = in.Unsigned();
        in.failed = in.failed || cause >= LinkCauses.size();
        game.cause = cause < LinkCauses.size() ? LinkCauses[static_cast<std::size_t>(cause)]
                                               : Play::GameEndCause::OutOfBalls;
        replay.games.push_back(game);
    }
    // Bytes left over are refused as well as failed reads, so a link must be used up exactly.
    if (in.failed || !in.AtEnd())
        return std::nullopt;
    return replay;
}

} // namespace Tools::Replay
