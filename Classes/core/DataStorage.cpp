/*
 * Keeps typed values as text, either in the engine's user defaults or in the in-memory map, and
 * parses them again on each read. get holds the shared lock and set the exclusive one for the
 * whole call, the flush to user defaults included. The storage_text functions do the conversion in
 * both directions, and a text that fails to parse ends in the caller's default. The template
 * bodies are here, so other sources can link only the types instantiated at the end.
 */
#include "core/DataStorage.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <boost/thread/locks.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace zl {

std::map<std::string, std::string> DataStorage::data;
boost::shared_mutex DataStorage::mutex;

namespace storage_text {

std::string from(bool value) { return value ? "1" : "0"; }
std::string from(int value) { return std::to_string(value); }
std::string from(unsigned int value) { return std::to_string(value); }

// Nine significant digits bring any finite float back exactly: 0.1f is stored as "0.100000001".
// The special values are spelled out in forms that strtof reads back.
std::string from(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// Only the exact texts pass, so an int stored as 1 reads as true, while 2 or "true" fails.
bool to(const std::string& text, bool& out) {
    if (text == "1") { out = true; return true; }
    if (text == "0") { out = false; return true; }
    return false;
}

bool to(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be used up: "12abc" stops at the "a" and "1.5" at the point, so both
    // fail. from_chars also refuses a leading space or plus sign, and reports a number outside the
    // range of int through ec.
    if (ec != std::errc() || end != last || first == last) return false;
    out = value;
    return true;
}

bool to(const std::string& text, float& out) {
    // strtof would skip leading white space by itself, so it is refused here to keep the rule the
    // same as for int.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    // strtof sets errno on a range error but does not reset it on success, so an older ERANGE
    // could otherwise spoil a good "inf".
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    // Overflow to infinity is a failed read unless the text says "inf".
    if (errno == ERANGE && std::isinf(value)) return false;
    out = value;
    return true;
}

} // namespace storage_text

namespace {

template <class T> const char* typeName();
template <> const char* typeName<bool>() { return "bool"; }
template <> const char* typeName<int>() { return "int"; }
template <> const char* typeName<float>() { return "float"; }
template <> const char* typeName<std::string>() { return "string"; }

// A damaged or foreign text must not take every later read down with it:
// the caller gets its default and the stored text stays as it is.
template <class T>
T convertOrDefault(const std::string& key, const std::string& text, const T& defaultValue) {
    T value = defaultValue;
    if (!storage_text::to(text, value)) {
        engine::log("DataStorage: the value stored under \"%s\" is not a valid %s; using the default",
                    key.c_str(), typeName<T>());
        return defaultValue;
    }
    return value;
}

} // namespace

template <class T>
T DataStorage::get(const std::string& key, bool persistent, const T& defaultValue) {
    boost::shared_lock<boost::shared_mutex> lock(mutex);
    if (persistent) {
        // The default travels as text, so an absent key comes back as the default's own text and
        // takes the same parsing path as a stored value.
        const std::string defaultText = storage_text::from(defaultValue);
        const std::string text = engine::UserDefault::getInstance()->getStringForKey(key.c_str(), defaultText);
        return convertOrDefault<T>(key, text, defaultValue);
    }
    const auto found = data.find(key);
    if (found == data.end()) return defaultValue;
    return convertOrDefault<T>(key, found->second, defaultValue);
}

template <class T>
void DataStorage::set(const std::string& key, const T& value, bool persistent) {
    // One thread at a time can hold the upgradeable lock, while readers may still be inside; the
    // upgrade then waits for them to leave. A thread that already holds the shared lock must not
    // call this, or it would wait for itself.
    boost::upgrade_lock<boost::shared_mutex> upgradeable(mutex);
    boost::upgrade_to_unique_lock<boost::shared_mutex> exclusive(upgradeable);
    std::string text = storage_text::from(value);
    if (persistent) {
        auto* defaults = engine::UserDefault::getInstance();
        defaults->setStringForKey(key.c_str(), text);
        defaults->flush();
        return;
    }
    data[key] = std::move(text);
}

// get has released the lock before set asks for it, which this non-recursive mutex requires. An
// empty answer from the engine is not kept in effect: the next call finds it empty and asks again.
std::string DataStorage::getWritablePath() {
    std::string path = get<std::string>("__writablePath", TempData, std::string());
    if (path.empty()) {
        path = engine::FileUtils::getInstance()->getWritablePath();
        set<std::string>("__writablePath", path, TempData);
    }
    return path;
}

// unsigned int can be stored but has no get, since storage_text has no parser for it; its text is
// read back as another type.
template bool DataStorage::get<bool>(const std::string&, bool, const bool&);
template int DataStorage::get<int>(const std::string&, bool, const int&);
template float DataStorage::get<float>(const std::string&, bool, const float&);
template std::string DataStorage::get<std::string>(const std::string&, bool, const std::string&);
template void DataStorage::set<bool>(const std::string&, const bool&, bool);
template void DataStorage::set<int>(const std::string&, const int&, bool);
template void DataStorage::set<unsigned int>(const std::string&, const unsigned int&, bool);
template void DataStorage::set<float>(const std::string&, const float&, bool);
template void DataStorage::set<std::string>(const std::string&, const std::string&, bool);

} // namespace zl
