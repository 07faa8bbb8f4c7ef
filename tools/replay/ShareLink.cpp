#include "tools/replay/ShareLink.h"

#include "tools/replay/LinkBytes.h"
#include "tools/replay/LinkFormat1.h"
#include "tools/replay/LinkFormat2.h"
#include "tools/replay/LinkText.h"

#include <cstdint>
#include <vector>

namespace Tools::Replay {

namespace {

// The format new links are made in; every older one still opens.
constexpr std::uint8_t linkFormat = 2;
constexpr std::size_t sealSize = 5; // the format byte and the CRC-32
constexpr std::string_view marker = "#replay=";
// A link longer than this is no link of ours (and would not fit in a browser's address bar anyway).
constexpr std::size_t maxLinkText = 4u << 20;

} // namespace

std::string EncodeShareText(const Replay& replay) {
    const std::vector<std::uint8_t> body = EncodeLinkFormat2(replay);
    std::vector<std::uint8_t> bytes{linkFormat, 0, 0, 0, 0};
    const std::uint32_t crc = Crc32(body.data(), body.size());
    for (std::size_t i = 0; i < 4; ++i)
        bytes[1 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return LinkTextOf(bytes);
}

std::string ShareLink(const Replay& replay, std::string_view page) {
    const std::string_view base = page.substr(0, page.find('#'));
    return std::string(base) + std::string(marker) + EncodeShareText(replay);
}

bool LooksLikeShareLink(std::string_view text) {
    return text.find(marker) != std::string_view::npos;
}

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
    if (text.find_first_not_of(LinkAlphabet) != std::string_view::npos) {
        error = "this replay link is damaged: it holds characters a link of the game never has";
        return std::nullopt;
    }
    const auto bytes = LinkBytesOf(text);
    if (!bytes || bytes->size() < sealSize) {
        error = "this replay link was cut short";
        return std::nullopt;
    }
    const std::uint8_t format = (*bytes)[0];
    if (format > linkFormat) {
        error = "this replay link was made by a newer version of the game";
        return std::nullopt;
    }
    if (format == 0) {
        error = "this is not a replay link of the game";
        return std::nullopt;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < 4; ++i)
        crc |= static_cast<std::uint32_t>((*bytes)[1 + i]) << (8 * i);
    const std::uint8_t* body = bytes->data() + sealSize;
    const std::size_t bodySize = bytes->size() - sealSize;
    if (Crc32(body, bodySize) != crc) {
        error = "this replay link is damaged or cut: its checksum does not match";
        return std::nullopt;
    }
    const auto replay = format == 1 ? DecodeLinkFormat1(body, bodySize) : DecodeLinkFormat2(body, bodySize);
    if (!replay) {
        error = "this replay link is damaged: it does not read as a replay";
        return std::nullopt;
    }
    // The same checks as a replay file's, through its own reader (ranges, order, the end).
    std::string problem;
    auto checked = ParseReplay(FormatReplay(*replay), problem);
    if (!checked) {
        error = "this replay link is damaged: " + problem;
        return std::nullopt;
    }
    return checked;
}

} // namespace Tools::Replay
