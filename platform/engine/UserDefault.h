#pragma once

#include <mutex>
#include <string>

#include "engine/Value.h"

namespace engine {

// The persistent key/value store of the app's settings.
//
// Values live in memory; `flush` writes them to "UserDefault.plist" in the
// writable directory, an XML property list whose root dictionary maps each key
// to a typed value (<true/>/<false/>, <integer>, <real>, <string>).  A value
// written as one type reads as another by the conversions of `Value`.  The
// file is replaced atomically (temporary file, fsync, rename), so a crash
// during a flush leaves the previous store whole; a temporary left by such a
// crash is removed on the next load.  A store that cannot be parsed is moved
// aside to "UserDefault.plist.corrupt" rather than overwritten.
//
// Safe from any thread.  The store follows the writable directory: when that
// changes, the store of the new directory is loaded.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.plist";

    static UserDefault* getInstance();

    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue = false);
    [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue = 0);
    [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    [[nodiscard]] double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    [[nodiscard]] std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes pending changes; false when the file could not be written (the
    // changes stay pending).
    bool flush();

    [[nodiscard]] std::string getFilePath();

    // A restart after a crash: unflushed changes are dropped and the file is
    // read again on next use.
    static void reload();
    // A clean shutdown: pending changes are flushed first, then as `reload`.
    static void destroyInstance();

private:
    UserDefault() = default;

    // Called with the lock held; loads the store of the current writable directory.
    void ensureLoaded();
    void load(const std::string& path);
    bool write();
    template <typename T>
    void set(const std::string& key, T value);
    [[nodiscard]] const Value* find(const std::string& key);

    std::mutex mutex_;
    std::string path_;  // the file `values_` came from; empty before loading
    ValueMap values_;
    bool dirty_ = false;
};

} // namespace engine
