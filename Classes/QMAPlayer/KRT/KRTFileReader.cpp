/*
 * Gives one read, seek and tell interface over two sources: a stream on a plain file, or an
 * Android asset when the path cannot be opened as a file. A non-null asset_ selects the asset
 * branch in each operation. Both branches keep their own position counter, which tellg() returns
 * without asking the source.
 */
#include "QMAPlayer/KRT/KRTFileReader.h"

#include <cstdio>

#include "android/asset_manager.h"
#include "android/asset_manager_jni.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace KRT {

const char* kJNIPakageName = engine::JniHelper::kHelperClass;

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
        // The length is found by seeking to the end and back; a failure in either step falls
        // through to the asset.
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

bool FileReader::openAsset(const std::string& path) {
    // The asset manager is fetched per open; every local reference made here
    // is deleted, so many opens in one native frame cannot fill the table.
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kJNIPakageName, "getAssetManager",
                                                "()Landroid/content/res/AssetManager;"))
        return false;
    jobject manager = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    // Deleting a local reference is permitted while a Java exception is pending, so this may come
    // before the check.
    info.env->DeleteLocalRef(info.classID);
    if (info.env->ExceptionCheck()) {
        // A pending exception has to be cleared, or later JNI calls on this thread would be
        // invalid.
        info.env->ExceptionClear();
        if (manager != nullptr) info.env->DeleteLocalRef(manager);
        return false;
    }
    AAssetManager* native = AAssetManager_fromJava(info.env, manager);
    if (manager != nullptr) info.env->DeleteLocalRef(manager);
    AAsset* asset = native != nullptr ? AAssetManager_open(native, path.c_str(), AASSET_MODE_UNKNOWN) : nullptr;
    if (asset == nullptr) {
        engine::log("FileReader::open false2");
        return false;
    }
    const off_t length = AAsset_getLength(asset);
    asset_ = asset;
    // A negative length, which reports an error, is stored as 0.
    length_ = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    assetPosition_ = 0;
    open_ = true;
    return true;
}

// Returns 0 when closed, at the end or on an error, so callers must compare the result with the
// length they asked for. The counters differ after a short read: with 10 bytes left and 64
// requested, both sources return 10, but tellg() moves by 64 for an asset and by 10 for a file.
std::uint32_t FileReader::read(void* buffer, std::uint32_t length) {
    if (!open_ || length == 0) return 0;
    if (asset_ != nullptr) {
        const int got = AAsset_read(asset_, buffer, length);
        // The kept position moves by what was asked for, as callers expect.
        assetPosition_ += length;
        return got > 0 ? static_cast<std::uint32_t>(got) : 0;
    }
    stream_.read(static_cast<char*>(buffer), length);
    const auto got = static_cast<std::uint32_t>(stream_.gcount());
    streamPosition_ += got;
    return got;
}

void FileReader::seekg(std::uint64_t position) {
    if (!open_) return;
    if (asset_ != nullptr) {
        AAsset_seek(asset_, static_cast<off_t>(position), SEEK_SET);
        assetPosition_ = position;
        return;
    }
    // A short read leaves the stream failed; seeking must still work after it.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(position), std::ios::beg);
    streamPosition_ = position;
}

// The stream's own tellg() would return -1 after a short read; the counter stays usable.
std::uint64_t FileReader::tellg() const { return asset_ != nullptr ? assetPosition_ : streamPosition_; }

void FileReader::close() {
    if (stream_.is_open()) stream_.close();
    if (asset_ != nullptr) AAsset_close(asset_);
    // Must be reset, because read(), seekg() and tellg() pick their source by this pointer.
    asset_ = nullptr;
    open_ = false;
    length_ = 0;
    assetPosition_ = 0;
    streamPosition_ = 0;
}

} // namespace KRT
