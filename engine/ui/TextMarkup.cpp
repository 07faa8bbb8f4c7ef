/*
 * Turns marked-up text into runs of one size and colour each. Parse walks the characters and asks
 * ReadTag at each '<' whether a known tag starts there; a tag it can use changes the size or
 * colour stack, and anything else is copied as text. PlainText goes through the same Parse, so
 * both agree on what counts as a tag.
 */
#include "engine/ui/TextMarkup.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace Engine {

namespace {

enum class TagKind { SizeOpen, SizeClose, ColorOpen, ColorClose, None };

struct Tag {
    TagKind kind = TagKind::None;
    std::size_t length = 0;
    float size = 0;
    Color color;
};

/// The whole of `text` as a decimal number, nothing before or after it.
bool ParseFloat(std::string_view text, float& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
#else
    // The browser build's libc++ has no floating-point from_chars; strtof reads the same decimal numbers
    // once the characters it would also accept (spaces, signs, hexadecimal, words) are ruled out.
    if (text.empty() || text.find_first_not_of("0123456789.eE-") != std::string_view::npos)
        return false;
    // strtof needs a terminated string, which a view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    value = std::strtof(copy.c_str(), &end);
    return errno == 0 && end == copy.c_str() + copy.size();
#endif
}

// Expects text[at] to be '<' and takes everything up to the next '>' as the body. A lone '<'
// before a real tag therefore swallows that tag into its own body and gives None; Parse then moves
// on one character and still finds the real tag later. The length may be set even for None, so
// check the kind first.
Tag ReadTag(std::string_view text, std::size_t at) {
    Tag tag;
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos)
        return tag;
    const std::string_view body = text.substr(at + 1, close - at - 1);
    tag.length = close - at + 1;
    if (body == "/size") {
        tag.kind = TagKind::SizeClose;
    } else if (body == "/color") {
        tag.kind = TagKind::ColorClose;
    } else if (body.starts_with("size=")) {
        const std::string_view number = body.substr(5);
        float value = 0;
        // The range test also drops nan and inf, which from_chars accepts: 1e3 passes as 1000, 1e5
        // leaves the tag shown as written.
        if (ParseFloat(number, value) && value > 0 && value < 10000) {
            tag.kind = TagKind::SizeOpen;
            tag.size = value;
        }
    } else if (body.starts_with("color=")) {
        std::string_view name = body.substr(6);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        if (Color::TryParse(name, tag.color))
            tag.kind = TagKind::ColorOpen;
    }
    return tag;
}

} // namespace

std::vector<TextRun> TextMarkup::Parse(std::string_view text, float baseSize, const Color& baseColor) {
    std::vector<TextRun> runs;
    // The base values stay at the bottom of both stacks, since a closing tag pops only while more
    // than one entry is left, so back() is valid throughout. Separate stacks let size and colour
    // tags close in either order.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    std::string current;
    // Must run before a stack changes, because the pending text takes the size and colour now on
    // top. Text styled like the last run is joined to it: "a", an empty size pair and "b" give one
    // run, "ab".
    auto flush = [&] {
        if (current.empty())
            return;
        if (!runs.empty() && runs.back().size == sizes.back() && runs.back().color == colors.back())
            runs.back().text += current;
        else
            runs.push_back({current, sizes.back(), colors.back()});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const Tag tag = ReadTag(text, i);
            bool used = true;
            switch (tag.kind) {
            case TagKind::SizeOpen:
                flush();
                sizes.push_back(tag.size);
                break;
            case TagKind::ColorOpen:
                flush();
                colors.push_back(tag.color);
                break;
            case TagKind::SizeClose:
                if (sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else {
                    used = false;
                }
                break;
            case TagKind::ColorClose:
                if (colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else {
                    used = false;
                }
                break;
            case TagKind::None:
                used = false;
                break;
            }
            if (used) {
                i += tag.length;
                continue;
            }
        }
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string TextMarkup::PlainText(std::string_view text) {
    std::string plain;
    for (const auto& run : Parse(text, 1.0f, Color::White()))
        plain += run.text;
    return plain;
}

} // namespace Engine
