#pragma once

#include <map>

#include "Lights/LightKind.h"
#include "engine/GL.h"

namespace zl::Lights {

// The light programs by kind, taken from the GLP program cache and kept for
// the process; remembers which kind's program is current.
class ShaderCache {
public:
    static ShaderCache instance;

    // Links the packaged light programs (attribute "a_position" at 0) when
    // they are not linked yet.
    void init();
    // Makes the kind's program current unless it is the current kind.
    void useShader(LightKind kind);
    // Asked of GL every time; -1 for a kind without a program.
    [[nodiscard]] GLint getUniformLocation(LightKind kind, const char* name);
    // Forgets the current kind, so the next useShader installs its program again.
    void resetCurrentProgram() { current_ = 0; }
    // The kind whose program is current, 0 for none.
    [[nodiscard]] int getCurrentProgram() const { return current_; }
    // The GL program of a kind, 0 when its file could not be built.
    [[nodiscard]] GLuint getProgram(LightKind kind) const;
    [[nodiscard]] bool isInitialised() const { return initialised_; }

private:
    std::map<LightKind, GLuint> programs_;
    int current_ = 0;
    bool initialised_ = false;
};

} // namespace zl::Lights
