/*
 * Turns a text into positioned pieces in two passes. The first splits the runs at newlines and
 * gives each piece its x offset from the start of its line, while the line's width, ascent and
 * descent grow. The second knows the total height, so it can centre the block, align each line and
 * turn the offsets into screen positions. Nothing is wrapped or clipped: a long line runs past the
 * box.
 */
#include "engine/ui/imgui/ImGuiTextLayout.h"

#include "engine/ui/TextMarkup.h"

#include <algorithm>

namespace Engine {

namespace {

struct Line {
    std::vector<TextPiece> pieces;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f; ///< below the baseline, positive
};

// The metrics belong to the bake size, so they are scaled to the drawn size: 30 pixels from the 36
// bake take 30/36 of its ascent.
float Ascent(const TextPiece& p) {
    return p.font->Ascent * p.pixels / p.font->FontSize;
}
// ImGui stores the descent as a negative number; the sign is turned so that heights can be added.
float Descent(const TextPiece& p) {
    return -p.font->Descent * p.pixels / p.font->FontSize;
}

} // namespace

std::vector<TextPiece> ImGuiTextLayout::Layout(const ImGuiFonts& fonts, std::string_view text,
                                               const TextStyle& style, ImVec2 centre, ImVec2 halfSize) {
    // Markup sizes are in reference pixels like the widget's own size; the base run is already in pixels.
    std::vector<TextRun> runs;
    if (style.rich) {
        // Dividing here lets one multiplication serve all runs: at 56 pixels and scale 2 the base
        // goes to 28 and back to 56, and a markup size of 40 becomes 80.
        const float reference = style.scale > 0.0f ? style.pixels / style.scale : style.pixels;
        runs = TextMarkup::Parse(text, reference, style.color);
        for (TextRun& run : runs)
            run.size *= style.scale;
    } else {
        runs.push_back({std::string(text), style.pixels, style.color});
    }

    std::vector<Line> lines(1);
    auto addPiece = [&](std::string_view span, const TextRun& run) {
        TextPiece piece;
        piece.text = std::string(span);
        piece.pixels = std::max(1.0f, run.size);
        piece.font = fonts.Pick(style.bold, piece.pixels);
        // Markup alpha multiplies the widget's, so a fading text fades all its runs.
        piece.color = run.color;
        // The base colour already holds the widget's alpha; multiplying it again would turn 0.5
        // into 0.25.
        if (!(run.color == style.color))
            piece.color.a *= style.color.a;
        Line& line = lines.back();
        piece.position.x = line.width;
        if (!span.empty())
            line.width += piece.font->CalcTextSizeA(piece.pixels, 1e9f, 0.0f, piece.text.c_str()).x;
        // Counted for an empty span too, so a blank line inside a run is as tall as that run's
        // text.
        line.ascent = std::max(line.ascent, Ascent(piece));
        line.descent = std::max(line.descent, Descent(piece));
        if (!span.empty())
            line.pieces.push_back(std::move(piece));
    };
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        for (std::size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1)) {
            addPiece(rest.substr(0, nl), run);
            lines.emplace_back();
        }
        addPiece(rest, run);
    }
    // An empty line (two newlines in a row) is as tall as the base size.
    float total = 0.0f;
    for (Line& line : lines) {
        // Met when Parse returns no runs, as for an empty text, so that addPiece never measured
        // the line.
        if (line.ascent + line.descent <= 0.0f) {
            ImFont* font = fonts.Pick(style.bold, style.pixels);
            line.ascent = font->Ascent * style.pixels / font->FontSize;
            line.descent = -font->Descent * style.pixels / font->FontSize;
        }
        total += line.ascent + line.descent;
    }

    std::vector<TextPiece> result;
    float top = centre.y - total * 0.5f;
    for (Line& line : lines) {
        float left = centre.x - line.width * 0.5f;
        if (style.alignment == TextAlignment::Left)
            left = centre.x - halfSize.x;
        else if (style.alignment == TextAlignment::Right)
            left = centre.x + halfSize.x - line.width;
        const float baseline = top + line.ascent;
        for (TextPiece& piece : line.pieces) {
            // Lowering a piece by the difference in ascent keeps one baseline: with ascents of 40
            // and 20, the second starts 20 pixels lower.
            piece.position = ImVec2(left + piece.position.x, baseline - Ascent(piece));
            result.push_back(std::move(piece));
        }
        top += line.ascent + line.descent;
    }
    return result;
}

} // namespace Engine
