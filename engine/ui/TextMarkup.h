#pragma once
// Rich-text markup of the overlay's text: <size=N>…</size> sets the size of the enclosed text in reference
// pixels, <color=NAME>…</color> or <color=#RRGGBB[AA]>…</color> its colour. Tags nest. Anything that is not
// a well-formed known tag is shown as written; an unmatched closing tag is shown too.

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextRun {
    std::string text;
    float size;
    Color color;
    bool operator==(const TextRun&) const = default;
};

class TextMarkup {
public:
    /// Splits `text` into runs of equal size and colour, in order. Empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view text, float baseSize, const Color& baseColor);
    /// The text with every markup tag removed (what a reader sees).
    static std::string PlainText(std::string_view text);
};

} // namespace Engine
