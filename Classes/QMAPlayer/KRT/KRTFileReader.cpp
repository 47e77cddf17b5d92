#include "QMAPlayer/KRT/KRTFileReader.h"

#include "engine/Log.h"

namespace KRT {

const char* kJNIPakageName = "org/engine/lib/EngineHelper";

FileReader::~FileReader() {
    if (open_) close();
}

bool FileReader::open(const std::string& path) {
    if (open_) close();
    open_ = false;
    engine::log("A_FileReader::open %s", path.c_str());
    stream_.clear();
    stream_.open(path, std::ios::in | std::ios::binary);
    if (stream_.is_open()) {
        stream_.seekg(0, std::ios::end);
        const auto end = stream_.tellg();
        stream_.seekg(0, std::ios::beg);
        // A directory opens as a stream on Linux but cannot be read.
        if (end >= 0 && stream_.good()) {
            length_ = static_cast<std::uint64_t>(end);
            streamPosition_ = 0;
            open_ = true;
            return true;
        }
        stream_.close();
    }
    assetPosition_ = 0;
    engine::log("B_FileReader::open %s", path.c_str());
    return openAsset(path);
}

bool FileReader::openAsset(const std::string&) { return false; }

std::uint32_t FileReader::read(void* buffer, std::uint32_t length) {
    if (!open_ || length == 0) return 0;
    if (asset_ != nullptr) return 0;
    stream_.read(static_cast<char*>(buffer), length);
    const auto got = static_cast<std::uint32_t>(stream_.gcount());
    streamPosition_ += got;
    return got;
}

void FileReader::seekg(std::uint64_t position) {
    if (!open_) return;
    if (asset_ != nullptr) {
        assetPosition_ = position;
        return;
    }
    // A short read leaves the stream failed; seeking must still work after it.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(position), std::ios::beg);
    streamPosition_ = position;
}

std::uint64_t FileReader::tellg() const { return asset_ != nullptr ? assetPosition_ : streamPosition_; }

void FileReader::close() {
    if (stream_.is_open()) stream_.close();
    asset_ = nullptr;
    open_ = false;
    length_ = 0;
    assetPosition_ = 0;
    streamPosition_ = 0;
}

} // namespace KRT
