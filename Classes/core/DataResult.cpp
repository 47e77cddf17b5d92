/*
 * Turns reads and writes on a handle into DataStorage calls made with its key and persistence
 * flag. The handle holds no value of its own: each conversion asks the store again, and each
 * assignment writes through at once. The boxed default matters only to reads and is never written
 * by an assignment.
 */
#include "core/DataResult.h"

#include "core/DataStorage.h"

namespace zl {

DataResult::DataResult(std::string key, bool persistent) : key_(std::move(key)), persistent_(persistent) {}
DataResult::DataResult(std::string key, bool persistent, int defaultValue)
    : key_(std::move(key)), persistent_(persistent), default_(defaultValue) {}
DataResult::DataResult(std::string key, bool persistent, unsigned int defaultValue)
    : key_(std::move(key)), persistent_(persistent), default_(defaultValue) {}
DataResult::DataResult(std::string key, bool persistent, float defaultValue)
    : key_(std::move(key)), persistent_(persistent), default_(defaultValue) {}
DataResult::DataResult(std::string key, bool persistent, bool defaultValue)
    : key_(std::move(key)), persistent_(persistent), default_(defaultValue) {}
DataResult::DataResult(std::string key, bool persistent, std::string defaultValue)
    : key_(std::move(key)), persistent_(persistent), default_(std::move(defaultValue)) {}
// Without this overload a literal would pick the bool constructor, because pointer to bool is a
// built-in conversion and beats the one to std::string.
DataResult::DataResult(std::string key, bool persistent, const char* defaultValue)
    : DataResult(std::move(key), persistent, std::string(defaultValue)) {}

template <class T>
T DataResult::read() const {
    // With no default given, reads fall back to T(), that is 0, false or an empty string. any_cast
    // does not convert: an unsigned default of 5 read as int throws, although 5 would fit.
    const T defaultValue = default_.empty() ? T() : boost::any_cast<T>(default_);
    return DataStorage::get<T>(key_, persistent_, defaultValue);
}

DataResult::operator int() const { return read<int>(); }
DataResult::operator bool() const { return read<bool>(); }
DataResult::operator float() const { return read<float>(); }
std::string DataResult::getString() const { return read<std::string>(); }

DataResult& DataResult::operator=(int value) {
    DataStorage::set<int>(key_, value, persistent_);
    return *this;
}

DataResult& DataResult::operator=(const std::string& value) {
    DataStorage::set<std::string>(key_, value, persistent_);
    return *this;
}

} // namespace zl
