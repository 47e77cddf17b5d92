/*
 * Folds accented letters to ASCII, maps case and builds slugs, once for UTF-8 strings and once for
 * wide strings. Both classes fill the same three maps from kLetters in their constructors: fold_
 * for base letters, upper_ and lower_ for case. ASCII is handled by arithmetic and the maps serve
 * the rest. The free functions at the end pick the twin by string type and share one constant
 * table each, while normalize chains the other steps into a slug.
 */
#include "text/Diacritics.h"

#include "text/Utf8.h"

#include <stdexcept>

namespace diacritics {
namespace {

// Every letter with a diacritic in the upper half of Latin-2 except Ł, ł, Đ,
// đ and ß: capital, small letter, and the base letter of each.
struct Letter {
    const char* capital;
    const char* small;
    const char* baseCapital;
    const char* baseSmall;
};

// Each accented letter here is a two-byte UTF-8 sequence, and the UTF-8 mapCase looks up two-byte
// sequences only. A three-byte letter added here would fold but keep its case there.
constexpr Letter kLetters[] = {
    {"Ą", "ą", "A", "a"}, {"Á", "á", "A", "a"}, {"Â", "â", "A", "a"}, {"Ă", "ă", "A", "a"},
    {"Ä", "ä", "A", "a"}, {"Ć", "ć", "C", "c"}, {"Ç", "ç", "C", "c"}, {"Č", "č", "C", "c"},
    {"Ď", "ď", "D", "d"}, {"É", "é", "E", "e"}, {"Ę", "ę", "E", "e"}, {"Ë", "ë", "E", "e"},
    {"Ě", "ě", "E", "e"}, {"Í", "í", "I", "i"}, {"Î", "î", "I", "i"}, {"Ľ", "ľ", "L", "l"},
    {"Ĺ", "ĺ", "L", "l"}, {"Ń", "ń", "N", "n"}, {"Ň", "ň", "N", "n"}, {"Ó", "ó", "O", "o"},
    {"Ô", "ô", "O", "o"}, {"Ő", "ő", "O", "o"}, {"Ö", "ö", "O", "o"}, {"Ŕ", "ŕ", "R", "r"},
    {"Ř", "ř", "R", "r"}, {"Ś", "ś", "S", "s"}, {"Š", "š", "S", "s"}, {"Ş", "ş", "S", "s"},
    {"Ť", "ť", "T", "t"}, {"Ţ", "ţ", "T", "t"}, {"Ů", "ů", "U", "u"}, {"Ú", "ú", "U", "u"},
    {"Ű", "ű", "U", "u"}, {"Ü", "ü", "U", "u"}, {"Ý", "ý", "Y", "y"}, {"Ź", "ź", "Z", "z"},
    {"Ž", "ž", "Z", "z"}, {"Ż", "ż", "Z", "z"},
};

constexpr const char* kNoBreakSpace = "\u00A0";

[[noreturn]] void badInput() { throw std::runtime_error("Bad utf-8 character in input"); }
[[noreturn]] void badEnd() { throw std::runtime_error("Bad utf-8 character at end of input"); }

bool isAsciiLetter(unsigned c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool keptByFold(unsigned c) { return c == '\t' || c == ' ' || c == '-' || (c >= '0' && c <= '9') || isAsciiLetter(c); }

// at() throws std::out_of_range if decoding yields no character.
wchar_t codePoint(const char* utf8) { return decode(utf8, false).at(0); }

template <class String, class Blank>
String collapseBlanks(const String& text, Blank blankAt) {
    // blankAt returns how many units the blank at an index takes, or 0 for none. A run of blanks
    // only sets `pending`, and the dash is written just before the next other character. Runs
    // therefore shrink to one dash, and those at either end vanish: "  a - b " gives "a-b".
    String out;
    bool pending = false;
    for (size_t i = 0; i < text.size();) {
        if (const size_t width = blankAt(text, i)) {
            pending = true;
            i += width;
            continue;
        }
        if (pending && !out.empty()) out.push_back('-');
        pending = false;
        out.push_back(text[i++]);
    }
    return out;
}

} // namespace

Diacritics_t::Diacritics_t() {
    // The capital gets only its fold entry from the first call; the second call adds the small
    // letter's fold entry and both case entries.
    for (const Letter& letter : kLetters) {
        insert(letter.capital, letter.baseCapital);
        insert(letter.small, letter.baseSmall, letter.capital);
    }
    insert(kNoBreakSpace, " ");
}

void Diacritics_t::insert(const std::string& character, const std::string& replacement) {
    // emplace keeps an existing entry, so inserting the same character again changes nothing.
    fold_.emplace(character, replacement);
}

void Diacritics_t::insert(const std::string& small, const std::string& replacement, const std::string& capital) {
    fold_.emplace(small, replacement);
    // The case maps run in opposite directions: upper_ is keyed by the small letter, lower_ by the
    // capital.
    upper_.emplace(small, capital);
    lower_.emplace(capital, small);
}

std::string Diacritics_t::get(const std::string& character) const {
    if (const auto it = fold_.find(character); it != fold_.end()) return it->second;
    // An empty result makes fold drop the character. Ł has no entry, so "Łódź" folds to "odz".
    return character.size() <= 1 ? character : std::string();
}

std::string Diacritics_t::fold(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(keptByFold(c) ? static_cast<char>(c) : ' ');
            ++i;
            continue;
        }
        size_t length;
        // The lead byte alone sets the length. Continuation bytes (80 to BF) in lead position, C0,
        // C1 and anything above F4 cannot start a UTF-8 sequence.
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else
            badInput();
        // i is below the size here, so the subtraction cannot wrap around.
        if (text.size() - i < length) badEnd();
        out += get(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string Diacritics_t::mapCase(const std::string& text, const std::map<std::string, std::string>& map,
                                  char first, char last) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Copies ASCII, and also sequences of three or four bytes, one byte at a time: their lead
        // is at least E0 and their continuation bytes are below C2, so none is mistaken for a
        // two-byte lead.
        if (c < 0xC2 || c >= 0xE0) {
            // Bit 0x20 is the only difference between ASCII cases: 'A' is 0x41 and 'a' is 0x61.
            // The same flip serves both directions because the range admits just one case.
            out.push_back(c >= first && c <= last ? static_cast<char>(c ^ 0x20) : static_cast<char>(c));
            ++i;
            continue;
        }
        if (i + 1 == text.size()) badEnd();
        const std::string pair = text.substr(i, 2);
        const auto it = map.find(pair);
        // A pair without an entry stays as it is, so ł and ß survive a case change although fold
        // removes them.
        out += it != map.end() ? it->second : pair;
        i += 2;
    }
    return out;
}

std::string Diacritics_t::lower(const std::string& text) const { return mapCase(text, lower_, 'A', 'Z'); }

std::string Diacritics_t::upper(const std::string& text) const { return mapCase(text, upper_, 'a', 'z'); }

std::string Diacritics_t::spacesToDashes(const std::string& text) const {
    return collapseBlanks(text, [](const std::string& s, size_t i) -> size_t {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\t' || c == ' ' || c == '-') return 1;
        // C2 A0 is the UTF-8 form of the no-break space. It matters when this is called directly,
        // since fold has already turned it into a plain space.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
        return 0;
    });
}

// Folding comes first because it turns punctuation into spaces, which the next step joins into
// dashes: "Příliš, žluťoučký" becomes "Prilis  zlutoucky", then "Prilis-zlutoucky", then
// "prilis-zlutoucky".
std::string Diacritics_t::normalize(const std::string& text) const { return lower(spacesToDashes(fold(text))); }

DiacriticsUnicode_t::DiacriticsUnicode_t() {
    for (const Letter& letter : kLetters) {
        // Decodes the UTF-8 literals, so both twins share one letter list.
        insert(codePoint(letter.capital), codePoint(letter.baseCapital));
        insert(codePoint(letter.small), codePoint(letter.baseSmall), codePoint(letter.capital));
    }
    insert(codePoint(kNoBreakSpace), L' ');
}

void DiacriticsUnicode_t::insert(wchar_t character, wchar_t replacement) { fold_.emplace(character, replacement); }

void DiacriticsUnicode_t::insert(wchar_t small, wchar_t replacement, wchar_t capital) {
    fold_.emplace(small, replacement);
    upper_.emplace(small, capital);
    lower_.emplace(capital, small);
}

wchar_t DiacriticsUnicode_t::get(wchar_t character) const {
    const auto it = fold_.find(character);
    // 0 means "no entry", so a character cannot be mapped to NUL.
    return it != fold_.end() ? it->second : 0;
}

std::wstring DiacriticsUnicode_t::fold(const std::wstring& text) const {
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        // wchar_t is signed on some platforms, hence the test against 0 before the cast.
        // Punctuation falls through to get, finds no entry and is dropped, so "a,b" normalizes to
        // "ab" here but to "a-b" in the UTF-8 twin.
        if (c >= 0 && c < 0x80 && keptByFold(static_cast<unsigned>(c)))
            out.push_back(c);
        else if (const wchar_t replacement = get(c))
            out.push_back(replacement);
    }
    return out;
}

