#pragma once

#include <string>

// UTF-8 to code points and back.  The platform's wchar_t is 32 bits wide, so
// one element of a wide string holds one whole code point.

// Decodes leniently: continuation bytes are taken as they come, and overlong
// forms, surrogates and 5/6-byte forms pass.  A stray continuation byte or a
// sequence cut off by the end becomes "?" when allowDamaged is set (a cut-off
// sequence also ends the text), otherwise std::runtime_error("Can't decode")
// is thrown.  Never reads past the input.
[[nodiscard]] std::wstring decode(const std::string& utf8, bool allowDamaged);

// Encodes every code point, with up to six bytes for values above 0x3FFFFFF.
[[nodiscard]] std::string encode(const std::wstring& text);
