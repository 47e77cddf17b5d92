// The lenient UTF-8 decoder and the text helpers that read UTF-8, over
// arbitrary bytes.
#include "text/Diacritics.h"
#include "text/Fribidixx.h"
#include "text/String.h"
#include "text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::wstring lenient = decode(bytes, true);
    if (lenient.size() > bytes.size()) std::abort();
    // Whatever was decoded encodes to a form that decodes to the same code points.
    if (decode(encode(lenient), false) != lenient) std::abort();
    if (zl::string::decode(bytes) != lenient) std::abort();

    try {
        if (decode(bytes, false) != lenient) std::abort();
    } catch (const std::runtime_error&) {
        if (lenient.find(L'?') == std::wstring::npos) std::abort();
    }

    try {
        (void)diacritics::normalize(bytes);
        (void)diacritics::upper(bytes);
    } catch (const std::runtime_error&) {
    }
    (void)diacritics::normalize(lenient);
    (void)zl::string(lenient).upper().strip(" -");
    (void)fribidixx::shape(bytes);
    return 0;
}
