#pragma once

namespace zl {

// The framework's process-wide state: static members only, never created.
class Shared {
public:
    Shared() = delete;

    // Audio back-end in use: 0 the engine's simple audio engine, 3 FMOD.
    static int audioType;
};

} // namespace zl
