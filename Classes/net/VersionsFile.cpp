/*
 * Extracts two build numbers from a small text file. parse() walks the lines and scanInt() reads
 * the integer after a label; a line that does not match is passed over without an error.
 */
#include "net/VersionsFile.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/FileUtils.h"

namespace zl {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any base used here, so both the first-digit test and the digit loop reject the
    // character.
    return 99;
}

} // namespace

bool VersionsFile::scanInt(std::string_view line, std::string_view literal, int& value) {
    if (line.substr(0, literal.size()) != literal) return false;
    std::size_t i = literal.size();
    while (i < line.size() && isBlank(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    if (i >= line.size() || digitValue(line[i]) > 9) return false;

    int base = 10;
    if (line[i] == '0') {
        // The zero itself stays unread and counts as an octal digit: "0" gives 0, "010" gives 8,
        // and "09" gives 0 because 9 ends the loop. "0x" without a hexadecimal digit after it also
        // gives 0.
        base = 8;
        if (i + 2 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X') && digitValue(line[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    // Accumulated as a magnitude that stops growing past INT_MAX + 1, so no
    // input can overflow.
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(INT_MAX) + 1;
    std::uint64_t magnitude = 0;
    for (; i < line.size(); ++i) {
        const int digit = digitValue(line[i]);
        if (digit >= base) break;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Held at limit + 1, the magnitude still fits 64 bits after the next multiplication by at
        // most 16.
        if (magnitude > limit) magnitude = limit + 1;
    }
    // A magnitude equal to the limit, as in "-2147483648", takes INT_MIN directly, because the
    // positive value would not fit an int.
    if (negative)
        value = magnitude >= limit ? INT_MIN : -static_cast<int>(magnitude);
    else
        value = magnitude >= limit ? INT_MAX : static_cast<int>(magnitude);
    return true;
}

VersionsFile::Numbers VersionsFile::parse(std::string_view text) {
    Numbers numbers;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty()) {
            int value = 0;
            if (line[0] == 'b' && scanInt(line, "build:", value)) numbers.build = value;
            if (line[0] == 'z' && scanInt(line, "zlkit:", value)) numbers.zlkit = value;
        }
        // Skips one separator. In "build: 12\r\nzlkit: 7" the LF then yields an empty piece, which
        // is ignored.
        start = end + 1;
    }
    return numbers;
}

VersionsFile::Numbers VersionsFile::read() {
    return parse(engine::FileUtils::getInstance()->getStringFromFile("zlother/versions.txt"));
}

} // namespace zl
