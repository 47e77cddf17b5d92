#pragma once

namespace sha1 {

// Writes the 20-byte SHA-1 digest of `bytelength` bytes at `src`; a negative
// count hashes nothing.  Uses no heap memory.
void calc(const void* src, int bytelength, unsigned char* hash);

// Writes 40 lower-case hex digits and a NUL into `hexstring` (41 bytes).
void toHexString(const unsigned char* hash, char* hexstring);

} // namespace sha1
