/*
 * Loads PNG files or raw bytes into a tightly packed pixel buffer and writes that buffer back as
 * PNG. File loading goes through the in-memory decoder, and each loader checks its input before it
 * touches the members, so a failed load keeps the previous image.
 */
#include "engine/Image.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PNGCodec.h"

namespace engine {

bool Image::initWithImageFile(const std::string& path) {
    const auto bytes = FileUtils::getInstance()->getDataFromFile(path);
    // An empty file counts as unreadable too.
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: \"%s\" is not a readable PNG", path.c_str());
        return false;
    }
    path_ = path;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    // Decoding into a local leaves the current pixels alone on failure; on success they are moved,
    // not copied.
    png::Decoded decoded;
    if (!png::decode(data, size, decoded)) return false;
    width_ = decoded.width;
    height_ = decoded.height;
    channels_ = decoded.channels;
    pixels_ = std::move(decoded.pixels);
    return true;
}

bool Image::initWithRawData(const uint8_t* data, size_t size, int width, int height, bool alpha) {
    const int channels = alpha ? 4 : 3;
    // The cast comes first so the product is computed in size_t. A 2 by 2 RGB image needs 12
    // bytes; a longer buffer is accepted and its tail ignored.
    if (!data || width <= 0 || height <= 0 || size < static_cast<size_t>(width) * height * channels) return false;
    pixels_.assign(data, data + static_cast<size_t>(width) * height * channels);
    width_ = width;
    height_ = height;
    channels_ = channels;
    return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    if (pixels_.empty()) return false;
    // Colour bytes are copied without blending, so a fully transparent pixel keeps its stored
    // colour. Images without alpha take the direct path below.
    if (isToRGB && channels_ == 4) {
        std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
        for (size_t i = 0, j = 0; i < pixels_.size(); i += 4, j += 3) {
            rgb[j] = pixels_[i];
            rgb[j + 1] = pixels_[i + 1];
            rgb[j + 2] = pixels_[i + 2];
        }
        return png::writeFile(path, rgb.data(), width_, height_, 3);
    }
    return png::writeFile(path, pixels_.data(), width_, height_, channels_);
}

} // namespace engine
