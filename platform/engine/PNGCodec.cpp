/*
 * Converts between PNG data and plain 8-bit pixel buffers through libpng's simplified API. The two
 * functions share no state, return false on failure with an optional error text, and deliver a
 * result only once it is complete: decode assigns out last, and writeFile renames last.
 */
#include "engine/PNGCodec.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::png {

bool decode(const uint8_t* data, size_t size, Decoded& out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
        // Null or empty input stops the test before libpng runs, which leaves the message empty,
        // so the fixed text is used.
        if (error) *error = image.message[0] ? image.message : "not a PNG";
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting the format between the two read calls makes libpng convert the pixels. Alpha is kept
    // whenever present, so no background colour is needed below.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const size_t bytes = PNG_IMAGE_SIZE(image);
    // At the limit, 16384 x 16384 x 4 bytes is 1 GiB, and the buffer is allocated only after this
    // check.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        if (error) *error = "PNG size out of range";
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> pixels(bytes);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.channels = alpha ? 4 : 3;
    out.pixels = std::move(pixels);
    png_image_free(&image);
    return true;
}

bool writeFile(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
               std::string* error) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
        if (error) *error = "nothing to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const std::string temp = path + ".part";
    if (!png_image_write_to_file(&image, temp.c_str(), 0, pixels, 0, nullptr)) {
        if (error) *error = image.message;
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = std::string("rename failed: ") + std::strerror(errno);
        // The message is built first because remove may change errno.
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace engine::png
