#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/GL.h"

namespace QMA {

// The player's lazy record of the GL state it touches.  Each entry keeps the
// value GL holds as far as the player changed it and the prior value, the one
// GL had before the player touched it, so redundant calls are skipped and the
// prior state can be put back.  Entries not learnt yet are read from GL on
// first use.  Valid only between the seeding before a frame and the restore
// after it; main thread only.
class GLState {
public:
    // Groups, in the order of the flags of returnState.
    enum Group : unsigned {
        GROUP_FBO = 1u << 0,
        GROUP_VAO = 1u << 1,
        GROUP_RENDERBUFFER = 1u << 2,
        GROUP_VBO = 1u << 3,
        GROUP_PROGRAM = 1u << 4,
        GROUP_ATTRIBS = 1u << 5,
        GROUP_MASKS = 1u << 6,
        GROUP_TEXTURES = 1u << 7,
        GROUP_ACTIVE_TEXTURE = 1u << 8,
        GROUP_BLEND = 1u << 9,
        GROUP_VIEWPORT = 1u << 10,
        GROUP_DEPTH_TEST = 1u << 11,
        GROUP_DEPTH_FUNC = 1u << 12,
        GROUP_STENCIL_TEST = 1u << 13,
        GROUP_STENCIL_FUNC = 1u << 14,
        GROUP_STENCIL_OPERATION = 1u << 15,
        GROUP_ALL = 0xFFFFu,
    };
    // Write-mask bits.
    enum Attachment : int { ATTACH_COLOR = 1, ATTACH_STENCIL = 2, ATTACH_DEPTH = 4 };
    static constexpr int kTextureUnits = 16;

    // One value per group; -1 (or an empty array) means not learnt.
    struct Values {
        GLint fbo = -1;
        GLint vao = -1;
        GLint renderbuffer = -1;
        GLint vbo = -1;
        GLint program = -1;
        GLint attribs = -1;
        GLint masks = -1;
        std::optional<std::array<GLint, kTextureUnits>> textures;  // -1 per unit: nothing known
        GLint activeTexture = -1;
        std::optional<std::array<GLint, 2>> blend;
        std::optional<std::array<GLint, 4>> viewport;
        GLint depthTest = -1;
        GLint depthFunc = -1;
        GLint stencilTest = -1;
        std::optional<std::array<GLint, 3>> stencilFunc;       // function, reference, value mask
        std::optional<std::array<GLint, 3>> stencilOperation;  // fail, depth-fail, pass
    };

    GLState() { forgot(); }

    // A name of 0 binds the prior binding instead (and makes it current).
    void bindFBO(GLint name);
    void bindVAO(GLint name);
    void bindVBO(GLint name);
    void bindRenderBuffer(GLint name);
    void useProgram(GLint program);
    void activeTexture(GLenum unit);
    // Always makes `unit` active.  -1 marks the unit as holding nothing known
    // without a GL call, so the next bind there reaches GL.
    void bindTexture(GLint name, int unit);
    void enableVertexAttribs(std::uint32_t mask);
    void setAttachment(int masks);
    // (GL_ONE, GL_ZERO) stands for blending off.
    void blendFunc(GLenum src, GLenum dst);
    void setViewport(GLint x, GLint y, GLint width, GLint height);
    void enableDepthTest(bool on);
    void depthFunc(GLenum function);
    void enableStencilTest(bool on);
    void setStencilFunc(GLenum function, GLint reference, GLuint mask);
    void setStencilOperation(GLenum fail, GLenum depthFail, GLenum pass);

    // A deleted texture leaves every unit that held it holding 0, as GL does.
    void deleteTexture(GLint name);

    // Every entry not learnt (current and prior); the current blend pair
    // becomes (GL_ONE, GL_ZERO).
    void forgot();
    // Current and prior of every entry become the given values.
    void setState(const Values& values);
    // The current values.
    [[nodiscard]] Values getState() const;
    // Puts the prior value back into GL for every flagged group whose prior is
    // learnt and differs from the current one.  The cached values stay.
    void returnState(unsigned groups);

private:
    template <std::size_t N>
    struct Entry {
        std::array<GLint, N> cur{};
        std::array<GLint, N> prior{};
        bool curKnown = false;
        bool priorKnown = false;
        void forget() { curKnown = priorKnown = false; }
        void seed(const std::array<GLint, N>& v) {
            cur = prior = v;
            curKnown = priorKnown = true;
        }
        // True when GL must be told: the value is not the current one.
        bool change(const std::array<GLint, N>& v) {
            if (curKnown && cur == v) return false;
            cur = v;
            curKnown = true;
            return true;
        }
        [[nodiscard]] bool differs() const { return priorKnown && (!curKnown || cur != prior); }
    };
    using Scalar = Entry<1>;

    template <std::size_t N, typename Query>
    static void learn(Entry<N>& e, Query query) {
        if (e.priorKnown) return;
        e.prior = query();
        e.priorKnown = true;
        e.cur = e.prior;
        e.curKnown = true;
    }
    static void seedScalar(Scalar& e, GLint v) {
        if (v == -1)
            e.forget();
        else
            e.seed({v});
    }
    template <std::size_t N>
    static void seedArray(Entry<N>& e, const std::optional<std::array<GLint, N>>& v) {
        if (v)
            e.seed(*v);
        else
            e.forget();
    }
    void bindBuffer(Scalar& e, GLenum query, GLint name, void (*bind)(GLint));

    Scalar fbo_, vao_, renderbuffer_, vbo_, program_, attribs_, masks_;
    std::array<Scalar, kTextureUnits> textures_;
    Scalar activeTexture_;
    Entry<2> blend_;
    Entry<4> viewport_;
    Scalar depthTest_, depthFunc_, stencilTest_;
    Entry<3> stencilFunc_, stencilOperation_;
};

namespace GL {
extern GLState state;
inline GLState& get() { return state; }
} // namespace GL

} // namespace QMA
