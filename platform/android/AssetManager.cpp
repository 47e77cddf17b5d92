/*
 * Serves asset reads from plain files below a root folder that comes from the Java object's "root"
 * field. Control runs from the Java object to a shared manager, from the manager to an opened
 * asset, then to read and seek calls on it until it is closed. Each asset carries its own stream
 * and position without a lock, whereas the table of managers is guarded by a mutex.
 */
#include "android/asset_manager.h"
#include "android/asset_manager_jni.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct AAssetManager {
    std::filesystem::path root;
};

// The length is measured once at opening. The position mirrors the stream's offset, so the
// remaining length needs no file call, and read and seek must move both together.
struct AAsset {
    std::FILE* file = nullptr;
    off_t length = 0;
    off_t position = 0;
};

namespace {

std::mutex g_managersMutex;
// One manager per asset folder, never freed: native code keeps the pointer
// as long as it likes, as with the platform's.
std::map<std::string, std::unique_ptr<AAssetManager>> g_managers;

// Compares whole path parts: "a..b/c" passes, while "a/../b" is refused although it would stay
// inside the folder.
bool isPackagedName(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute()) return false;
    for (const auto& part : name) {
        if (part == "..") return false;
    }
    return true;
}

// Returns an empty string when the field is absent, null or unreadable, which the caller turns
// into a null manager.
std::string rootOf(JNIEnv* env, jobject assetManager) {
    std::string root;
    jclass cls = env->GetObjectClass(assetManager);
    jfieldID field = env->GetFieldID(cls, "root", "Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (!field) {
        // A failed lookup leaves a Java exception pending, and it must be cleared before further
        // JNI calls or the return to Java.
        env->ExceptionClear();
        return root;
    }
    auto text = static_cast<jstring>(env->GetObjectField(assetManager, field));
    if (!text) return root;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        root = chars;
        env->ReleaseStringUTFChars(text, chars);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(text);
    return root;
}

} // namespace

extern "C" AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!env || !assetManager) return nullptr;
    const std::string root = rootOf(env, assetManager);
    if (root.empty()) return nullptr;
    std::lock_guard lock(g_managersMutex);
    // Indexing inserts an empty slot for a new root. Java objects with the same root therefore get
    // the same pointer.
    auto& slot = g_managers[root];
    if (!slot) slot = std::make_unique<AAssetManager>(AAssetManager{root});
    return slot.get();
}

extern "C" AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int /*mode*/) {
    if (!mgr || !filename) return nullptr;
    const std::filesystem::path name(filename);
    if (!isPackagedName(name)) return nullptr;
    const std::filesystem::path path = mgr->root / name;
    // With an error code, a missing path gives false instead of throwing through the C interface.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    const off_t length = ftello(file);
    std::rewind(file);
    if (length < 0) {
        std::fclose(file);
        return nullptr;
    }
    return new AAsset{file, length, 0};
}

extern "C" int AAsset_read(AAsset* asset, void* buf, size_t count) {
    if (!asset || (!buf && count > 0)) return -1;
    const off_t remaining = asset->length - asset->position;
    if (remaining <= 0 || count == 0) return 0;
    size_t wanted = count < static_cast<size_t>(remaining) ? count : static_cast<size_t>(remaining);
    // The result is an int; larger requests read in parts.
    if (wanted > 0x7FFFFFFF) wanted = 0x7FFFFFFF;
    const size_t got = std::fread(buf, 1, wanted, asset->file);
    if (got == 0 && std::ferror(asset->file)) return -1;
    asset->position += static_cast<off_t>(got);
    return static_cast<int>(got);
}

extern "C" off_t AAsset_seek(AAsset* asset, off_t offset, int whence) {
    if (!asset) return -1;
    off_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = asset->position; break;
    case SEEK_END: base = asset->length; break;
    default: return -1;
    }
    // With length 10, SEEK_END and -4 give 6, while SEEK_END and 1 give 11 and are refused. The
    // end itself is allowed, and a read there returns 0.
    const off_t target = base + offset;
    if (target < 0 || target > asset->length) return -1;
    // The stream moves first, so a failed seek leaves the recorded position unchanged.
    if (fseeko(asset->file, target, SEEK_SET) != 0) return -1;
    asset->position = target;
    return target;
}

extern "C" off_t AAsset_getLength(AAsset* asset) { return asset ? asset->length : 0; }

extern "C" off_t AAsset_getRemainingLength(AAsset* asset) {
    return asset ? asset->length - asset->position : 0;
}

extern "C" void AAsset_close(AAsset* asset) {
    if (!asset) return;
    std::fclose(asset->file);
    delete asset;
}
