#pragma once

#include <cstdint>
#include <fstream>
#include <string>

struct AAsset;

namespace KRT {

// The engine's Java helper class that hands out the Android asset manager.
extern const char* kJNIPakageName;

// Reads a file byte for byte: a plain file when the path opens as one, else the
// packaged asset of that path.  Positions are 64-bit; every read reports how
// many bytes it delivered so callers can refuse short reads.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool open(const std::string& path);
    // Reads up to `length` bytes; returns how many arrived.
    std::uint32_t read(void* buffer, std::uint32_t length);
    void seekg(std::uint64_t position);
    [[nodiscard]] std::uint64_t tellg() const;
    // Length of the open file or asset; 0 when closed.
    [[nodiscard]] std::uint64_t size() const { return length_; }
    void close();

    explicit operator bool() const { return open_; }

private:
    bool openAsset(const std::string& path);

    bool open_ = false;
    AAsset* asset_ = nullptr;
    std::uint64_t assetPosition_ = 0;
    std::uint64_t length_ = 0;
    std::ifstream stream_;
    std::uint64_t streamPosition_ = 0;
};

} // namespace KRT
