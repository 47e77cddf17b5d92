#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels: 8-bit RGBA (has alpha) or RGB, rows top first, straight
// (not premultiplied) alpha.  Files are PNG, found through the search paths.
class Image : public Ref {
public:
    Image() = default;

    // False when the file is missing or not a readable PNG (logged).
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, size_t size);
    // Takes 8-bit pixels as they are: 4 bytes a pixel with alpha, else 3.
    bool initWithRawData(const uint8_t* data, size_t size, int width, int height, bool hasAlpha);

    [[nodiscard]] unsigned char* getData() { return pixels_.empty() ? nullptr : pixels_.data(); }
    [[nodiscard]] const unsigned char* getData() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    [[nodiscard]] size_t getDataLen() const { return pixels_.size(); }
    [[nodiscard]] int getWidth() const { return width_; }
    [[nodiscard]] int getHeight() const { return height_; }
    [[nodiscard]] bool hasAlpha() const { return channels_ == 4; }
    [[nodiscard]] int getBytesPerPixel() const { return channels_; }
    [[nodiscard]] const std::string& getFilePath() const { return path_; }

    // PNG, written through a temporary file; isToRGB drops the alpha channel.
    bool saveToFile(const std::string& path, bool isToRGB = false) const;

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
    std::string path_;
};

} // namespace engine
