/*
 * Converts between UTF-8 bytes and wide strings with bit shifts and no lookup tables. Both
 * directions use the same layout: the lead byte tells how many bytes follow and holds the top
 * bits, and each following byte carries six more. The functions share no state.
 */
#include "text/Utf8.h"

#include <cstdint>
#include <stdexcept>

namespace {

[[noreturn]] void damaged() { throw std::runtime_error("Can't decode"); }

} // namespace

std::wstring decode(const std::string& utf8, bool allowDamaged) {
    std::wstring out;
    // Each output element uses up at least one byte, so this is always enough room.
    out.reserve(utf8.size());
    const size_t size = utf8.size();
    size_t i = 0;
    while (i < size) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
        // ASCII.
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            continue;
        }
        if (lead < 0xC0) {
            if (!allowDamaged) damaged();
            out.push_back(L'?');
            continue;
        }
        size_t following;
        uint32_t codePoint;
        if (lead < 0xE0) {
            following = 1;
            codePoint = lead & 0x1F;
        } else if (lead < 0xF0) {
            following = 2;
            codePoint = lead & 0x0F;
        } else if (lead < 0xF8) {
            following = 3;
            codePoint = lead & 0x07;
        } else if (lead < 0xFC) {
            following = 4;
            codePoint = lead & 0x03;
        } else {
            following = 5;
            codePoint = lead & 0x01;
        }
        // `i` never exceeds size, so the subtraction cannot wrap. This test keeps the loop below
        // inside the input.
        if (size - i < following) {
            if (!allowDamaged) damaged();
            out.push_back(L'?');
            break;
        }
        // For E2 82 AC the lead leaves 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which
        // is 0x20AC.
        for (size_t k = 0; k < following; ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
        out.push_back(static_cast<wchar_t>(codePoint));
    }
    return out;
}

std::string encode(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t ch : text) {
        const auto c = static_cast<uint32_t>(ch);
        int following;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        } else if (c < 0x800) {
            following = 1;
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        } else if (c <= 0xFFFF) {
            following = 2;
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        } else if (c <= 0x1FFFFF) {
            following = 3;
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        } else if (c <= 0x3FFFFFF) {
            following = 4;
            out.push_back(static_cast<char>(0xF8 | (c >> 24)));
        } else {
            following = 5;
            // The mask drops bit 31, so the lead byte stays FC or FD.
            out.push_back(static_cast<char>(0xFC | ((c >> 30) & 0x01)));
        }
        // Highest group first: for 0x20AC, k = 1 gives 82 and k = 0 gives AC.
        for (int k = following - 1; k >= 0; --k)
            out.push_back(static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F)));
    }
    return out;
}
