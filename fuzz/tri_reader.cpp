// The ".tri" shape reader over arbitrary bytes.
#include "ui/TriSprite.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TriSprite::Mesh mesh;
    if (TriSprite::parse(data, size, 1.f, mesh)) {
        // What the loader hands to GL must agree with itself.
        if (mesh.positions.size() != mesh.styles.size()) __builtin_trap();
    }
    return 0;
}
