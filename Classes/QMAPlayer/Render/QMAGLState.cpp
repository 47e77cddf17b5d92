/*
 * Caches the GL state that the player sets, so that redundant driver calls are skipped and earlier
 * values can be put back. A setter first hands learn a driver query, then compares the request
 * with the cached current value and calls GL only on a difference. Entries hold a current value
 * beside a prior one, and returnState writes the prior values of the chosen groups back to GL.
 * getState exports the current values as a snapshot that setState can load. GL calls made around
 * these methods are not noticed, so forgot or setState should follow them.
 */
#include "QMAPlayer/Render/QMAGLState.h"

namespace QMA {

// GL state belongs to a context, so the cached values hold only for the context they were taken
// from.
GLState GL::state;

namespace {

GLint getInt(GLenum what) {
    // Room for one value only, so multi-valued queries such as the viewport need their own array.
    // It stays 0 if GL rejects the enum.
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

// Attributes past the driver's count are invalid to touch.
int maxAttribs() {
    GLint n = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &n);
    // Matches the 16-bit masks of enableVertexAttribs: a driver reporting 32 gives 16, one
    // reporting 8 gives 8.
    return n > 16 ? 16 : n;
}

void setAttrib(int index, bool on) {
    // Asked for once, on the first call, so a context must be current by then. Higher indices are
    // ignored, which lets callers loop over all 16 bits.
    static const int max = maxAttribs();
    if (index >= max) return;
    if (on)
        glEnableVertexAttribArray(static_cast<GLuint>(index));
    else
        glDisableVertexAttribArray(static_cast<GLuint>(index));
}

void enableCap(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void applyBlend(GLint src, GLint dst) {
    // GL_ONE, GL_ZERO writes the source unchanged, just as without blending, so this pair stands
    // for blending being off.
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst));
    }
}

void bindFramebuffer(GLint n) { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(n)); }
void bindVertexArray(GLint n) {
    if (engine::gl::hasVertexArrayObjects()) engine::gl::bindVertexArrayOES(static_cast<GLuint>(n));
}
void bindRenderbuffer(GLint n) { glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(n)); }
void bindArrayBuffer(GLint n) { glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(n)); }

} // namespace

// Name 0 means the object recorded as prior, not GL's object 0: with a prior of 5, bindFBO(0)
// binds 5. This matters most for framebuffers, as the screen's need not be 0 on every platform.
void GLState::bindBuffer(Scalar& e, GLenum query, GLint name, void (*bind)(GLint)) {
    // A query of 0 marks a binding point the driver lacks; its value is taken as 0 without asking
    // GL.
    learn(e, [&] { return std::array<GLint, 1>{query == 0 ? 0 : getInt(query)}; });
    if (name == 0) name = e.prior[0];
    if (e.change({name})) bind(name);
}

void GLState::bindFBO(GLint name) { bindBuffer(fbo_, GL_FRAMEBUFFER_BINDING, name, bindFramebuffer); }
void GLState::bindVAO(GLint name) {
    // Without the extension the binding enum is invalid, hence the 0.
    bindBuffer(vao_, engine::gl::hasVertexArrayObjects() ? GL_VERTEX_ARRAY_BINDING_OES : 0, name, bindVertexArray);
}
void GLState::bindRenderBuffer(GLint name) {
    bindBuffer(renderbuffer_, GL_RENDERBUFFER_BINDING, name, bindRenderbuffer);
}
void GLState::bindVBO(GLint name) { bindBuffer(vbo_, GL_ARRAY_BUFFER_BINDING, name, bindArrayBuffer); }

// Unlike the bind methods, this takes 0 literally and leaves no program in use.
void GLState::useProgram(GLint program) {
    learn(program_, [] { return std::array<GLint, 1>{getInt(GL_CURRENT_PROGRAM)}; });
    if (program_.change({program})) glUseProgram(static_cast<GLuint>(program));
}

void GLState::activeTexture(GLenum unit) {
    learn(activeTexture_, [] { return std::array<GLint, 1>{getInt(GL_ACTIVE_TEXTURE)}; });
    if (activeTexture_.change({static_cast<GLint>(unit)})) glActiveTexture(unit);
}

void GLState::bindTexture(GLint name, int unit) {
    if (unit < 0 || unit >= kTextureUnits) return;
    // Happens even when the texture is already bound, so texture calls that follow act on this
    // unit. It must also precede the query below, which reports the active unit's binding.
    activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    Scalar& e = textures_[static_cast<std::size_t>(unit)];
    learn(e, [] { return std::array<GLint, 1>{getInt(GL_TEXTURE_BINDING_2D)}; });
    if (e.curKnown && e.cur[0] == name) return;
    e.cur[0] = name;
    // A name of -1 binds nothing and only marks the unit's cached texture as unknown.
    e.curKnown = name != -1;
    if (name != -1) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
}

