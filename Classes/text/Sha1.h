#pragma once

namespace sha1 {

// Which block function hashes: `Best` takes the CPU's SHA instructions when
// it has them; `Portable` forces the plain code (tests compare the two).
enum class Kernel { Best, Portable };

// Writes the 20-byte SHA-1 digest of `bytelength` bytes at `src`; a negative
// count hashes nothing.  Uses no heap memory.
void calc(const void* src, int bytelength, unsigned char* hash, Kernel kernel = Kernel::Best);

// True when `Kernel::Best` runs on the CPU's SHA instructions here.
bool acceleratedAvailable();

// Writes 40 lower-case hex digits and a NUL into `hexstring` (41 bytes).
void toHexString(const unsigned char* hash, char* hexstring);

} // namespace sha1
