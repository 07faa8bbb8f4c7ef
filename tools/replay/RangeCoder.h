#pragma once
// RangeCoder: an adaptive binary range coder (the kind LZMA uses) and the number models built on it, for
// the share link's bytes. Every decision is coded with a probability that learns from the decisions coded
// with it before, so what a replay repeats (the same press point, a frame gap of one, a move in line with
// the drag) costs a fraction of a bit. Integer arithmetic only: every build codes and decodes the same bytes.
//
// The decoder reads zeros past the end of its bytes and counts them (Overrun), so a damaged link can make it
// read nonsense but never outside its bytes; the caller bounds every count it decodes.

#include <cstdint>
#include <vector>

namespace Tools::Replay {

/// The probability (of 2^11) that the next decision is 0.
struct BitModel {
    std::uint16_t zero = 1u << 10;
};

class RangeEncoder {
public:
    void Bit(BitModel& model, unsigned bit);
    /// `count` (at most 32) bits of `value`, high first, each at even odds.
    void Direct(std::uint32_t value, int count);
    /// The coded bytes; the encoder is done after this.
    std::vector<std::uint8_t> Finish();

private:
    void ShiftLow();
    std::uint64_t low = 0;
    std::uint32_t range = 0xffffffffu;
    std::uint8_t cache = 0;
    std::uint64_t cacheSize = 1;
    bool first = true;
    std::vector<std::uint8_t> bytes;
};

class RangeDecoder {
public:
    RangeDecoder(const std::uint8_t* data, std::size_t size);
    unsigned Bit(BitModel& model);
    std::uint32_t Direct(int count);
    /// Bytes read past the end (a whole stream ends with none).
    std::size_t Overrun() const { return overrun; }
    /// Every byte was read, none past the end.
    bool AtEnd() const { return at == size && overrun == 0; }

private:
    std::uint8_t Next();
    void Normalize();
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::size_t overrun = 0;
    std::uint32_t range = 0xffffffffu;
    std::uint32_t code = 0;
};

/// An unsigned 64-bit number: its bit length (0 to 64) through a tree of learnt decisions, the two bits
/// below its leading one learnt per length, the rest at even odds. Small, repeated numbers cost little.
class NumberModel {
public:
    void Encode(RangeEncoder& out, std::uint64_t value);
    std::uint64_t Decode(RangeDecoder& in);

private:
    BitModel length[128];
    BitModel high[65][4];
};

/// A symbol of `Bits` bits through a tree of learnt decisions.
template <int Bits> class SymbolModel {
public:
    void Encode(RangeEncoder& out, unsigned symbol) {
        unsigned node = 1;
        for (int i = Bits - 1; i >= 0; --i) {
            const unsigned bit = (symbol >> i) & 1u;
            out.Bit(tree[node], bit);
            node = (node << 1) | bit;
        }
    }
    unsigned Decode(RangeDecoder& in) {
        unsigned node = 1;
        for (int i = 0; i < Bits; ++i)
            node = (node << 1) | in.Bit(tree[node]);
        return node - (1u << Bits);
    }

private:
    BitModel tree[1u << Bits];
};

} // namespace Tools::Replay