void GLState::enableVertexAttribs(std::uint32_t mask) {
    // Packs the enabled arrays into one int, bit i for attribute i: attributes 0 and 2 give 5.
    learn(attribs_, [] {
        GLint bits = 0;
        for (int i = 0; i < maxAttribs(); ++i) {
            GLint on = 0;
            glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
            if (on) bits |= 1 << i;
        }
        return std::array<GLint, 1>{bits};
    });
    mask &= 0xFFFFu;
    const auto have = static_cast<std::uint32_t>(attribs_.cur[0]);
    if (have == mask) return;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t bit = 1u << i;
        // Only differing bits reach GL: going from 3 to 5 turns attribute 1 off and 2 on, and
        // leaves 0 alone.
        if ((have & bit) != (mask & bit)) setAttrib(i, (mask & bit) != 0);
    }
    attribs_.cur[0] = static_cast<GLint>(mask);
}

void GLState::setAttachment(int masks) {
    learn(masks_, [] {
        GLboolean colour[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, colour);
        // One bit stands for all four channels, so a partly writable colour mask is recorded as
        // off.
        GLint bits = (colour[0] && colour[1] && colour[2] && colour[3]) ? ATTACH_COLOR : 0;
        // Only the low 8 bits count, because GL's initial mask has all its bits set and would not
        // equal 0xFF.
        if ((getInt(GL_STENCIL_WRITEMASK) & 0xFF) == 0xFF) bits |= ATTACH_STENCIL;
        GLboolean depth = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
        if (depth) bits |= ATTACH_DEPTH;
        return std::array<GLint, 1>{bits};
    });
    const int have = masks_.cur[0];
    if (have == masks) return;
    // XOR leaves the bits to switch: from ATTACH_COLOR to ATTACH_STENCIL, colour writes go off,
    // stencil writes go on and depth is not touched.
    const int changed = have ^ masks;
    if (changed & ATTACH_COLOR) {
        const GLboolean on = (masks & ATTACH_COLOR) ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
    }
    if (changed & ATTACH_STENCIL) glStencilMask((masks & ATTACH_STENCIL) ? 0xFF : 0);
    if (changed & ATTACH_DEPTH) glDepthMask((masks & ATTACH_DEPTH) ? GL_TRUE : GL_FALSE);
    masks_.cur[0] = masks;
}

void GLState::blendFunc(GLenum src, GLenum dst) {
    learn(blend_, [] {
        // Disabled blending is recorded as the off pair, whatever factors GL still holds.
        if (!glIsEnabled(GL_BLEND)) return std::array<GLint, 2>{GL_ONE, GL_ZERO};
        return std::array<GLint, 2>{getInt(GL_BLEND_SRC_ALPHA), getInt(GL_BLEND_DST_ALPHA)};
    });
    // Copied before change updates the entry; the old pair tells below whether blending was off.
    const std::array<GLint, 2> have = blend_.cur;
    if (!blend_.change({static_cast<GLint>(src), static_cast<GLint>(dst)})) return;
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
        return;
    }
    // Enabling is needed only when leaving the off pair; between two blending pairs just the
    // factors change.
    if (have[0] == GL_ONE && have[1] == GL_ZERO) glEnable(GL_BLEND);
    glBlendFunc(src, dst);
}

void GLState::setViewport(GLint x, GLint y, GLint width, GLint height) {
    learn(viewport_, [] {
        std::array<GLint, 4> v{};
        glGetIntegerv(GL_VIEWPORT, v.data());
        return v;
    });
    // The four numbers form one entry, so a change in any of them sends the whole rectangle.
    if (viewport_.change({x, y, width, height})) glViewport(x, y, width, height);
}

void GLState::enableDepthTest(bool on) {
    // Stored as 1 or 0, so that switches fit the same integer entries as names and enums.
    learn(depthTest_, [] { return std::array<GLint, 1>{glIsEnabled(GL_DEPTH_TEST) ? 1 : 0}; });
    if (depthTest_.change({on ? 1 : 0})) enableCap(GL_DEPTH_TEST, on);
}

void GLState::depthFunc(GLenum function) {
    learn(depthFunc_, [] { return std::array<GLint, 1>{getInt(GL_DEPTH_FUNC)}; });
    if (depthFunc_.change({static_cast<GLint>(function)})) glDepthFunc(function);
}

