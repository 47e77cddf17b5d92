#pragma once

#include <stdexcept>
#include <string>

namespace json {

// Reading and writing errors.
class error : public std::runtime_error {
public:
    explicit error(const std::string& message) : std::runtime_error(message) {}
};

// A missing key on lookup, a repeated key on append.
class key_error : public error {
public:
    explicit key_error(const std::string& message) : error(message) {}
};

class index_error : public error {
public:
    explicit index_error(const std::string& message) : error(message) {}
};

// A value read as a kind it cannot be converted to.  Deliberately not a
// json::error: callers catch syntax problems and type mismatches apart.
class bad_cast : public std::runtime_error {
public:
    explicit bad_cast(const std::string& message) : std::runtime_error(message) {}
};

class null_error : public bad_cast {
public:
    explicit null_error(const std::string& message) : bad_cast(message) {}
};

} // namespace json
