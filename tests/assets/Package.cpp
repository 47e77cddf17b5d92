/*
 * Reads packaged files whole; a file that cannot be opened gives an empty string. pngSize decodes
 * the complete picture, not just its header, and leaves size untouched on failure.
 */
#include "Package.h"

#include "engine/PNGCodec.h"

#include <fstream>
#include <sstream>

namespace assets {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool pngSize(const std::filesystem::path& path, PngSize& size) {
    const std::string bytes = readFile(path);
    engine::png::Decoded decoded;
    if (!engine::png::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), decoded)) return false;
    size = {decoded.width, decoded.height};
    return true;
}

} // namespace assets