void GLState::enableStencilTest(bool on) {
    learn(stencilTest_, [] { return std::array<GLint, 1>{glIsEnabled(GL_STENCIL_TEST) ? 1 : 0}; });
    if (stencilTest_.change({on ? 1 : 0})) enableCap(GL_STENCIL_TEST, on);
}

void GLState::setStencilFunc(GLenum function, GLint reference, GLuint mask) {
    learn(stencilFunc_, [] {
        return std::array<GLint, 3>{getInt(GL_STENCIL_FUNC), getInt(GL_STENCIL_REF), getInt(GL_STENCIL_VALUE_MASK)};
    });
    // One GL call sets all three values, so they are compared together. The mask is held as a
    // signed int, 0xFFFFFFFF as -1, and cast back on restore.
    if (stencilFunc_.change({static_cast<GLint>(function), reference, static_cast<GLint>(mask)}))
        glStencilFunc(function, reference, mask);
}

void GLState::setStencilOperation(GLenum fail, GLenum depthFail, GLenum pass) {
    learn(stencilOperation_, [] {
        return std::array<GLint, 3>{getInt(GL_STENCIL_FAIL), getInt(GL_STENCIL_PASS_DEPTH_FAIL),
                                    getInt(GL_STENCIL_PASS_DEPTH_PASS)};
    });
    if (stencilOperation_.change({static_cast<GLint>(fail), static_cast<GLint>(depthFail), static_cast<GLint>(pass)}))
        glStencilOp(fail, depthFail, pass);
}

// GL sets the current context's bindings of a deleted texture to 0 and may hand its name out
// again. If 7 stayed cached for unit 1, binding a new texture 7 there would be skipped.
void GLState::deleteTexture(GLint name) {
    for (Scalar& t : textures_)
        if (t.curKnown && t.cur[0] == name) t.cur[0] = 0;
}

void GLState::forgot() {
    // These entries share the one-value type and fit one loop; those with several values have
    // other types and are handled singly below.
    for (Scalar* e : {&fbo_, &vao_, &renderbuffer_, &vbo_, &program_, &attribs_, &masks_, &activeTexture_,
                      &depthTest_, &depthFunc_, &stencilTest_})
        e->forget();
    for (Scalar& t : textures_) t.forget();
    viewport_.forget();
    stencilFunc_.forget();
    stencilOperation_.forget();
    blend_.forget();
    // blendFunc compares the old pair to decide whether to enable blending, so the pair goes back
    // to the one that means off.
    blend_.cur = {GL_ONE, GL_ZERO};
}

void GLState::setState(const Values& v) {
    seedScalar(fbo_, v.fbo);
    seedScalar(vao_, v.vao);
    seedScalar(renderbuffer_, v.renderbuffer);
    seedScalar(vbo_, v.vbo);
    seedScalar(program_, v.program);
    seedScalar(attribs_, v.attribs);
    seedScalar(masks_, v.masks);
    for (int u = 0; u < kTextureUnits; ++u) {
        Scalar& t = textures_[static_cast<std::size_t>(u)];
        // A name of -1, or a snapshot without textures, makes the unit unknown. getState writes
        // the same -1, so its result can be passed back in.
        if (v.textures && (*v.textures)[static_cast<std::size_t>(u)] != -1)
            t.seed({(*v.textures)[static_cast<std::size_t>(u)]});
        else
            t.forget();
    }
    seedScalar(activeTexture_, v.activeTexture);
    seedArray(blend_, v.blend);
    seedArray(viewport_, v.viewport);
    seedScalar(depthTest_, v.depthTest);
    seedScalar(depthFunc_, v.depthFunc);
    seedScalar(stencilTest_, v.stencilTest);
    seedArray(stencilFunc_, v.stencilFunc);
    seedArray(stencilOperation_, v.stencilOperation);
}

