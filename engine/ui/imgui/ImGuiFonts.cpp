/*
 * Bakes two font families into the atlas at every size of the ladder and chooses a bake for a
 * wanted text height. Load has to run before Pick, whose arrays hold null pointers until then.
 * Entry i of either array is the bake at Sizes[i], or the built-in font throughout when a file is
 * absent.
 */
#include "engine/ui/imgui/ImGuiFonts.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Latin text, the typographic bits the game's texts use, arrows, stars and notes.
const ImWchar glyphRanges[] = {0x0020, 0x007E, 0x00A9, 0x00A9, 0x00B0, 0x00B0, 0x00B7, 0x00B7, 0x00D7,
                               0x00D7, 0x2013, 0x2014, 0x2022, 0x2022, 0x2026, 0x2026, 0x2190, 0x2193,
                               0x2605, 0x2606, 0x266A, 0x266B, 0x2713, 0x2715, 0};
} // namespace

void ImGuiFonts::Load(ImFontAtlas& atlas, const std::filesystem::path& directory) {
    const std::filesystem::path regularFile = directory / "DejaVuSans.ttf";
    const std::filesystem::path boldFile = directory / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing; one absent
    // file is enough to drop both families.
    loaded = std::filesystem::exists(regularFile, ec) && std::filesystem::exists(boldFile, ec);
    if (!loaded) {
        Log::Warning("DejaVu Sans was not found in " + directory.string() +
                     " (Debian package fonts-dejavu-core); texts use the built-in font.");
        ImFont* fallback = atlas.AddFontDefault();
        regular.fill(fallback);
        bold.fill(fallback);
        atlas.Build();
        return;
    }
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        ImFontConfig config;
        // Small sizes gain from horizontal oversampling; large ones are sharp without it and keep the atlas
        // small.
        config.OversampleH = Sizes[i] < 30.0f ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        // ImGui keeps the pointer to the glyph ranges until the atlas is built, so that array must
        // outlive this loop.
        regular[i] = atlas.AddFontFromFileTTF(regularFile.c_str(), Sizes[i], &config, glyphRanges);
        bold[i] = atlas.AddFontFromFileTTF(boldFile.c_str(), Sizes[i], &config, glyphRanges);
    }
    atlas.Build();
}

// Relies on Sizes rising. The half pixel of slack lets 24.4 use the 24 bake, while 25 goes to 36
// and 200 ends at the 120 bake.
ImFont* ImGuiFonts::Pick(bool useBold, float pixels) const {
    const auto& family = useBold ? bold : regular;
    for (std::size_t i = 0; i < Sizes.size(); ++i)
        if (Sizes[i] >= pixels - 0.5f)
            return family[i];
    return family.back();
}

} // namespace Engine
