// Feeds arbitrary text to the markup parser and checks what a text widget relies on: runs are never empty,
// neighbours differ in size or colour, sizes stay positive and finite, colours stay in 0 to 1, and the
// shown text is the input less the tags (never longer, never reordered).

#include "engine/ui/TextMarkup.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool InUnitRange(float v) {
    return v >= 0.0f && v <= 1.0f;
}

// Whether `shown` can be read off `text` left to right, skipping characters.
bool IsSubsequence(std::string_view shown, std::string_view text) {
    std::size_t at = 0;
    for (const char c : shown) {
        at = text.find(c, at);
        if (at == std::string_view::npos)
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::Color base(0.25f, 0.5f, 0.75f, 1.0f);
    const auto runs = Engine::TextMarkup::Parse(text, 36.0f, base);
    std::string shown;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        if (run.text.empty() || !std::isfinite(run.size) || run.size <= 0.0f)
            std::abort();
        if (!InUnitRange(run.color.r) || !InUnitRange(run.color.g) || !InUnitRange(run.color.b) ||
            !InUnitRange(run.color.a))
            std::abort();
        if (i > 0 && runs[i - 1].size == run.size && runs[i - 1].color == run.color)
            std::abort();
        shown += run.text;
    }
    if (!IsSubsequence(shown, text))
        std::abort();
    if (text.find('<') == std::string_view::npos && shown != text)
        std::abort();
    if (Engine::TextMarkup::PlainText(text) != shown)
        std::abort();
    return 0;
}
