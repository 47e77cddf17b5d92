#pragma once

#include "engine/GL.h"

#include <cstdint>

namespace engine {

// The engine's record of what GL holds for six groups of state.  Every engine
// draw changes these only through here, so a caller that touches GL directly
// (the animation player) can read the record before its own drawing and copy
// what it left behind into the record afterwards with the cache-only setters,
// which issue no GL call.  The engine itself always draws with VAO 0.
class GLStateCache {
public:
    static constexpr int kMaxTextureUnits = 16;
    static constexpr int kMaxVertexAttribs = 16;

    // Bits of the enabled vertex attributes.
    enum VertexAttribFlag : uint32_t {
        kPosition = 1u << 0,
        kColor = 1u << 1,
        kTexCoord = 1u << 2,
        kPosColorTex = kPosition | kColor | kTexCoord,
    };

    // Sets GL to its start-up values and records them (a fresh context).
    static void reset();
    // Forgets what GL holds: the next call of each group talks to GL.
    static void invalidate();

    // Vertex array object (GL_OES_vertex_array_object).  The enabled
    // attributes are state of the bound VAO, so a change forgets the mask.
    static void bindVAO(GLuint vao);
    [[nodiscard]] static GLuint boundVAO();
    static void setCachedVAO(GLuint vao);

    static void useProgram(GLuint program);
    [[nodiscard]] static GLuint currentProgram();
    static void setCachedProgram(GLuint program);

    // Enables exactly the attributes whose bits are set (bits 0-15).
    static void enableVertexAttribs(uint32_t mask);
    [[nodiscard]] static uint32_t enabledVertexAttribs();
    static void setCachedVertexAttribs(uint32_t mask);

    // Binds a 2D texture on unit n (0-15), leaving unit n active.
    static void bindTexture2DN(int unit, GLuint texture);
    static void bindTexture2D(GLuint texture) { bindTexture2DN(0, texture); }
    [[nodiscard]] static GLuint boundTexture2D(int unit);
    static void setCachedTexture2D(int unit, GLuint texture);
    // Forgets a deleted texture wherever it was bound (GL unbinds it too).
    static void deleteTexture(GLuint texture);
    static void deleteProgram(GLuint program);

    // The active unit as GL reports it: GL_TEXTURE0 + n.
    static void activeTexture(GLenum unit);
    [[nodiscard]] static GLenum activeTextureUnit();
    static void setCachedActiveTexture(GLenum unit);

    // (GL_ONE, GL_ZERO) means blending off.
    static void blendFunc(GLenum src, GLenum dst);
    [[nodiscard]] static GLenum blendSrc();
    [[nodiscard]] static GLenum blendDst();
    static void setCachedBlendFunc(GLenum src, GLenum dst);
};

} // namespace engine
