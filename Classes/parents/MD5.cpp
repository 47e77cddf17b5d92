/*
 * Hashes a text in one OpenSSL call and renders the sixteen digest bytes as hexadecimal text.
 */
#include "parents/MD5.h"

#include <openssl/evp.h>

MD5::MD5(std::string_view text) {
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest_, &length, EVP_md5(), nullptr) != 1 || length != sizeof digest_) {
        for (unsigned char& byte : digest_) byte = 0;
    }
}

std::string MD5::hexdigest() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof digest_);
    for (const unsigned char byte : digest_) {
        // The high half goes first: byte 0x3f appends "3", then "f".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}
