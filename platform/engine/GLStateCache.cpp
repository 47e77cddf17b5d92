/*
 * Keeps a static record of GL state and drops requests that match it, so repeated binds cost no GL
 * call. Binding calls compare, update the record and then call GL; the setCached functions write
 * the record alone, and getters answer from it without asking GL. The record describes one context
 * at a time: reset brings GL and record to the same start-up values, while invalidate marks the
 * record unknown so that later requests get through.
 */
#include "engine/GLStateCache.h"

namespace engine {
namespace {

// "Unknown" is a value GL never hands out, so the next request always reaches GL.
constexpr GLuint kUnknown = 0xFFFFFFFFu;
constexpr GLenum kUnknownEnum = 0xFFFFFFFFu;

// The defaults match a fresh GL context, so a new State is true only once GL has been put there
// too, as reset does. The VAO and the attribute mask have their own known flags; the other fields
// use the sentinels above.
struct State {
    GLuint vao = 0;
    bool vaoKnown = true;
    GLuint program = 0;
    uint32_t attribs = 0;
    bool attribsKnown = true;
    GLuint textures[GLStateCache::kMaxTextureUnits] = {};
    GLenum activeUnit = GL_TEXTURE0;
    GLenum blendSrc = GL_ONE;
    GLenum blendDst = GL_ZERO;
};

// GL state belongs to the thread that owns the context: the main thread.
State& state() {
    static State s;
    return s;
}

// Indices past GL_MAX_VERTEX_ATTRIBS are invalid to enable or disable.
int maxVertexAttribs() {
    // Asked once and then kept, so the first call needs a current context. The answer is capped at
    // the width of the mask: 32 gives 16, while 8 stays 8.
    static int max = [] {
        GLint n = 0;
        glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &n);
        return n > GLStateCache::kMaxVertexAttribs ? GLStateCache::kMaxVertexAttribs : static_cast<int>(n);
    }();
    return max;
}

bool validUnit(int unit) { return unit >= 0 && unit < GLStateCache::kMaxTextureUnits; }

} // namespace

void GLStateCache::reset() {
    State& s = state();
    s = State{};
    // VAO 0 has to be bound before the attributes are disabled, because disabling changes
    // whichever VAO is bound.
    if (gl::hasVertexArrayObjects()) gl::bindVertexArrayOES(0);
    glUseProgram(0);
    for (int i = 0; i < maxVertexAttribs(); ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
    GLint maxUnits = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &maxUnits);
    for (GLint i = 0; i < maxUnits && i < kMaxTextureUnits; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
}

void GLStateCache::invalidate() {
    State& s = state();
    s.vaoKnown = false;
    s.program = kUnknown;
    s.attribsKnown = false;
    for (GLuint& t : s.textures) t = kUnknown;
    s.activeUnit = kUnknownEnum;
    s.blendSrc = kUnknownEnum;
    s.blendDst = kUnknownEnum;
}

void GLStateCache::bindVAO(GLuint vao) {
    State& s = state();
    if (s.vaoKnown && s.vao == vao) return;
    s.vao = vao;
    s.vaoKnown = true;
    // Enabled attributes belong to the bound VAO.
    s.attribsKnown = false;
    gl::bindVertexArrayOES(vao);
}

// An unknown binding reads as 0, so a result of 0 does not prove that GL has VAO 0 bound.
GLuint GLStateCache::boundVAO() { return state().vaoKnown ? state().vao : 0; }

void GLStateCache::setCachedVAO(GLuint vao) {
    state().vao = vao;
    state().vaoKnown = true;
}

void GLStateCache::useProgram(GLuint program) {
    State& s = state();
    if (s.program == program) return;
    s.program = program;
    glUseProgram(program);
}

GLuint GLStateCache::currentProgram() { return state().program == kUnknown ? 0 : state().program; }

void GLStateCache::setCachedProgram(GLuint program) { state().program = program; }

// Walks the attribute indices and calls GL just for bits that differ; with an unknown mask it sets
// each supported index explicitly. If the known mask is 1, a request for 7 enables attributes 1
// and 2 and leaves 0 alone.
void GLStateCache::enableVertexAttribs(uint32_t mask) {
    State& s = state();
    mask &= 0xFFFFu;
    for (int i = 0; i < kMaxVertexAttribs; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (mask & bit) != 0;
        const bool have = (s.attribs & bit) != 0;
        if (s.attribsKnown && want == have) continue;
        if (i >= maxVertexAttribs()) break;
        if (want) {
            glEnableVertexAttribArray(static_cast<GLuint>(i));
        } else {
            glDisableVertexAttribArray(static_cast<GLuint>(i));
        }
    }
    s.attribs = mask;
    s.attribsKnown = true;
}

uint32_t GLStateCache::enabledVertexAttribs() { return state().attribsKnown ? state().attribs : 0; }

void GLStateCache::setCachedVertexAttribs(uint32_t mask) {
    state().attribs = mask & 0xFFFFu;
    state().attribsKnown = true;
}

void GLStateCache::bindTexture2DN(int unit, GLuint texture) {
    if (!validUnit(unit)) return;
    State& s = state();
    if (s.textures[unit] == texture) return;
    // glBindTexture acts on the active unit, so the unit is switched first.
    activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    s.textures[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

GLuint GLStateCache::boundTexture2D(int unit) {
    if (!validUnit(unit)) return 0;
    const GLuint t = state().textures[unit];
    return t == kUnknown ? 0 : t;
}

void GLStateCache::setCachedTexture2D(int unit, GLuint texture) {
    if (validUnit(unit)) state().textures[unit] = texture;
}

void GLStateCache::deleteTexture(GLuint texture) {
    if (texture == 0) return;
    // GL may hand the same name out again. If a unit still recorded it, binding the new texture
    // there would be skipped as already done.
    for (GLuint& t : state().textures) {
        if (t == texture) t = 0;
    }
    glDeleteTextures(1, &texture);
}

void GLStateCache::deleteProgram(GLuint program) {
    if (program == 0) return;
    // A program in use stays current in GL until another is installed.
    glDeleteProgram(program);
}

void GLStateCache::activeTexture(GLenum unit) {
    State& s = state();
    if (s.activeUnit == unit) return;
    s.activeUnit = unit;
    glActiveTexture(unit);
}

GLenum GLStateCache::activeTextureUnit() {
    return state().activeUnit == kUnknownEnum ? GLenum(GL_TEXTURE0) : state().activeUnit;
}

void GLStateCache::setCachedActiveTexture(GLenum unit) { state().activeUnit = unit; }

// The pair alone says whether blending is on; the record has no separate flag. Turning it off
// leaves GL's own factors unchanged, and the next different pair sends both factors again.
void GLStateCache::blendFunc(GLenum src, GLenum dst) {
    State& s = state();
    if (s.blendSrc == src && s.blendDst == dst) return;
    s.blendSrc = src;
    s.blendDst = dst;
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
    }
}

GLenum GLStateCache::blendSrc() { return state().blendSrc == kUnknownEnum ? GLenum(GL_ONE) : state().blendSrc; }
GLenum GLStateCache::blendDst() { return state().blendDst == kUnknownEnum ? GLenum(GL_ZERO) : state().blendDst; }

void GLStateCache::setCachedBlendFunc(GLenum src, GLenum dst) {
    state().blendSrc = src;
    state().blendDst = dst;
}

} // namespace engine
