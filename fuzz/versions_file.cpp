// Arbitrary text as "zlother/versions.txt": the same text always reads to the
// same numbers, and every integer the C scanner would take reads as it does
// (clamped where it would overflow).
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/VersionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto first = zl::VersionsFile::parse(text);
    const auto again = zl::VersionsFile::parse(text);
    if (first.build != again.build || first.zlkit != again.zlkit) std::abort();

    // One line against strtol's reading, which %i follows for values in range.
    const std::string line = "build: " + text.substr(0, text.find_first_of("\r\n\0", 0, 3));
    int value = -7;
    const bool found = zl::VersionsFile::scanInt(line, "build:", value);
    const char* digits = line.c_str() + 6;
    char* end = nullptr;
    errno = 0;
    const long long expected = std::strtoll(digits, &end, 0);
    if (found && end != digits && errno != ERANGE && expected >= INT_MIN && expected <= INT_MAX && value != expected) std::abort();
    if (!found && value != -7) std::abort();
    return 0;
}