GLState::Values GLState::getState() const {
    // Unknown values come out as -1, and arrays as an empty optional, so that a known 0, such as
    // no program, stays distinct.
    auto scalar = [](const Scalar& e) { return e.curKnown ? e.cur[0] : -1; };
    auto array = [](const auto& e) {
        return e.curKnown ? std::optional(e.cur) : std::nullopt;
    };
    Values v;
    v.fbo = scalar(fbo_);
    v.vao = scalar(vao_);
    v.renderbuffer = scalar(renderbuffer_);
    v.vbo = scalar(vbo_);
    v.program = scalar(program_);
    v.attribs = scalar(attribs_);
    v.masks = scalar(masks_);
    std::array<GLint, kTextureUnits> textures{};
    for (int u = 0; u < kTextureUnits; ++u) textures[static_cast<std::size_t>(u)] = scalar(textures_[static_cast<std::size_t>(u)]);
    v.textures = textures;
    v.activeTexture = scalar(activeTexture_);
    v.blend = array(blend_);
    v.viewport = array(viewport_);
    v.depthTest = scalar(depthTest_);
    v.depthFunc = scalar(depthFunc_);
    v.stencilTest = scalar(stencilTest_);
    v.stencilFunc = array(stencilFunc_);
    v.stencilOperation = array(stencilOperation_);
    return v;
}

// GL is called directly and neither the current nor the prior values are updated, so the cache
// still describes the state before the restore.
void GLState::returnState(unsigned groups) {
    if ((groups & GROUP_FBO) && fbo_.differs()) bindFramebuffer(fbo_.prior[0]);
    if ((groups & GROUP_VAO) && vao_.differs()) bindVertexArray(vao_.prior[0]);
    if ((groups & GROUP_RENDERBUFFER) && renderbuffer_.differs()) bindRenderbuffer(renderbuffer_.prior[0]);
    if ((groups & GROUP_VBO) && vbo_.differs()) bindArrayBuffer(vbo_.prior[0]);
    if ((groups & GROUP_PROGRAM) && program_.differs()) glUseProgram(static_cast<GLuint>(program_.prior[0]));
    // Rewrites all 16 from the prior mask: a prior of 5 leaves attributes 0 and 2 on and the
    // others off.
    if ((groups & GROUP_ATTRIBS) && attribs_.differs())
        for (int i = 0; i < 16; ++i) setAttrib(i, (attribs_.prior[0] >> i) & 1);
    if ((groups & GROUP_MASKS) && masks_.differs()) {
        const GLboolean on = (masks_.prior[0] & ATTACH_COLOR) ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
        // Stencil and depth writes are left off whatever they were: the
        // engine never draws with them on.
        glStencilMask(0);
        glDepthMask(GL_FALSE);
    }
    if (groups & GROUP_TEXTURES) {
        for (int u = 0; u < kTextureUnits; ++u) {
            const Scalar& t = textures_[static_cast<std::size_t>(u)];
            if (!t.differs()) continue;
            // A texture binds to the active unit, so the unit is switched first. activeTexture_
            // does not see this switch.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t.prior[0]));
        }
    }
    // After the textures, so their unit switches do not outlive the restore.
    if (groups & GROUP_ACTIVE_TEXTURE) {
        // After a texture restore the cached unit proves nothing: if current and prior are both
        // unit 1 but the loop rebound unit 0, unit 0 is active and has to be switched back.
        if (activeTexture_.priorKnown && ((groups & GROUP_TEXTURES) || activeTexture_.differs()))
            glActiveTexture(static_cast<GLenum>(activeTexture_.prior[0]));
    }
    // Goes through applyBlend because a prior off pair must disable blending instead of setting
    // factors.
    if ((groups & GROUP_BLEND) && blend_.differs()) applyBlend(blend_.prior[0], blend_.prior[1]);
    if ((groups & GROUP_VIEWPORT) && viewport_.differs())
        glViewport(viewport_.prior[0], viewport_.prior[1], viewport_.prior[2], viewport_.prior[3]);
    if ((groups & GROUP_DEPTH_TEST) && depthTest_.differs()) enableCap(GL_DEPTH_TEST, depthTest_.prior[0] != 0);
    if ((groups & GROUP_DEPTH_FUNC) && depthFunc_.differs()) glDepthFunc(static_cast<GLenum>(depthFunc_.prior[0]));
    if ((groups & GROUP_STENCIL_TEST) && stencilTest_.differs())
        enableCap(GL_STENCIL_TEST, stencilTest_.prior[0] != 0);
    if ((groups & GROUP_STENCIL_FUNC) && stencilFunc_.differs())
        glStencilFunc(static_cast<GLenum>(stencilFunc_.prior[0]), stencilFunc_.prior[1],
                      static_cast<GLuint>(stencilFunc_.prior[2]));
    if ((groups & GROUP_STENCIL_OPERATION) && stencilOperation_.differs())
        glStencilOp(static_cast<GLenum>(stencilOperation_.prior[0]), static_cast<GLenum>(stencilOperation_.prior[1]),
                    static_cast<GLenum>(stencilOperation_.prior[2]));
}

} // namespace QMA
