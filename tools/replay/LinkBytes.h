#pragma once
// LinkBytes: the byte-level pieces of a share link: a float's or a double's bits, the CRC-32 that a link's
// checksum is, and the reader of variable-length integers (7 bits a byte, the high bit saying "more") that
// the links of the first format are made of.

#include "engine/core/BitCast.h"

#include <cstdint>
#include <string>

namespace Tools::Replay {

using Engine::BitCast;

/// CRC-32 (the polynomial of zlib and PNG).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

inline std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
inline std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

/// Reads variable-length integers and raw bytes; every read past the end or of an absurd size sets `failed`
/// and yields zero, so a damaged link never reads outside its bytes.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}
    std::uint8_t Byte();
    std::uint64_t Unsigned();
    std::int64_t Signed() { return UnZigZag(Unsigned()); }
    /// `count` bytes, the first the lowest.
    std::uint64_t Fixed(int count);
    /// A length, then that many bytes.
    std::string Text();
    /// A count of items that each take at least one byte: no more than the bytes left.
    std::uint64_t Count();
    bool AtEnd() const { return at == end; }
    bool failed = false;

private:
    const std::uint8_t* at;
    const std::uint8_t* end;
};

} // namespace Tools::Replay
