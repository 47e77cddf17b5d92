#pragma once

#include <map>
#include <string>

// Folds Central European letters to plain ASCII, maps their case and builds
// slugs.  One twin works on UTF-8 bytes, the other on code points; each has
// one process-wide table, filled at load time and only read afterwards.
namespace diacritics {

class Diacritics_t {
public:
    Diacritics_t();

    // The replacement of a table character; otherwise the character itself
    // when it is a single byte, else "".
    [[nodiscard]] std::string get(const std::string& character) const;

    // Letters, digits, tab, space and '-' stay; other ASCII becomes a space;
    // other characters become their replacement or vanish.  Throws
    // std::runtime_error on a malformed lead byte or a cut-off sequence.
    [[nodiscard]] std::string fold(const std::string& text) const;
    [[nodiscard]] std::string lower(const std::string& text) const;
    [[nodiscard]] std::string upper(const std::string& text) const;
    [[nodiscard]] std::string spacesToDashes(const std::string& text) const;
    [[nodiscard]] std::string normalize(const std::string& text) const;

    void insert(const std::string& character, const std::string& replacement);
    void insert(const std::string& small, const std::string& replacement, const std::string& capital);

private:
    std::string mapCase(const std::string& text, const std::map<std::string, std::string>& map, char first,
                        char last) const;

    std::map<std::string, std::string> fold_;
    std::map<std::string, std::string> upper_;
    std::map<std::string, std::string> lower_;
};

class DiacriticsUnicode_t {
public:
    DiacriticsUnicode_t();

    // The replacement of a table character, or 0.
    [[nodiscard]] wchar_t get(wchar_t character) const;

    // Like the UTF-8 twin, except that ASCII punctuation is dropped; never throws.
    [[nodiscard]] std::wstring fold(const std::wstring& text) const;
    [[nodiscard]] std::wstring lower(const std::wstring& text) const;
    [[nodiscard]] std::wstring upper(const std::wstring& text) const;
    [[nodiscard]] std::wstring spacesToDashes(const std::wstring& text) const;
    [[nodiscard]] std::wstring normalize(const std::wstring& text) const;

    void insert(wchar_t character, wchar_t replacement);
    void insert(wchar_t small, wchar_t replacement, wchar_t capital);

private:
    std::wstring mapCase(const std::wstring& text, const std::map<wchar_t, wchar_t>& map, wchar_t first,
                         wchar_t last) const;

    std::map<wchar_t, wchar_t> fold_;
    std::map<wchar_t, wchar_t> upper_;
    std::map<wchar_t, wchar_t> lower_;
};

std::string fold(const std::string& text);
std::string lower(const std::string& text);
std::string upper(const std::string& text);
std::string spacesToDashes(const std::string& text);
std::string normalize(const std::string& text);

std::wstring fold(const std::wstring& text);
std::wstring lower(const std::wstring& text);
std::wstring upper(const std::wstring& text);
std::wstring spacesToDashes(const std::wstring& text);
std::wstring normalize(const std::wstring& text);

} // namespace diacritics

// Only marks that the library is present.
extern "C" void libdiacritics_present();
