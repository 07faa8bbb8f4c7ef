/*
 * Turns a replay into range-coded bytes and back with a single routine, CodeReplay, that runs
 * against either of two coders. The Encoder writes the value it is handed and returns it; the
 * Decoder ignores that value and returns the one it reads, so the sequence of calls is itself the
 * format. Both directions start from fresh models and predict only from returned values, which
 * keeps their learnt state in step. A damaged read sets a flag in the Decoder and yields zero, the
 * loops stop on that flag, and the result is refused at the end.
 */
#include "tools/replay/LinkFormat2.h"

#include "tools/replay/LinkBytes.h"
#include "tools/replay/LinkFields.h"
#include "tools/replay/RangeCoder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace Tools::Replay {

namespace {

using Type = Engine::InputEvent::Type;

// The ways a coordinate is predicted (see the header), each with a model per axis.
enum Prediction { FromLastPress, FromPointer, FirstMove, AlongMove, OnTheLine, PredictionCount };

// Both directions must use the same model for the same field, since a model's state depends on
// everything coded with it before. The extra row of type stands for no event yet.
struct Models {
    NumberModel header;
    NumberModel text;
    SymbolModel<8> character;
    BitModel hex;
    SymbolModel<4> type[LinkEventTypes + 1];
    NumberModel frames[LinkEventTypes];
    BitModel samePointer[LinkEventTypes];
    NumberModel pointer;
    SymbolModel<2> key;
    BitModel flag[2];
    NumberModel screen;
    NumberModel coordinate[PredictionCount][2];
    NumberModel game[7];
    SymbolModel<2> cause;
};

/// A float's bits as a number that grows with the float (-0 just below +0), so that near values are near
/// numbers; one to one over all 2^32 bit patterns.
std::int64_t Ordered(float value) {
    const std::uint32_t bits = BitCast<std::uint32_t>(value);
    // The -1 keeps the two zeros apart: +0 becomes 0, -0 becomes -1 and the negative float next to
    // it -2, so neighbouring floats differ by one even across zero.
    return (bits & 0x80000000u) ? -static_cast<std::int64_t>(bits & 0x7fffffffu) - 1
                                : static_cast<std::int64_t>(bits);
}

float FromOrdered(std::int64_t ordered) {
    // Undoes Ordered: -1 gives 0 with the sign bit set, which is -0. The number must lie from
    // -2^31 to 2^31 - 1, or the cast would drop bits.
    const std::uint32_t bits = ordered < 0 ? static_cast<std::uint32_t>(-(ordered + 1)) | 0x80000000u
                                           : static_cast<std::uint32_t>(ordered);
    return BitCast<float>(bits);
}

/// `value` as a prediction when it is a float of a finite value; else `fallback` (a non-finite result's
/// bits may differ between machines, so none is used).
float Finite(double value, float fallback) {
    // The range is tested before the cast, because converting a double beyond float's range is
    // undefined.
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX)
               ? static_cast<float>(value)
               : fallback;
}

bool BothFinite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

/// What a pointer did last: its last position and the one before it during this press.
struct Track {
    Engine::Vector2 last{0.0f};
    Engine::Vector2 before{0.0f};
    // Stays set once the pointer has been seen, through releases too; hasBefore is cleared by a
    // press, a release or a cancel, so a line is never drawn across two gestures.
    bool hasLast = false;
    bool hasBefore = false;
};

class Encoder {
public:
    static constexpr bool Decoding = false;
    std::uint64_t Unsigned(NumberModel& model, std::uint64_t value, std::uint64_t /*limit*/) {
        model.Encode(out, value);
        return value;
    }
    std::int64_t Signed(NumberModel& model, std::int64_t value) {
        // ZigZag folds the sign into the lowest bit, so a small negative number is as short as a
        // small positive one.
        model.Encode(out, ZigZag(value));
        return value;
    }
    unsigned Bit(BitModel& model, bool value) {
        out.Bit(model, value ? 1u : 0u);
        return value ? 1u : 0u;
    }
    template <int Bits> unsigned Symbol(SymbolModel<Bits>& model, unsigned value, unsigned /*limit*/) {
        model.Encode(out, value);
        return value;
    }
    std::uint64_t Raw64(std::uint64_t value) {
        // Direct takes at most 32 bits, so the number goes in two halves, the high one first as
        // Raw64 of the Decoder expects.
        out.Direct(static_cast<std::uint32_t>(value >> 32), 32);
        out.Direct(static_cast<std::uint32_t>(value), 32);
        return value;
    }
    unsigned Raw(unsigned value, int bits) {
        out.Direct(value, bits);
        return value;
    }
    float Coordinate(NumberModel& model, float value, float predicted) {
        model.Encode(out, ZigZag(Ordered(value) - Ordered(predicted)));
        return value;
    }
    void Fail() {}
    bool Failed() const { return false; }
    // Nothing to bound when writing; it exists because CodeReplay reads a limit from either coder.
    static constexpr std::uint64_t limit = UINT64_MAX;
    RangeEncoder out;
};

