/*
 * Processes pictures pixel by pixel in memory and turns the results into textures, with a few
 * colour and hashing helpers beside them. File-based functions load an image, bring it to four
 * bytes per pixel through toRGBA8, change that buffer and pass it to makeTexture. The functions
 * that take a raw buffer trust its size to be width x height x 4 and write into it directly. A
 * null texture means that loading, conversion or texture creation failed.
 */
#include "core/TextureUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "text/Sha1.h"

namespace zl {

namespace {

// The texture starts with the one reference the caller receives. On failure that reference is
// released here, so nothing is left for the caller to clean up.
engine::Texture2D* makeTexture(const uint8_t* rgba, int width, int height) {
    auto* texture = new engine::Texture2D();
    if (!texture->initWithData(rgba, static_cast<size_t>(width) * height * 4, engine::Texture2D::PixelFormat::RGBA8888,
                               width, height, engine::Size(static_cast<float>(width), static_cast<float>(height)))) {
        texture->release();
        return nullptr;
    }
    return texture;
}

} // namespace

bool toRGBA8(const engine::Image& picture, std::vector<uint8_t>& out) {
    const int w = picture.getWidth(), h = picture.getHeight(), bpp = picture.getBytesPerPixel();
    const size_t count = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0));
    // Checked before anything is written, so a failure leaves the output untouched. Negative sizes
    // count as 0, only 3 or 4 bytes per pixel are accepted, and data shorter than the dimensions
    // demand is refused, which keeps the loop within the source.
    if (count == 0 || picture.getData() == nullptr || (bpp != 3 && bpp != 4) ||
        picture.getDataLen() < count * static_cast<size_t>(bpp))
        return false;
    out.resize(count * 4);
    const uint8_t* src = picture.getData();
    for (size_t i = 0; i < count; ++i) {
        out[i * 4 + 0] = src[i * bpp + 0];
        out[i * 4 + 1] = src[i * bpp + 1];
        out[i * 4 + 2] = src[i * bpp + 2];
        // Pictures without an alpha channel become fully opaque.
        out[i * 4 + 3] = bpp == 4 ? src[i * bpp + 3] : 255;
    }
    return true;
}

engine::Texture2D* getColoredTexture(uint8_t* rgba, int width, int height, const engine::Color3B& tint) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = rgba + i * 4;
        // The sum is computed as int, so 255 + 255 does not overflow before halving. Odd sums
        // round down: 200 and 101 give 150.
        p[0] = static_cast<uint8_t>((p[0] + tint.r) / 2);
        p[1] = static_cast<uint8_t>((p[1] + tint.g) / 2);
        p[2] = static_cast<uint8_t>((p[2] + tint.b) / 2);
    }
    return makeTexture(rgba, width, height);
}

// Cuts a circle whose radius and centre come from the width alone, on both axes, so in a picture
// taller than wide it sits at the top. Outside the inner circle the ring colour replaces the
// picture, and the ring's outer edge fades to transparent.
bool makeRoundPixels(const engine::Image& picture, float border, const engine::Color3B& ring,
                     std::vector<uint8_t>& out) {
    const int W = picture.getWidth(), H = picture.getHeight();
    // Smaller pictures and borders that swallow the circle would divide by zero.
    if (W < 2 || H < 2 || border >= W / 2.0f) return false;
    std::vector<uint8_t> src;
    if (!toRGBA8(picture, src)) return false;

    out.assign(static_cast<size_t>(W) * H * 4, 0);
    // Width of the soft edge as a fraction of the radius; at the outer edge it is always 2 pixels.
    // For W = 100, A is 0.04 and the radius 50.
    const double A = 4.0 / W;
    const double half = W / 2.0;
    const double centre = (W - 1) / 2.0;
    for (int i = 0; i < H; ++i) {
        for (int j = 0; j < W; ++j) {
            const size_t at = (static_cast<size_t>(i) * W + j) * 4;
            uint8_t* p = out.data() + at;
            p[0] = src[at];
            p[1] = src[at + 1];
            p[2] = src[at + 2];
            // Distances are cut to whole pixels, which keeps the circle symmetric: with W = 100
            // the centre is 49.5, and columns 49 and 50 both give 0.
            const int dx = static_cast<int>(std::fabs(j - centre));
            const int dy = static_cast<int>(std::fabs(i - centre));
            const double t = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
            const double v = t / (half - border);
            if (v > 1) {
                p[0] = ring.r;
                p[1] = ring.g;
                p[2] = ring.b;
                const double q = t / half;
                // With W = 100 and border 10, a pixel at distance 49 has q = 0.98, inside the fade
                // that starts at 0.96, so its alpha is 0.02 / 0.04 * 255, cut to 127.
                p[3] = q > 1 ? 0 : q < 1 - A ? 255 : static_cast<uint8_t>((1 - q) / A * 255);
            } else {
                // The picture's own alpha is dropped, so transparent areas inside the circle turn
                // opaque.
                p[3] = 255;
                if (v > 1 - A) {
                    // Blends the picture into the ring to avoid a jagged border. With inner radius
                    // 40, distance 39 gives v = 0.975 and w = 0.625: 62.5% picture and 37.5% ring.
                    const double w = (1 - v) / A;
                    const uint8_t rc[3] = {ring.r, ring.g, ring.b};
                    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] * w + rc[c] * (1 - w));
                }
            }
        }
    }
    return true;
}

