#pragma once

#include <map>
#include <string>

#include <boost/thread/shared_mutex.hpp>

namespace zl {

// Persistence flag of every DataStorage call.
inline constexpr bool PersistentData = true;  // the engine's user-defaults store
inline constexpr bool TempData = false;       // the process-wide in-memory map

// The framework's typed key/value store.  Both sides keep every value as
// text, so a key written as one type can be read as another.  One process-wide
// upgradeable lock guards both sides, which makes this the one safe way for
// worker threads to reach stored values.
class DataStorage {
public:
    DataStorage() = delete;

    // The stored value converted to T (bool, int, float or std::string), or
    // the default when the key is absent.  A stored text that does not read
    // as T yields the default too, with one log line; the text is kept.
    template <class T>
    [[nodiscard]] static T get(const std::string& key, bool persistent, const T& defaultValue);
    [[nodiscard]] static std::string get(const std::string& key, bool persistent, const char* defaultValue) {
        return get<std::string>(key, persistent, std::string(defaultValue));
    }

    // Stores the value's text (bool, int, unsigned int, float, std::string or
    // a string literal).  Persistent writes are flushed at once.
    template <class T>
    static void set(const std::string& key, const T& value, bool persistent);
    static void set(const std::string& key, const char* value, bool persistent) {
        set<std::string>(key, std::string(value), persistent);
    }

    // The engine's writable directory, cached under the in-memory key
    // "__writablePath".
    [[nodiscard]] static std::string getWritablePath();

    static std::map<std::string, std::string> data;
    static boost::shared_mutex mutex;
};

// The text forms both sides store, exposed for the handle and for tests.
namespace storage_text {
std::string from(bool value);
std::string from(int value);
std::string from(unsigned int value);
std::string from(float value);
inline const std::string& from(const std::string& value) { return value; }

// false when the text does not read as the type; the output is then untouched.
[[nodiscard]] bool to(const std::string& text, bool& out);
[[nodiscard]] bool to(const std::string& text, int& out);
[[nodiscard]] bool to(const std::string& text, float& out);
[[nodiscard]] inline bool to(const std::string& text, std::string& out) {
    out = text;
    return true;
}
} // namespace storage_text

} // namespace zl