class Decoder {
public:
    static constexpr bool Decoding = true;
    // Sixteen items a byte plus 64, at most 2^22: 100 bytes allow 1664 items. CodeReplay reserves
    // memory by a decoded count, so this bound is what keeps a short damaged link from asking for
    // a huge block.
    Decoder(const std::uint8_t* data, std::size_t size)
        : in(data, size),
          limit(std::min<std::uint64_t>(16 * static_cast<std::uint64_t>(size) + 64, 1u << 22)) {}
    std::uint64_t Unsigned(NumberModel& model, std::uint64_t /*value*/, std::uint64_t bound) {
        const std::uint64_t value = model.Decode(in);
        // A length that no 64-bit number has is decoded as UINT64_MAX, which any smaller bound
        // refuses here. Returning 0 keeps later casts and indexes in range until the caller sees
        // the failure.
        if (value > bound) {
            failed = true;
            return 0;
        }
        return value;
    }
    std::int64_t Signed(NumberModel& model, std::int64_t /*value*/) { return UnZigZag(model.Decode(in)); }
    unsigned Bit(BitModel& model, bool /*value*/) { return in.Bit(model); }
    template <int Bits> unsigned Symbol(SymbolModel<Bits>& model, unsigned /*value*/, unsigned bound) {
        const unsigned value = model.Decode(in);
        // Callers index tables and models with the result, so a symbol past the bound must not
        // leave here.
        if (value > bound) {
            failed = true;
            return 0;
        }
        return value;
    }
    std::uint64_t Raw64(std::uint64_t /*value*/) {
        // Two statements, because the operands of | have no set order of evaluation and the high
        // half must be read first.
        const std::uint64_t high = in.Direct(32);
        return (high << 32) | in.Direct(32);
    }
    unsigned Raw(unsigned /*value*/, int bits) { return in.Direct(bits); }
    float Coordinate(NumberModel& model, float /*value*/, float predicted) {
        const std::int64_t delta = UnZigZag(model.Decode(in));
        // A changed link may carry any difference: one that no float's ordering spans is damage, refused
        // before it is added (where it could overflow).
        constexpr std::int64_t span = std::int64_t{1} << 32;
        if (delta <= -span || delta >= span) {
            failed = true;
            return 0.0f;
        }
        const std::int64_t ordered = Ordered(predicted) + delta;
        // The span check alone is not enough: from a prediction of 1.0, numbered 1065353216, a
        // difference of 2^31 passes it but lands beyond the last float.
        if (ordered < -(std::int64_t{1} << 31) || ordered >= (std::int64_t{1} << 31)) {
            failed = true;
            return 0.0f;
        }
        return FromOrdered(ordered);
    }
    void Fail() { failed = true; }
    /// Damage seen, or reads far past the end (a count that the bytes cannot hold).
    bool Failed() const { return failed || in.Overrun() > 8; }
    RangeDecoder in;
    std::uint64_t limit; ///< the most items of any list these bytes can hold
    bool failed = false;
};

