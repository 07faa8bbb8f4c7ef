#pragma once
// PngFile: RGBA images to and from PNG files (screenshots, and tests that read them back).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

/// 8-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    /// The pixel at column x, row y counted from the top.
    Pixel At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

class PngFile {
public:
    /// Writes the image; false when the file cannot be written (the image is left as it is).
    static bool Write(const std::filesystem::path& file, const RgbaImage& image);
    /// Reads a PNG as RGBA; nothing when the file is missing or not a PNG.
    static std::optional<RgbaImage> Read(const std::filesystem::path& file);
};

} // namespace Engine
