#pragma once

#include <string>

#include <boost/any.hpp>

namespace zl {

// A handle naming one entry of DataStorage, with an optional boxed default.
// Reading through it asks the store; the box must hold exactly the asked
// type (a mismatch is a programming error and throws boost::bad_any_cast).
class DataResult {
public:
    explicit DataResult(std::string key, bool persistent = true);
    DataResult(std::string key, bool persistent, int defaultValue);
    DataResult(std::string key, bool persistent, unsigned int defaultValue);
    DataResult(std::string key, bool persistent, float defaultValue);
    DataResult(std::string key, bool persistent, bool defaultValue);
    DataResult(std::string key, bool persistent, std::string defaultValue);
    DataResult(std::string key, bool persistent, const char* defaultValue);
    // The common forms: a key with an int or float default, persistent.
    DataResult(std::string key, int defaultValue) : DataResult(std::move(key), true, defaultValue) {}
    DataResult(std::string key, float defaultValue) : DataResult(std::move(key), true, defaultValue) {}

    operator int() const;
    operator bool() const;
    operator float() const;
    [[nodiscard]] std::string getString() const;

    DataResult& operator=(int value);
    DataResult& operator=(const std::string& value);
    DataResult& operator=(const char* value) { return *this = std::string(value); }

    [[nodiscard]] const std::string& key() const { return key_; }
    [[nodiscard]] bool persistent() const { return persistent_; }

private:
    template <class T>
    T read() const;

    std::string key_;
    bool persistent_;
    boost::any default_;
};

} // namespace zl
