#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

struct AAsset;

namespace zl {

// The engine's Java class whose static getAssetManager() hands out the
// packaged assets.
extern const char* kJNIPakageName;

// Reads a file from the file system or, failing that, from the app's packaged
// assets.  The Java asset manager is looked up on the first asset open and
// kept until the reader goes away.
class FileReader {
public:
    FileReader() = default;
    explicit FileReader(const std::string& path) { open(path); }
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool open(const std::string& path);
    // Bytes actually read; 0 at the end or on a failed read.
    std::size_t read(void* buffer, std::size_t count);
    // origin 0: from the start, 1: from the current position, 2: from the end.
    void seekg(std::int64_t offset, int origin);
    [[nodiscard]] std::int64_t tellg();
    [[nodiscard]] bool eof() const;
    void seekToEnd();
    void close();

    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] bool isPlain() const { return plain_; }

private:
    bool openAsset(const std::string& path);

    bool open_ = false;
    bool plain_ = false;
    std::ifstream stream_;
    AAsset* asset_ = nullptr;
    jobject assetManager_ = nullptr;  // global reference
    std::int64_t position_ = 0;
    std::int64_t length_ = 0;
};

} // namespace zl