engine::Texture2D* getRoundTexture(const std::string& file, float border, const engine::Color3B& ring) {
    engine::Image picture;
    if (!picture.initWithImageFile(file)) return nullptr;
    std::vector<uint8_t> pixels;
    if (!makeRoundPixels(picture, border, ring, pixels)) {
        engine::log("getRoundTexture: cannot round %s", file.c_str());
        return nullptr;
    }
    return makeTexture(pixels.data(), picture.getWidth(), picture.getHeight());
}

// Changes the caller's buffer in place and returns the same pointer so that the call can be
// nested. The mask is not scaled. One without an alpha channel counts as opaque, so it only clears
// the pixels outside its own area.
uint8_t* getIntersectedImageData(uint8_t* rgba, int width, int height, const std::string& maskFile) {
    engine::Image mask;
    std::vector<uint8_t> maskPixels;
    // Staying at 0 when the mask fails to load makes each bounds test below false, so the whole
    // picture turns transparent.
    int mw = 0, mh = 0;
    if (mask.initWithImageFile(maskFile) && toRGBA8(mask, maskPixels)) {
        mw = mask.getWidth();
        mh = mask.getHeight();
    }
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            uint8_t& alpha = rgba[(static_cast<size_t>(row) * width + col) * 4 + 3];
            // Indexed by the mask's own width, since the two pictures may differ in size. Alpha
            // 200 under a mask value of 120 becomes 120.
            const uint8_t limit =
                row < mh && col < mw ? maskPixels[(static_cast<size_t>(row) * mw + col) * 4 + 3] : 0;
            alpha = std::min(alpha, limit);
        }
    }
    return rgba;
}

engine::Texture2D* getIntersectedTexture(uint8_t* rgba, int width, int height, const std::string& maskFile) {
    return makeTexture(getIntersectedImageData(rgba, width, height, maskFile), width, height);
}

engine::Texture2D* getIntersectedTexture(const std::string& file, const std::string& maskFile) {
    engine::Image picture;
    std::vector<uint8_t> pixels;
    if (!picture.initWithImageFile(file) || !toRGBA8(picture, pixels)) return nullptr;
    return getIntersectedTexture(pixels.data(), picture.getWidth(), picture.getHeight(), maskFile);
}

// The top byte is ignored: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
engine::Color3B uint32colorToRGB(uint32_t colour) {
    return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
            static_cast<uint8_t>((colour >> 16) & 0xFF)};
}

uint32_t colorToDWORD(const engine::Color3B& colour) { return colour.b; }

std::string getSha1Hash(const std::string& file) {
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(file);
    unsigned char hash[20];
    sha1::calc(bytes.data(), static_cast<int>(bytes.size()), hash);
    // 20 hash bytes make 40 hex digits, plus the terminator that the conversion to std::string
    // relies on.
    char hex[41];
    sha1::toHexString(hash, hex);
    engine::log("SHA1 %s", hex);
    return hex;
}

} // namespace zl
