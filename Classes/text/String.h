#pragma once

#include <boost/lexical_cast.hpp>

#include <cstddef>
#include <iosfwd>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace zl {

// A wide string of whole code points with UTF-8 conversions and the text
// operations of a scripting language.
class string {
public:
    using size_type = std::wstring::size_type;
    static constexpr size_type npos = std::wstring::npos;

    class splitter;

    string() = default;
    string(const std::wstring& text);
    string(size_type count, wchar_t codePoint);
    string(std::wstring::const_iterator first, std::wstring::const_iterator last);
    string(const char* utf8);
    string(const char* utf8, size_type length);
    string(const std::string& utf8);
    virtual ~string() = default;

    string(const string&) = default;
    string& operator=(const string&) = default;
    string(string&&) noexcept = default;
    string& operator=(string&&) noexcept = default;

    // Lenient: damaged input becomes "?", never an exception.
    [[nodiscard]] static string decode(const std::string& utf8);
    [[nodiscard]] static std::string encode(const string& text);
    operator std::string() const;

    [[nodiscard]] const std::wstring& wstr() const { return text_; }

    [[nodiscard]] size_type find(const string& needle, size_type start = 0) const;
    [[nodiscard]] string substr(size_type pos = 0, size_type length = npos) const;

    [[nodiscard]] string lower() const;
    [[nodiscard]] string upper() const;

    [[nodiscard]] splitter split(const string& separator) const;

    string operator+(const std::wstring& other) const;
    string operator+(const wchar_t* other) const;
    string operator+(const char* other) const;
    string operator+(const std::string& other) const;
    string& operator+=(const std::wstring& other);
    string& operator+=(const wchar_t* other);
    string& operator+=(const char* other);
    string& operator+=(const std::string& other);

    string operator*(unsigned count) const;
    string& operator*=(unsigned count);

    bool operator==(const std::wstring& other) const;
    bool operator==(const wchar_t* other) const;
    bool operator==(const char* other) const;
    bool operator==(const std::string& other) const;
    bool operator!=(const std::wstring& other) const { return !(*this == other); }
    bool operator!=(const wchar_t* other) const { return !(*this == other); }
    bool operator!=(const char* other) const { return !(*this == other); }
    bool operator!=(const std::string& other) const { return !(*this == other); }

    [[nodiscard]] bool startswith(const string& prefix) const;
    [[nodiscard]] bool endswith(const string& suffix) const;

    // Every occurrence, left to right, without overlap.
    [[nodiscard]] string replace(const string& what, const string& with) const;

    // Without the leading and/or trailing characters that belong to `chars`.
    [[nodiscard]] string strip(const string& chars) const;
    [[nodiscard]] string lstrip(const string& chars) const;
    [[nodiscard]] string rstrip(const string& chars) const;

private:
    std::wstring text_;
};

// Holds copies of the text and the separator; pieces() cuts on demand.
class string::splitter {
public:
    splitter(const std::wstring& text, const std::wstring& separator);

    // The pieces between separators; an empty separator gives the whole text.
    [[nodiscard]] std::vector<string> pieces() const;

private:
    std::wstring text_;
    std::wstring separator_;
};

// One blank-delimited word, decoded from UTF-8.
std::istream& operator>>(std::istream& in, string& target);
std::ostream& operator<<(std::ostream& out, const string& text);

namespace detail {

// Membership in an ordered set of code points, built once per strip call.
class contains {
public:
    explicit contains(const string& chars);
    bool operator()(wchar_t codePoint) const { return set_.count(codePoint) != 0; }

private:
    std::set<wchar_t> set_;
};

} // namespace detail
} // namespace zl

// The generic lexical_cast streams one blank-delimited word; these keep the
// whole text.
namespace boost {

template <>
inline zl::string lexical_cast<zl::string, zl::string>(const zl::string& arg) {
    return arg;
}
template <>
inline zl::string lexical_cast<zl::string, std::string>(const std::string& arg) {
    return zl::string::decode(arg);
}
template <>
inline zl::string lexical_cast<zl::string, const char*>(const char* const& arg) {
    return zl::string::decode(arg);
}
template <>
inline zl::string lexical_cast<zl::string, char*>(char* const& arg) {
    return zl::string::decode(arg);
}
// A string literal deduces an array type, which no specialisation can name.
template <class Target, std::size_t N>
inline std::enable_if_t<std::is_same_v<Target, zl::string>, zl::string> lexical_cast(const char (&arg)[N]) {
    return zl::string::decode(arg);
}
template <>
inline std::string lexical_cast<std::string, zl::string>(const zl::string& arg) {
    return zl::string::encode(arg);
}

} // namespace boost
