/*
 * Decodes a link's bytes through a cursor that moves only forward, and computes the CRC-32 bit by
 * bit without a table. Failure is sticky: reads go on returning values after it, so callers test
 * the flag before they trust a result.
 */
#include "tools/replay/LinkBytes.h"

namespace Tools::Replay {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint8_t ByteReader::Byte() {
    if (at >= end) {
        failed = true;
        return 0;
    }
    return *at++;
}

std::uint64_t ByteReader::Unsigned() {
    std::uint64_t value = 0;
    // Groups come lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. Ten bytes is the limit; a
    // tenth that still says "more" fails.
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = Byte();
        value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80))
            return value;
    }
    failed = true;
    return 0;
}

std::uint64_t ByteReader::Fixed(int count) {
    std::uint64_t bits = 0;
    for (int i = 0; i < count; ++i)
        bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return bits;
}

std::string ByteReader::Text() {
    const std::uint64_t size = Unsigned();
    // Compared with the bytes left before the string is built, so a huge length allocates nothing.
    if (size > static_cast<std::uint64_t>(end - at)) {
        failed = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(at), static_cast<std::size_t>(size));
    at += size;
    return text;
}

std::uint64_t ByteReader::Count() {
    const std::uint64_t count = Unsigned();
    if (count > static_cast<std::uint64_t>(end - at)) {
        failed = true;
        return 0;
    }
    return count;
}

} // namespace Tools::Replay
