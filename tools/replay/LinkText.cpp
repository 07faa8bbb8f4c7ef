/*
 * Packs bytes into text, three to every four characters of LinkAlphabet, and unpacks them again,
 * neither direction keeping state between calls.
 */
#include "tools/replay/LinkText.h"

#include <algorithm>

namespace Tools::Replay {

std::string LinkTextOf(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t block = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1)
            block |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2)
            block |= bytes[i + 2];
        // n bytes need n + 1 characters: a lone byte gives two, the second padded with zero bits.
        for (std::size_t c = 0; c < n + 1; ++c)
            text += LinkAlphabet[(block >> (18 - 6 * c)) & 63];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> LinkBytesOf(std::string_view text) {
    if (text.size() % 4 == 1)
        return std::nullopt; // no whole byte ends there: the text was cut
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t block = 0;
    int bits = 0;
    for (const char c : text) {
        const std::size_t value = LinkAlphabet.find(c);
        if (value == std::string_view::npos)
            return std::nullopt;
        block = (block << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // Older bits shift out of the top of block and the cast keeps the newest whole byte. Two
        // characters give 12 bits: one byte, with four left over and dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(block >> bits));
        }
    }
    return bytes;
}

} // namespace Tools::Replay
