// Arbitrary text as the intro's "zlother/versions.txt": the same text always
// reads to the same build, and a text without a line starting with "b"
// (after trimming) reads as 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parents/IntroDialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int build = zl::IntroDialog::buildFromVersions(text);
    if (build != zl::IntroDialog::buildFromVersions(text)) std::abort();
    if (text.find('b') == std::string::npos && build != 0) std::abort();
    return 0;
}
