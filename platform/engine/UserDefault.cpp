/*
 * Keeps settings in a map in memory and writes them to a file on flush. The public calls on the
 * store take the mutex and then reach ensureLoaded, which loads the file on first use or when the
 * writable path has changed. Setters change the map and mark it dirty; a successful write clears
 * the mark. The private helpers expect the lock to be held already and must not take it, since the
 * mutex is not recursive.
 */
#include "engine/UserDefault.h"

#include <filesystem>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::ensureLoaded() {
    const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    // path_ is empty at first and after reload, so the comparison fails then and the file is
    // loaded.
    if (path == path_) return;
    // The writable directory moved (tests do this); keep what was pending for
    // the old one when it still exists.
    if (dirty_ && !path_.empty() && fs::is_directory(fs::path(path_).parent_path())) write();
    load(path);
}

void UserDefault::load(const std::string& path) {
    // Set before reading, so a missing or unreadable file is not tried again on each access.
    path_ = path;
    values_.clear();
    dirty_ = false;

    const fs::path file(path);
    std::error_code ec;
    const std::string tempPrefix = file.filename().string() + ".tmp.";
    // The error code overload makes a missing directory an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        if (entry.path().filename().string().rfind(tempPrefix, 0) == 0) {
            log("UserDefault: removing %s left by an interrupted write", entry.path().c_str());
            fs::remove(entry.path(), ec);
        }
    }

    std::string text;
    if (!FileUtils::getInstance()->readFile(path, text)) return;  // a first start
    std::string error;
    if (!FileUtils::parseValueMap(text, values_, &error)) {
        const std::string aside = path + ".corrupt";
        log("UserDefault: %s cannot be read (%s); kept as %s", path.c_str(), error.c_str(), aside.c_str());
        fs::rename(path, aside, ec);
        // Parsing may have filled part of the map before it failed. The store starts empty and not
        // dirty, so no new file is written until something changes.
        values_.clear();
    }
}

bool UserDefault::write() {
    if (!FileUtils::writeFileAtomically(path_, FileUtils::valueMapToXml(values_))) return false;
    dirty_ = false;
    return true;
}

// The pointer leads into values_, so it may be used only while the caller holds the lock; the
// getters convert or copy the value before they return.
const Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

template <typename T>
void UserDefault::set(const std::string& key, T value) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    // T picks the constructor of Value, so each setter stores its own type: true is kept as a
    // boolean, not as the integer 1.
    values_[key] = Value(std::move(value));
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, value); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    // Removing an absent key leaves the store as it was, so a later flush has nothing to write for
    // it.
    if (values_.erase(key) > 0) dirty_ = true;
}

bool UserDefault::flush() {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    return !dirty_ || write();
}

std::string UserDefault::getFilePath() {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    return path_;
}

void UserDefault::reload() {
    UserDefault* store = getInstance();
    std::lock_guard lock(store->mutex_);
    store->path_.clear();
    store->values_.clear();
    store->dirty_ = false;
}

void UserDefault::destroyInstance() {
    // flush lets go of the mutex before reload takes it; holding it over both would deadlock.
    // Changes that flush could not write are dropped by reload.
    getInstance()->flush();
    reload();
}

} // namespace engine
