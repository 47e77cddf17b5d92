#pragma once

#include <string>
#include <string_view>

// The MD5 digest (RFC 1321) of a text, used only as a content fingerprint.
class MD5 {
public:
    explicit MD5(std::string_view text);
    // 32 lower-case hexadecimal digits.
    [[nodiscard]] std::string hexdigest() const;

private:
    unsigned char digest_[16] = {};
};
