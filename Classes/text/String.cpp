/*
 * Implements a script-style text type on top of one std::wstring member. Narrow input goes through
 * decode() and becomes code points before it is stored, joined or compared, and encode() gives
 * UTF-8 back on the way out. Positions and lengths therefore count code points, not bytes.
 * Searching, cutting and stripping leave the object as it is, while +=, *= and >> change their
 * target.
 */
#include "text/String.h"

#include "text/Diacritics.h"
#include "text/Utf8.h"

#include <istream>
#include <ostream>

namespace zl {

string::string(const std::wstring& text) : text_(text) {}

string::string(size_type count, wchar_t codePoint) : text_(count, codePoint) {}

string::string(std::wstring::const_iterator first, std::wstring::const_iterator last) : text_(first, last) {}

string::string(const char* utf8) : text_(decode(utf8).text_) {}

// The explicit length lets NUL bytes inside the text through; the constructor above stops at the
// first one.
string::string(const char* utf8, size_type length) : text_(decode(std::string(utf8, length)).text_) {}

string::string(const std::string& utf8) : text_(decode(utf8).text_) {}

// The leading :: is needed, because inside the class the plain name finds this member and not the
// free function.
string string::decode(const std::string& utf8) { return string(::decode(utf8, true)); }

std::string string::encode(const string& text) { return ::encode(text.text_); }

string::operator std::string() const { return encode(*this); }

string::size_type string::find(const string& needle, size_type start) const {
    return text_.find(needle.text_, start);
}

// A pos equal to the size gives an empty string; a larger one throws std::out_of_range.
string string::substr(size_type pos, size_type length) const { return string(text_.substr(pos, length)); }

string string::lower() const { return string(diacritics::lower(text_)); }

string string::upper() const { return string(diacritics::upper(text_)); }

string::splitter string::split(const string& separator) const { return splitter(text_, separator.text_); }

string string::operator+(const std::wstring& other) const { return string(text_ + other); }
string string::operator+(const wchar_t* other) const { return string(text_ + other); }
string string::operator+(const char* other) const { return string(text_ + decode(other).text_); }
string string::operator+(const std::string& other) const { return string(text_ + decode(other).text_); }

string& string::operator+=(const std::wstring& other) {
    text_ += other;
    return *this;
}
string& string::operator+=(const wchar_t* other) {
    text_ += other;
    return *this;
}
string& string::operator+=(const char* other) {
    text_ += decode(other).text_;
    return *this;
}
string& string::operator+=(const std::string& other) {
    text_ += decode(other).text_;
    return *this;
}

string string::operator*(unsigned count) const {
    std::wstring out;
    out.reserve(text_.size() * count);
    for (unsigned i = 0; i < count; ++i) out += text_;
    return string(out);
}

string& string::operator*=(unsigned count) {
    // Zero and one are settled in place, without building a second string.
    if (count == 0)
        text_.clear();
    else if (count != 1)
        *this = *this * count;
    return *this;
}

bool string::operator==(const std::wstring& other) const { return text_ == other; }
bool string::operator==(const wchar_t* other) const { return text_ == other; }
bool string::operator==(const char* other) const { return text_ == decode(other).text_; }
bool string::operator==(const std::string& other) const { return text_ == decode(other).text_; }

bool string::startswith(const string& prefix) const {
    return text_.size() >= prefix.text_.size() && text_.compare(0, prefix.text_.size(), prefix.text_) == 0;
}

bool string::endswith(const string& suffix) const {
    // The size check must come first: with a longer suffix the unsigned subtraction would wrap and
    // compare() would throw.
    return text_.size() >= suffix.text_.size() &&
           text_.compare(text_.size() - suffix.text_.size(), suffix.text_.size(), suffix.text_) == 0;
}

string string::replace(const string& what, const string& with) const {
    // An empty needle matches at every position without moving `from` on, so the loop below would
    // never end.
    if (what.text_.empty()) return *this;
    std::wstring out;
    size_type from = 0;
    // The search resumes behind the match in the source, so inserted text is not searched again.
    // Replacing "aa" by "b" in "aaa" matches at 0, sets from to 2, and the tail "a" makes "ba".
    for (size_type at; (at = text_.find(what.text_, from)) != npos; from = at + what.text_.size()) {
        out.append(text_, from, at - from);
        out += with.text_;
    }
    out.append(text_, from, npos);
    return string(out);
}

string string::strip(const string& chars) const { return lstrip(chars).rstrip(chars); }

string string::lstrip(const string& chars) const {
    const detail::contains strippable(chars);
    size_type begin = 0;
    while (begin < text_.size() && strippable(text_[begin])) ++begin;
    return string(text_.substr(begin));
}

string string::rstrip(const string& chars) const {
    const detail::contains strippable(chars);
    // `end` is one past the last kept character. With "x" stripped from "axx" it goes from 3 to 1,
    // and a text made only of such characters ends at 0, which gives an empty string.
    size_type end = text_.size();
    while (end > 0 && strippable(text_[end - 1])) --end;
    return string(text_.substr(0, end));
}

string::splitter::splitter(const std::wstring& text, const std::wstring& separator)
    : text_(text), separator_(separator) {}

std::vector<string> string::splitter::pieces() const {
    // An empty separator would be found at the same place forever.
    if (separator_.empty()) return {string(text_)};
    std::vector<string> out;
    size_type from = 0;
    for (size_type at; (at = text_.find(separator_, from)) != npos; from = at + separator_.size())
        out.emplace_back(text_.substr(from, at - from));
    // The rest is added even when empty, so n separators give n + 1 pieces: "a,,b" cut at ","
    // gives "a", "" and "b", and an empty text gives one empty piece.
    out.emplace_back(text_.substr(from));
    return out;
}

std::istream& operator>>(std::istream& in, string& target) {
    std::string word;
    // When no word can be read, the target keeps its old text.
    if (in >> word) target = string::decode(word);
    return in;
}

std::ostream& operator<<(std::ostream& out, const string& text) { return out << string::encode(text); }

namespace detail {

contains::contains(const string& chars) : set_(chars.wstr().begin(), chars.wstr().end()) {}

} // namespace detail
} // namespace zl
