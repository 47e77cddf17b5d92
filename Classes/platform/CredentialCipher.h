#pragma once

#include <string>

namespace zl {

// The parent's sign-in credentials are stored only in this form: AES-256-GCM
// with a fresh random nonce per value, written as base64 of
// nonce | ciphertext | tag, under a random key of this install kept in its
// own owner-only file in the writable directory (created on first use).
// Restoring gives back exactly what was stored; a damaged or foreign value,
// or a value whose key file is gone, restores as "" (signed out) with one
// log line.  The empty text is stored and restored as "".

// The stored form of `text`; "" when no key could be made (logged).
[[nodiscard]] std::string url_set_mask(const std::string& text);
// The text of a stored form.
[[nodiscard]] std::string getUNewMom(const std::string& stored);

// The two steps underneath: sealing under the install key and opening.
[[nodiscard]] std::string setUNewDad(const std::string& text);
[[nodiscard]] std::string url_get_mask(const std::string& stored);

// The install key's file, in the engine's writable directory.
inline constexpr const char* kCredentialKeyFile = "credential.key";

} // namespace zl
