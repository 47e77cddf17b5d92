#include "text/Fribidixx.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace fribidixx {

std::string shape(const std::string& utf8) {
    // FriBidi indexes with int, and the way back needs four bytes a code point.
    if (utf8.empty() || utf8.size() > static_cast<size_t>(INT_MAX / 4 - 1)) return {};

    // FriBidi trusts lead bytes and reads up to three bytes past a sequence
    // cut off by the end, so it gets a NUL-padded copy.
    std::vector<char> padded(utf8.size() + 3, '\0');
    std::copy(utf8.begin(), utf8.end(), padded.begin());
    std::vector<FriBidiChar> text(utf8.size());
    const FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, padded.data(), static_cast<FriBidiStrIndex>(utf8.size()), text.data());
    if (length <= 0) return {};

    std::vector<FriBidiCharType> types(length);
    fribidi_get_bidi_types(text.data(), length, types.data());

    std::vector<FriBidiLevel> levels(length);
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    // The bracket-pair-free call: paragraphs resolve as the library's older
    // series did.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const FriBidiLevel maxLevel = fribidi_get_par_embedding_levels(types.data(), length, &direction, levels.data());
#pragma GCC diagnostic pop
    if (maxLevel == 0) return {};

    std::vector<FriBidiArabicProp> joining(length);
    fribidi_get_joining_types(text.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), length, joining.data(), text.data());

    // Ligatures leave U+FEFF fillers behind.
    const auto kept = std::remove(text.begin(), text.begin() + length, FriBidiChar{0xFEFF});
    const auto keptLength = static_cast<FriBidiStrIndex>(kept - text.begin());

    // The conversion writes a terminating NUL after the bytes it reports.
    std::vector<char> out(static_cast<size_t>(keptLength) * 4 + 1);
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text.data(), keptLength, out.data());
    return std::string(out.data(), static_cast<size_t>(std::max<FriBidiStrIndex>(bytes, 0)));
}

} // namespace fribidixx
