/*
 * Collects polygons in a DrawBuffer and draws them in batches into a RenderTexture, with masks
 * counted in the stencil buffer. A frame runs begin(), then colour, texture, attachment and mask
 * changes between polygons, then end(), or abort() if it failed. renderBuffer() reads current_,
 * bitmap_, attachment_ and stencilLevel_ only when it draws, so a method that changes one of them
 * in mid-frame first flushes the batch that was collected under the old value.
 */
#include "QMAPlayer/Render/QMARenderer.h"

#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMALog.h"
#include "QMAPlayer/Render/GLP/QMAGLPShader.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "QMAPlayer/Render/QMATexture.h"

namespace QMA {

const char* const Renderer::kTextureProgram = "zlGLP/QMATextureGLMAA.glp";
const char* const Renderer::kMainProgram = "zlGLP/QMAMainGLMAA.glp";
const char* const Renderer::kStencilProgram = "zlGLP/QMAStencilGLMAA.glp";
const char* const Renderer::kFillProgram = "zlGLP/QMAFillGLMAA.glp";

GLint Renderer::m_fillVbo = -1;

namespace {

// Attribute locations take effect only at link time, so they are bound before link(). A cached
// program that is already linked is used as it is.
GLP::Shader* program(const char* file, bool colours) {
    GLP::Shader* shader = GLP::ShaderCache::getInstance().getProgram(file);
    if (!shader->getLinked()) {
        shader->bindAttribLocation(0, "a_position");
        if (colours) shader->bindAttribLocation(1, "a_color");
        shader->link();
    }
    return shader;
}

} // namespace

Renderer::Renderer(float width, float height) : width_(width), height_(height) {}

Renderer::~Renderer() = default;

void Renderer::initialize() {
    buffer_ = std::make_unique<DrawBuffer>([this] { renderBuffer(); }, kVertexCapacity, kMatrixCapacity);
    QMA_CHECK_GL_ERROR();
    target_ = std::make_unique<RenderTexture>(width_, height_);
    initializeShaders();
}

// Needs buffer_, because u_matrix keeps a pointer into its matrix data. The old states are
// destroyed here, so current_ is cleared at the end.
void Renderer::initializeShaders() {
    textureState_ = std::make_unique<ShaderState>(program(kTextureProgram, true), 0);
    mainState_ = std::make_unique<ShaderState>(program(kMainProgram, true), 0);
    QMA_CHECK_GL_ERROR();
    stencilState_ = std::make_unique<ShaderState>(program(kStencilProgram, false), 0);
    QMA_CHECK_GL_ERROR();
    fillState_ = std::make_unique<ShaderState>(program(kFillProgram, false), 0);
    QMA_CHECK_GL_ERROR();
    textureState_->setIntV("u_texture", &textureUnit_, 1);
    const auto slots = static_cast<std::uint8_t>(kMatrixCapacity);
    for (ShaderState* s : {textureState_.get(), mainState_.get(), stencilState_.get()})
        s->setMat4V("u_matrix", buffer_->getMatrixData(), slots);
    // Sent as six separate floats, not as a matrix type.
    textureState_->setFloatV("u_textureMatrix", textureMatrix_, 6);
    QMA_CHECK_GL_ERROR();
    setProjectionMatrix(projection_);
    current_ = nullptr;
}

void Renderer::setProjectionMatrix(const mat4& projection) {
    // The uniforms keep a pointer, so the matrix is copied into the member first. Before the
    // shaders exist only the copy is made, and initializeShaders() passes it on.
    projection_ = projection;
    for (ShaderState* s : {textureState_.get(), mainState_.get(), stencilState_.get()})
        if (s != nullptr) s->setMat4V("u_projection", &projection_, 1);
}

void Renderer::begin() {
    GLState& gl = GL::get();
    // -1 matches no attachment, so the setAttachment() call below cannot return early and picks
    // current_ anew.
    attachment_ = -1;
    current_ = nullptr;
    QMA_CHECK_GL_ERROR();
    target_->begin();
    QMA_CHECK_GL_ERROR();
    buffer_->bindVertexData(true);
    target_->clear(0.f);
    setAttachment(ATTACHMENT_CONTENT);
    QMA_CHECK_GL_ERROR();
    gl.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is cleared to 0, so the first fragment on a pixel passes. After that the greater depth
    // wins, and at equal depth the later draw does.
    gl.depthFunc(GL_GEQUAL);
    QMA_CHECK_GL_ERROR();
    buffer_->newFrame();
    // The first bitmap of the frame is bound again whatever unit 1 held.
    gl.bindTexture(-1, 1);
}

void Renderer::end() {
    // The last batch must be drawn while the target is still bound.
    buffer_->render();
    target_->end();
    QMA_CHECK_GL_ERROR();
    GL::get().enableDepthTest(false);
    setAttachment(ATTACHMENT_COLOR);
    GL::get().setAttachment(ATTACHMENT_COLOR);
}

void Renderer::abort() {
    GLState& gl = GL::get();
    // The batch is dropped before anything else, and attachment_ is assigned directly below
    // because setAttachment() would flush.
    buffer_->reset();
    stencilLevel_ = 0;
    gl.enableStencilTest(false);
    if (target_) target_->end();
    gl.enableDepthTest(false);
    attachment_ = ATTACHMENT_COLOR;
    gl.setAttachment(ATTACHMENT_COLOR);
}

void Renderer::setColor() {
    if (bitmap_ != nullptr) buffer_->render();
    bitmap_ = nullptr;
    current_ = mainState_.get();
}

void Renderer::setTexture(Texture* texture) {
    // A null texture flushes even when bitmap_ is already null: after setColor() the pending batch
    // belongs to the colour program, and current_ is about to change.
    if (texture != bitmap_ || texture == nullptr) buffer_->render();
    bitmap_ = texture;
    current_ = textureState_.get();
}

void Renderer::setAttachment(int attachment) {
    if (attachment == attachment_) return;
    buffer_->render();
    attachment_ = attachment;
    // For the stencil attachment current_ can stay, since renderBuffer() picks stencilState_ by
    // itself. Only the member changes here; the write mask reaches GL with the next batch.
    if (attachment != ATTACHMENT_STENCIL) current_ = bitmap_ != nullptr ? textureState_.get() : mainState_.get();
}

// Opens one nesting level. At level 1, mask shapes pass where the stencil is 0 and raise it to 1,
// and content passes where it is 1. At level 2, shapes raise 1 to 2 and content needs 2.
// Overlapping shapes of one mask count once, as a raised pixel no longer equals the reference.
void Renderer::maskBegin() {
    buffer_->render();
    if (stencilLevel_++ == 0) GL::get().enableStencilTest(true);
}

void Renderer::maskEnd() {
    buffer_->render();
    if (stencilLevel_ == 0) throw Exception(Exception::CODE_STATE);
    GLState& gl = GL::get();
    gl.setAttachment(ATTACHMENT_STENCIL);
    gl.enableDepthTest(false);
    // The reference is the level being closed, so it is set before the decrement. Closing level 2
    // turns each 2 back into 1 and leaves the outer mask intact.
    gl.setStencilFunc(GL_EQUAL, stencilLevel_, 0xFF);
    --stencilLevel_;
    gl.setStencilOperation(GL_KEEP, GL_KEEP, GL_DECR);
    if (m_fillVbo == -1) {
        // Four x, y, z, w corners already in clip space, so the strip covers the whole viewport
        // without a matrix.
        static const GLbyte quad[16] = {-1, -1, 0, 1, -1, 1, 0, 1, 1, -1, 0, 1, 1, 1, 0, 1};
        GLuint vbo = 0;
        glGenBuffers(1, &vbo);
        QMA_CHECK_GL_ERROR();
        m_fillVbo = static_cast<GLint>(vbo);
        gl.bindVBO(m_fillVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        QMA_CHECK_GL_ERROR();
    } else {
        gl.bindVBO(m_fillVbo);
    }
    gl.enableVertexAttribs(1);
    fillState_->apply();
    glVertexAttribPointer(0, 4, GL_BYTE, GL_FALSE, 4, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.bindVBO(0);
    // Attribute 0 was just pointed at the quad, so the batch vertices have to be bound again
    // before the next draw.
    buffer_->bindVertexData(false);
    if (stencilLevel_ == 0) gl.enableStencilTest(false);
}

void Renderer::renderBuffer() {
    DrawBuffer& b = *buffer_;
    if (b.isEmpty()) return;
    GLState& gl = GL::get();
    const bool mask = attachment_ == ATTACHMENT_STENCIL;
    ShaderState* state = mask ? stencilState_.get() : current_;
    if (state == nullptr) state = mainState_.get();
    if (Uniform* m = state->getUniform("u_matrix")) m->count = static_cast<std::uint8_t>(b.getMatrixCount());
    // The matrices change behind an unchanged pointer, so apply() would skip them without a fresh
    // token. The count set above limits the upload to the matrices in use, for example 3 of 20.
    state->invalidateUniform("u_matrix");
    if (state == textureState_.get()) state->invalidateUniform("u_textureMatrix");
    state->apply();
    gl.setAttachment(attachment_ < 0 ? ATTACHMENT_CONTENT : attachment_);
    if (mask) {
        gl.enableVertexAttribs(1);
        gl.setStencilFunc(GL_EQUAL, stencilLevel_ - 1, 0xFF);
        gl.setStencilOperation(GL_KEEP, GL_KEEP, GL_INCR);
        gl.enableDepthTest(false);
    } else {
        if (bitmap_ != nullptr) bitmap_->bind(1);
        gl.enableVertexAttribs(3);
        gl.setStencilFunc(GL_EQUAL, stencilLevel_, 0xFF);
        gl.setStencilOperation(GL_KEEP, GL_KEEP, GL_KEEP);
        gl.enableDepthTest(true);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(b.getVertexCount()));
    b.reset();
}

void Renderer::clearGLResources() {
    // Both are plain pointers, and current_ points into the states destroyed below. buffer_
    // survives, and initializeShaders() relies on it later.
    current_ = nullptr;
    bitmap_ = nullptr;
    target_.reset();
    textureState_.reset();
    mainState_.reset();
    stencilState_.reset();
    fillState_.reset();
}

void Renderer::clearSharedGLResources() {
    if (m_fillVbo == -1) return;
    const auto name = static_cast<GLuint>(m_fillVbo);
    glDeleteBuffers(1, &name);
    m_fillVbo = -1;
}

void Renderer::initializeGLResources() {
    // What was recorded no longer describes GL, so prior values are read afresh while the target
    // is built and then put back by returnState().
    GL::get().forgot();
    target_ = std::make_unique<RenderTexture>(width_, height_);
    GL::get().returnState(GLState::GROUP_ALL);
    QMA_CHECK_GL_ERROR();
    initializeShaders();
    QMA_CHECK_GL_ERROR();
}

} // namespace QMA
