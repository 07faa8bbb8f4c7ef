#pragma once
// LinkText: the bytes of a share link as text that a link carries as it is: URL-safe base64 (A-Z a-z 0-9
// - _), without padding, so that no character needs escaping in an address, a chat or a mail.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools::Replay {

/// The characters a link's text is made of, in the order of their values.
inline constexpr std::string_view LinkAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string LinkTextOf(const std::vector<std::uint8_t>& bytes);
/// The bytes of `text`; nothing when it holds another character or ends where no whole byte does (cut).
std::optional<std::vector<std::uint8_t>> LinkBytesOf(std::string_view text);

} // namespace Tools::Replay
