/*
 * Reads a plain file or an Android asset through one set of calls. open tries the path as a file
 * first and turns to the assets only when that fails; plain_ then tells the other methods which
 * source is in use. For an asset, position_ and length_ are tracked here and answer tellg and eof.
 * The Java asset manager is fetched once, on the first asset, and kept across later opens until
 * destruction.
 */
#include "core/FileReader.h"

#include <cstdio>

#include "android/asset_manager.h"
#include "android/asset_manager_jni.h"
#include "engine/JniHelper.h"

namespace zl {

const char* kJNIPakageName = engine::JniHelper::kHelperClass;

// The asset is closed before the global reference goes, because the native manager is valid only
// while its Java object is kept alive.
FileReader::~FileReader() {
    if (open_) close();
    if (assetManager_ != nullptr) {
        if (JNIEnv* env = engine::JniHelper::getEnv()) env->DeleteGlobalRef(assetManager_);
    }
}

bool FileReader::open(const std::string& path) {
    if (open_) close();
    // Failure bits left by an earlier file would otherwise remain set.
    stream_.clear();
    stream_.open(path, std::ios::in | std::ios::binary);
    if (stream_.is_open()) {
        // A folder opens as a stream here but cannot be read.
        stream_.seekg(0, std::ios::end);
        const bool readable = stream_.good() && stream_.tellg() >= 0;
        stream_.seekg(0, std::ios::beg);
        if (readable) {
            open_ = plain_ = true;
            return true;
        }
        stream_.close();
    }
    return openAsset(path);
}

bool FileReader::openAsset(const std::string& path) {
    JNIEnv* env = nullptr;
    if (assetManager_ == nullptr) {
        engine::JniMethodInfo info;
        if (!engine::JniHelper::getStaticMethodInfo(info, kJNIPakageName, "getAssetManager",
                                                    "()Landroid/content/res/AssetManager;"))
            return false;
        env = info.env;
        jobject manager = env->CallStaticObjectMethod(info.classID, info.methodID);
        env->DeleteLocalRef(info.classID);
        // A pending Java exception must be cleared before further JNI calls such as NewGlobalRef.
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (manager == nullptr) return false;
        // A local reference ends with the current native call, so only a global one can be kept
        // for later opens.
        assetManager_ = env->NewGlobalRef(manager);
        env->DeleteLocalRef(manager);
    } else {
        env = engine::JniHelper::getEnv();
        if (env == nullptr) return false;
    }
    AAssetManager* native = AAssetManager_fromJava(env, assetManager_);
    AAsset* asset = native != nullptr ? AAssetManager_open(native, path.c_str(), AASSET_MODE_UNKNOWN) : nullptr;
    if (asset == nullptr) return false;
    asset_ = asset;
    length_ = AAsset_getLength(asset);
    position_ = 0;
    plain_ = false;
    open_ = true;
    return true;
}

std::size_t FileReader::read(void* buffer, std::size_t count) {
    if (!open_ || count == 0) return 0;
    if (plain_) {
        stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
        // A read that meets the end marks the stream as failed but still delivers bytes: asking
        // for 10 with 4 left returns 4.
        return static_cast<std::size_t>(stream_.gcount());
    }
    // AAsset_read gives 0 at the end and a negative number on error; callers see 0 for both.
    const int got = AAsset_read(asset_, buffer, count);
    if (got <= 0) return 0;
    position_ += got;
    return static_cast<std::size_t>(got);
}

void FileReader::seekg(std::int64_t offset, int origin) {
    if (!open_) return;
    // An origin of 1 means the current position and 2 the end; other values count from the start.
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    if (plain_) {
        stream_.clear();  // a read that met the end must not block the seek
        stream_.seekg(offset, whence == SEEK_CUR ? std::ios::cur : whence == SEEK_END ? std::ios::end : std::ios::beg);
        return;
    }
    // AAsset_seek answers with the new offset from the start, whatever the origin was, so it can
    // be stored directly.
    position_ = AAsset_seek(asset_, static_cast<off_t>(offset), whence);
}

std::int64_t FileReader::tellg() {
    if (!open_) return -1;
    return plain_ ? static_cast<std::int64_t>(stream_.tellg()) : position_;
}

// The two sources differ at the edge. After reading exactly the 4 bytes of a 4-byte source, the
// asset reports its end, while the stream does so only once a read has tried to go past it.
bool FileReader::eof() const {
    if (!open_) return true;
    return plain_ ? stream_.eof() : position_ >= length_;
}

void FileReader::seekToEnd() {
    if (!open_) return;
    if (plain_) {
        stream_.clear();
        stream_.seekg(0, std::ios::end);
        return;
    }
    AAsset_seek(asset_, static_cast<off_t>(length_), SEEK_SET);
    position_ = length_;
}

// Each handle is tested first, so closing twice is harmless. assetManager_ is left alone for the
// next open.
void FileReader::close() {
    if (stream_.is_open()) stream_.close();
    if (asset_ != nullptr) AAsset_close(asset_);
    asset_ = nullptr;
    open_ = plain_ = false;
    position_ = length_ = 0;
}

} // namespace zl