bool IsHex(const std::string& text) {
    // Digits are written back in lowercase, so a text with uppercase ones goes byte by byte to
    // return unchanged. An empty text counts as hex.
    return text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

/// A text: lowercase hex digits (a fingerprint, a hash) four bits each, anything else a learnt byte each.
template <class Coder>
std::string CodeText(Coder& c, Models& m, const std::string& text, std::uint64_t limit) {
    const bool hex = c.Bit(m.hex, IsHex(text)) != 0;
    const std::uint64_t size = c.Unsigned(m.text, text.size(), limit);
    std::string result;
    for (std::uint64_t i = 0; i < size && !c.Failed(); ++i) {
        // When decoding there is no text to index, and the coder ignores what it is given.
        const char given = Coder::Decoding ? '\0' : text[static_cast<std::size_t>(i)];
        if (hex) {
            // A digit travels as its value: 'c' is 99 - 97 + 10 = 12, and 12 comes back as 'a' +
            // 2.
            const unsigned digit = c.Raw(given >= 'a' ? static_cast<unsigned>(given - 'a' + 10)
                                                      : static_cast<unsigned>(given - '0'),
                                         4);
            result += static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        } else {
            result += static_cast<char>(c.Symbol(m.character, static_cast<std::uint8_t>(given), 255));
        }
    }
    return result;
}

/// Codes one pointer event's position with the prediction that fits it (see the header).
template <class Coder>
Engine::Vector2 CodePosition(Coder& c, Models& m, const Engine::InputEvent& event, Track& track,
                             Engine::Vector2& lastPress) {
    const Engine::Vector2 given = event.position;
    Engine::Vector2 result;
    // A move of a pointer not seen before has no last position, so it shares the prediction of a
    // press.
    if (event.type == Type::PointerDown || (event.type == Type::PointerMove && !track.hasLast)) {
        result.x = c.Coordinate(m.coordinate[FromLastPress][0], given.x, lastPress.x);
        result.y = c.Coordinate(m.coordinate[FromLastPress][1], given.y, lastPress.y);
    } else if (event.type != Type::PointerMove) {
        // A release or cancel of a pointer not seen before falls back on the last press.
        const Engine::Vector2 from = track.hasLast ? track.last : lastPress;
        result.x = c.Coordinate(m.coordinate[FromPointer][0], given.x, from.x);
        result.y = c.Coordinate(m.coordinate[FromPointer][1], given.y, from.y);
    } else if (!track.hasBefore) {
        result.x = c.Coordinate(m.coordinate[FirstMove][0], given.x, track.last.x);
        result.y = c.Coordinate(m.coordinate[FirstMove][1], given.y, track.last.y);
    } else {
        const Engine::Vector2 a = track.last, b = track.before;
        const bool finite = BothFinite(a.x, b.x) && BothFinite(a.y, b.y);
        // The axis with the larger step leads; on a tie, or with a non-finite point, it is x.
        const int major = finite && std::fabs(a.y - b.y) > std::fabs(a.x - b.x) ? 1 : 0;
        const int minor = 1 - major;
        const double along = static_cast<double>(a[major]) - static_cast<double>(b[major]);
        // The last step is repeated: after (100, 200) and (110, 204), along is 10 and the next x
        // is predicted as 120.
        const float next = finite ? Finite(static_cast<double>(a[major]) + along, a[major]) : a[major];
        // The leading axis is coded first because the other one's prediction uses the coordinate
        // reached, which the Decoder knows only after this call.
        result[major] = c.Coordinate(m.coordinate[AlongMove][major], given[major], next);
        float onLine = a[minor];
        // A pointer that did not move has no slope, and dividing by its zero step must be avoided;
        // its last minor coordinate is the prediction then.
        if (finite && along != 0.0 && std::isfinite(result[major])) {
            // Going on from (110, 204) with a slope of 4 / 10, a decoded x of 115 puts y at 204 +
            // 5 * 0.4 = 206, although 120 had been predicted for x.
            const double slope = (static_cast<double>(a[minor]) - static_cast<double>(b[minor])) / along;
            onLine = Finite(static_cast<double>(a[minor]) +
                                (static_cast<double>(result[major]) - static_cast<double>(a[major])) * slope,
                            a[minor]);
        }
        result[minor] = c.Coordinate(m.coordinate[OnTheLine][minor], given[minor], onLine);
    }
    // The state is updated from result, never from given, which holds nothing useful when
    // decoding. The order matters below: before takes the old last position before last is
    // overwritten.
    if (event.type == Type::PointerDown) {
        lastPress = result;
        track.hasBefore = false;
    } else if (event.type == Type::PointerMove) {
        track.before = track.last;
        track.hasBefore = track.hasLast;
    } else {
        track.hasBefore = false;
    }
    track.last = result;
    track.hasLast = true;
    return result;
}

// Runs in both directions, so a step added, removed or moved here changes the format, and links
// already made would no longer decode. Whatever steers a later step must come from a returned
// value, not from the replay passed in.
template <class Coder> void CodeReplay(Coder& c, Replay& replay) {
    Models m;
    ReplayHeader& h = replay.header;
    const std::uint64_t textLimit = 4096;
    h.simulation =
        static_cast<int>(c.Unsigned(m.header, static_cast<std::uint64_t>(h.simulation), INT32_MAX));
    h.build = CodeText(c, m, h.build, textLimit);
    h.seed = c.Unsigned(m.header, h.seed, UINT64_MAX);
    h.settingsHash = CodeText(c, m, h.settingsHash, textLimit);
    // Not part of the coded bytes, so a decoded replay has it empty.
    h.settingsFile.clear();
    h.screenWidth =
        static_cast<int>(c.Unsigned(m.screen, static_cast<std::uint64_t>(h.screenWidth), 1u << 30));
    h.screenHeight =
        static_cast<int>(c.Unsigned(m.screen, static_cast<std::uint64_t>(h.screenHeight), 1u << 30));
    // A negative inset is coded as 0; cast as it is, it would become a huge number that the bound
    // refuses.
    for (int& inset : h.safeArea)
        inset =
            static_cast<int>(c.Unsigned(m.screen, static_cast<std::uint64_t>(std::max(0, inset)), 1u << 30));
    int known = -1;
    for (std::size_t i = 0; i < LinkPlayers.size(); ++i)
        if (h.player == LinkPlayers[i])
            known = static_cast<int>(i);
    // A listed player costs one small number, its index. The list's size, one past the last index,
    // says that the name follows as text.
    const std::uint64_t player = c.Unsigned(
        m.header, known >= 0 ? static_cast<std::uint64_t>(known) : LinkPlayers.size(), LinkPlayers.size());
    h.player = player < LinkPlayers.size() ? std::string(LinkPlayers[static_cast<std::size_t>(player)])
                                           : CodeText(c, m, h.player, textLimit);
    h.daily = CodeText(c, m, h.daily, textLimit);
    const std::uint64_t preferenceCount = c.Unsigned(m.header, h.preferences.size(), textLimit);
    auto preference = h.preferences.begin();
    // Filled apart from the header's own map, which is still being walked as the source when
    // encoding.
    std::map<std::string, int, std::less<>> preferences;
    for (std::uint64_t i = 0; i < preferenceCount && !c.Failed(); ++i) {
        const bool have = !Coder::Decoding && preference != h.preferences.end();
        std::string key = CodeText(c, m, have ? preference->first : std::string(), textLimit);
        const std::int64_t value = c.Signed(m.header, have ? preference->second : 0);
        // Checked before the narrowing cast. The entry is still stored, but the failure ends the
        // loop and the decoder's caller discards the replay.
        if (value < INT32_MIN || value > INT32_MAX)
            c.Fail();
        preferences[std::move(key)] = static_cast<int>(value);
        if (have)
            ++preference;
    }
    h.preferences = std::move(preferences);
    replay.frames = c.Unsigned(m.header, replay.frames, MaxLinkFrames);

    const std::uint64_t inputCount = c.Unsigned(m.header, replay.inputs.size(), c.limit);
    std::vector<ReplayInput> inputs;
    // When decoding, the count is already held to the coder's limit, or is 0 after a failure.
    inputs.reserve(static_cast<std::size_t>(inputCount));
    std::uint64_t frame = 0;
    // Selects the spare row of type models for the first event.
    int lastType = LinkEventTypes;
    int lastPointer = 0;
    std::map<int, Track> tracks;
    Engine::Vector2 lastPress{0.0f};
    for (std::uint64_t i = 0; i < inputCount && !c.Failed(); ++i) {
        const ReplayInput given =
            Coder::Decoding ? ReplayInput{} : replay.inputs[static_cast<std::size_t>(i)];
        const Engine::InputEvent& e = given.event;
        ReplayInput input;
        const int type =
            static_cast<int>(c.Symbol(m.type[lastType], static_cast<unsigned>(e.type), LinkEventTypes - 1));
        input.event.type = static_cast<Type>(type);
        // Only the gap is coded, so inputs must be in frame order: frames 10, 10, 13 travel as 10,
        // 0, 3. The bound shrinks by what is used up, so the running frame never passes
        // MaxLinkFrames.
        const std::uint64_t frames = c.Unsigned(m.frames[type], given.frame - frame, MaxLinkFrames - frame);
        frame += frames;
        input.frame = frame;
        lastType = type;
        if (input.event.IsPointer()) {
            const bool same = c.Bit(m.samePointer[type], e.pointerId == lastPointer) != 0;
            input.event.pointerId =
                same ? lastPointer
                     : static_cast<int>(c.Unsigned(
                           m.pointer, static_cast<std::uint64_t>(std::max(0, e.pointerId)), 1u << 20));
            lastPointer = input.event.pointerId;
            // The position's prediction depends on the kind, and when decoding e is a blank event,
            // so the decoded kind is put in its place.
            Engine::InputEvent event = e;
            event.type = input.event.type;
            input.event.position = CodePosition(c, m, event, tracks[input.event.pointerId], lastPress);
        } else if (input.event.IsKey()) {
            // A negative index is raised to 0, since the symbol must fit the model's two bits.
            const unsigned key =
                c.Symbol(m.key, static_cast<unsigned>(std::max(0, LinkIndexOf(LinkKeys, e.key))),
                         static_cast<unsigned>(LinkKeys.size() - 1));
            input.event.key = LinkKeys[key];
        } else if (input.event.type == Type::Resize) {
            // A resize carries its size in position. It uses the header's screen model, which has
            // already learnt from the starting size.
            const auto w = c.Unsigned(m.screen, static_cast<std::uint64_t>(e.position.x), 1u << 30);
            const auto hh = c.Unsigned(m.screen, static_cast<std::uint64_t>(e.position.y), 1u << 30);
            input.event = Engine::InputEvent::ScreenResized(static_cast<int>(w), static_cast<int>(hh));
        } else {
            // Pause learns apart from the other flag events.
            input.event.flag = c.Bit(m.flag[input.event.type == Type::Pause ? 1 : 0], e.flag) != 0;
        }
        inputs.push_back(input);
    }
    replay.inputs = std::move(inputs);

    const std::uint64_t gameCount = c.Unsigned(m.header, replay.games.size(), c.limit);
    std::vector<Play::GameRecord> games;
    for (std::uint64_t i = 0; i < gameCount && !c.Failed(); ++i) {
        const Play::GameRecord given =
            Coder::Decoding ? Play::GameRecord{} : replay.games[static_cast<std::size_t>(i)];
        Play::GameRecord game;
        // A decoded number may need up to 64 bits, so it is clamped to int here rather than
        // refused as a preference's value is.
        auto int32 = [](std::int64_t v) {
            return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
        };
        // The number is not coded: games are numbered from 1 by their place in the list.
        game.game = static_cast<int>(i + 1);
        game.score = int32(c.Signed(m.game[0], given.score));
        game.best = int32(c.Signed(m.game[1], given.best));
        game.shots = int32(c.Signed(m.game[2], given.shots));
        game.explosions = int32(c.Signed(m.game[3], given.explosions));
        game.coins = int32(c.Signed(m.game[4], given.coins));
        // The double's bits go unmodelled, at 64 even-odds bits, and so come back exactly.
        game.seconds = BitCast<double>(c.Raw64(BitCast<std::uint64_t>(given.seconds)));
        game.startFrame = c.Unsigned(m.game[5], given.startFrame, MaxLinkFrames);
        const unsigned cause =
            c.Symbol(m.cause, static_cast<unsigned>(std::max(0, LinkIndexOf(LinkCauses, given.cause))),
                     static_cast<unsigned>(LinkCauses.size() - 1));
        game.cause = LinkCauses[cause];
        games.push_back(game);
    }
    replay.games = std::move(games);
}

} // namespace

std::vector<std::uint8_t> EncodeLinkFormat2(const Replay& replay) {
    Encoder encoder;
    // CodeReplay assigns to the replay it walks, so it gets a copy and the caller's stays as it
    // was.
    Replay copy = replay;
    CodeReplay(encoder, copy);
    return encoder.out.Finish();
}

std::optional<Replay> DecodeLinkFormat2(const std::uint8_t* data, std::size_t size) {
    Decoder decoder(data, size);
    Replay replay;
    CodeReplay(decoder, replay);
    // Failed tolerates a few bytes read past the end, while AtEnd allows none and also refuses
    // bytes left over. Both are needed, as a value out of range can occur in a stream of the right
    // length.
    if (decoder.Failed() || !decoder.in.AtEnd())
        return std::nullopt;
    return replay;
}

} // namespace Tools::Replay
