#pragma once

#include <string_view>

namespace zl {

// The packaged "zlother/versions.txt": the app's and the framework's build
// numbers, which the updater sends with every manifest request and the
// new-version notice starts from.
class VersionsFile {
public:
    struct Numbers {
        int build = 0;  // "build: N"
        int zlkit = 0;  // "zlkit: N"
    };

    // Through the engine's file lookup, so a downloaded copy wins over the
    // packaged one; a missing file gives (0, 0).  Safe from any thread.
    [[nodiscard]] static Numbers read();
    // Lines split at every CR and LF (empty pieces skipped); a line starting
    // with "b" gives the build, one starting with "z" the framework build;
    // a later line wins and a value not found stays 0.
    [[nodiscard]] static Numbers parse(std::string_view text);

    // Reads `line` as sscanf(line, "<literal> %i") would: the literal at the
    // start, blanks, then an integer in decimal, "0x" hexadecimal or
    // leading-zero octal with an optional sign.  A value beyond int is
    // clamped to INT_MIN or INT_MAX.  False (value untouched) when nothing
    // matches.
    [[nodiscard]] static bool scanInt(std::string_view line, std::string_view literal, int& value);
};

} // namespace zl