std::wstring DiacriticsUnicode_t::mapCase(const std::wstring& text, const std::map<wchar_t, wchar_t>& map,
                                          wchar_t first, wchar_t last) const {
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        if (c >= first && c <= last) {
            out.push_back(c ^ 0x20);
        } else {
            const auto it = map.find(c);
            out.push_back(it != map.end() ? it->second : c);
        }
    }
    return out;
}

std::wstring DiacriticsUnicode_t::lower(const std::wstring& text) const { return mapCase(text, lower_, L'A', L'Z'); }

std::wstring DiacriticsUnicode_t::upper(const std::wstring& text) const { return mapCase(text, upper_, L'a', L'z'); }

std::wstring DiacriticsUnicode_t::spacesToDashes(const std::wstring& text) const {
    return collapseBlanks(text, [](const std::wstring& s, size_t i) -> size_t {
        const wchar_t c = s[i];
        // Each blank, the no-break space included, is a single wchar_t, so the width is at most 1.
        return c == L'\t' || c == L' ' || c == L'-' || c == 0x00A0 ? 1 : 0;
    });
}

std::wstring DiacriticsUnicode_t::normalize(const std::wstring& text) const {
    return lower(spacesToDashes(fold(text)));
}

namespace {

// Built on first use so that other load-time code may already fold; the
// references below make sure both exist once the library is loaded.
const Diacritics_t& utf8Table() {
    // C++ builds a function-local static once even if several threads arrive together. Afterwards
    // the table is const, so readers need no lock.
    static const Diacritics_t table;
    return table;
}

const DiacriticsUnicode_t& wideTable() {
    static const DiacriticsUnicode_t table;
    return table;
}

[[maybe_unused]] const Diacritics_t& gUtf8Table = utf8Table();
[[maybe_unused]] const DiacriticsUnicode_t& gWideTable = wideTable();

} // namespace

std::string fold(const std::string& text) { return utf8Table().fold(text); }
std::string lower(const std::string& text) { return utf8Table().lower(text); }
std::string upper(const std::string& text) { return utf8Table().upper(text); }
std::string spacesToDashes(const std::string& text) { return utf8Table().spacesToDashes(text); }
std::string normalize(const std::string& text) { return utf8Table().normalize(text); }

std::wstring fold(const std::wstring& text) { return wideTable().fold(text); }
std::wstring lower(const std::wstring& text) { return wideTable().lower(text); }
std::wstring upper(const std::wstring& text) { return wideTable().upper(text); }
std::wstring spacesToDashes(const std::wstring& text) { return wideTable().spacesToDashes(text); }
std::wstring normalize(const std::wstring& text) { return wideTable().normalize(text); }

} // namespace diacritics

extern "C" void libdiacritics_present() {}
