/*
 * Saves and loads RgbaImage pixels through the stb image libraries, four bytes per pixel with no
 * row padding.
 */
#include "engine/render/gl/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <system_error>

namespace Engine {

bool PngFile::Write(const std::filesystem::path& file, const RgbaImage& image) {
    // The encoder trusts the dimensions, so a short pixel vector would be read past its end.
    // Widening before multiplying keeps large sizes from overflowing int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return false;
    // Write beside the target and rename, so a failed write never leaves half a picture under the name.
    std::filesystem::path temporary = file;
    // The same folder keeps the rename within one file system.
    temporary += ".part";
    if (!stbi_write_png(temporary.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    // This replaces an existing file of that name.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<RgbaImage> PngFile::Read(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores; `channels` receives the file's own
    // count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data)
        return std::nullopt;
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

} // namespace Engine
