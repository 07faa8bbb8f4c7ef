/*
 * Codes decisions by narrowing an interval, low and range in the encoder, code and range in the
 * decoder, in proportion to how likely each outcome is. The decoder repeats the encoder's
 * arithmetic and model updates step for step, so any change to one side must be made to the other.
 * NumberModel builds whole numbers out of such decisions.
 */
#include "tools/replay/RangeCoder.h"

namespace Tools::Replay {

namespace {
constexpr int probabilityBits = 11;
constexpr int adaptShift = 5;
constexpr std::uint32_t top = 1u << 24;
} // namespace

void RangeEncoder::Bit(BitModel& model, unsigned bit) {
    // The part of the range given to a 0. The probability settles between 31 and 2017 of 2048,
    // where the shifted step becomes 0, so neither outcome is ever left with an empty part.
    const std::uint32_t bound = (range >> probabilityBits) * model.zero;
    if (bit == 0) {
        range = bound;
        // Moves a 32nd of the way towards certainty: from 1024 a 0 leads to 1056, and a 1 to 992.
        model.zero =
            static_cast<std::uint16_t>(model.zero + (((1u << probabilityBits) - model.zero) >> adaptShift));
    } else {
        low += bound;
        range -= bound;
        model.zero = static_cast<std::uint16_t>(model.zero - (model.zero >> adaptShift));
    }
    while (range < top) {
        range <<= 8;
        ShiftLow();
    }
}

void RangeEncoder::Direct(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        range >>= 1;
        if ((value >> i) & 1u)
            low += range;
        while (range < top) {
            range <<= 8;
            ShiftLow();
        }
    }
}

void RangeEncoder::ShiftLow() {
    // The top byte may leave only once no later carry can change it. A top byte of 0xff without a
    // carry could still overflow, so it is merely counted in cacheSize.
    if (static_cast<std::uint32_t>(low) < 0xff000000u || (low >> 32) != 0) {
        const auto carry = static_cast<std::uint8_t>(low >> 32);
        std::uint8_t pending = cache;
        // Writes the held byte and then the counted 0xff bytes, with the carry added: 0x12 0xff
        // 0xff becomes 0x13 0x00 0x00.
        do {
            // The coder's first byte is always 0 (nothing can carry into it): it is left out.
            if (!first)
                bytes.push_back(static_cast<std::uint8_t>(pending + carry));
            first = false;
            pending = 0xff;
        } while (--cacheSize != 0);
        cache = static_cast<std::uint8_t>(low >> 24);
    }
    ++cacheSize;
    low = (low & 0x00ffffffu) << 8;
}

std::vector<std::uint8_t> RangeEncoder::Finish() {
    // Five shifts push out all of low and the held byte. With the first byte left out, this makes
    // exactly the four bytes that the decoder reads ahead, so a whole stream ends with none over.
    for (int i = 0; i < 5; ++i)
        ShiftLow();
    return std::move(bytes);
}

RangeDecoder::RangeDecoder(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | Next();
}

std::uint8_t RangeDecoder::Next() {
    if (at < size)
        return data[at++];
    ++overrun;
    return 0;
}

void RangeDecoder::Normalize() {
    while (range < top) {
        range <<= 8;
        code = (code << 8) | Next();
    }
}

unsigned RangeDecoder::Bit(BitModel& model) {
    const std::uint32_t bound = (range >> probabilityBits) * model.zero;
    unsigned bit;
    if (code < bound) {
        range = bound;
        model.zero =
            static_cast<std::uint16_t>(model.zero + (((1u << probabilityBits) - model.zero) >> adaptShift));
        bit = 0;
    } else {
        code -= bound;
        range -= bound;
        model.zero = static_cast<std::uint16_t>(model.zero - (model.zero >> adaptShift));
        bit = 1;
    }
    Normalize();
    return bit;
}

std::uint32_t RangeDecoder::Direct(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        range >>= 1;
        unsigned bit = 0;
        if (code >= range) {
            code -= range;
            bit = 1;
        }
        value = (value << 1) | bit;
        Normalize();
    }
    return value;
}

void NumberModel::Encode(RangeEncoder& out, std::uint64_t value) {
    int bits = 0;
    while (bits < 64 && (value >> bits) != 0)
        ++bits;
    unsigned node = 1;
    // Seven bits hold any length from 0 to 64. The node, starting at 1, gathers the bits sent so
    // far and so picks the model for the next.
    for (int i = 6; i >= 0; --i) {
        const unsigned bit = (static_cast<unsigned>(bits) >> i) & 1u;
        out.Bit(length[node], bit);
        node = (node << 1) | bit;
    }
    // Below the leading one: two learnt bits, then the rest at even odds.
    int rest = bits - 1;
    // For 13, binary 1101, the length is 4, the learnt bits are 1 and 0, and the last 1 goes out
    // directly. The leading one is implied by the length.
    unsigned prefix = 1;
    for (int i = 0; i < 2 && rest > 0; ++i) {
        --rest;
        const unsigned bit = static_cast<unsigned>(value >> rest) & 1u;
        out.Bit(high[bits][prefix], bit);
        prefix = (prefix << 1) | bit;
        prefix &= 3u;
    }
    while (rest > 0) {
        const int count = rest > 32 ? 32 : rest;
        rest -= count;
        out.Direct(static_cast<std::uint32_t>(value >> rest), count);
    }
}

std::uint64_t NumberModel::Decode(RangeDecoder& in) {
    unsigned node = 1;
    for (int i = 0; i < 7; ++i)
        node = (node << 1) | in.Bit(length[node]);
    // The node's starting 1 has moved up seven places and is taken off here.
    const int bits = static_cast<int>(node - 128u);
    if (bits == 0)
        return 0;
    if (bits > 64)
        return UINT64_MAX; // no number of ours: the caller's bounds refuse it
    std::uint64_t value = 1;
    int rest = bits - 1;
    unsigned prefix = 1;
    for (int i = 0; i < 2 && rest > 0; ++i) {
        --rest;
        const unsigned bit = in.Bit(high[bits][prefix]);
        value = (value << 1) | bit;
        prefix = ((prefix << 1) | bit) & 3u;
    }
    while (rest > 0) {
        const int count = rest > 32 ? 32 : rest;
        rest -= count;
        value = (value << count) | in.Direct(count);
    }
    return value;
}

} // namespace Tools::Replay
