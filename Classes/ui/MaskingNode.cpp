/*
 * Renders the children off screen and then draws the result as one quad, with the mask handed to
 * the shader as a second texture. Each `visit` refills the content texture and calls `draw`, which
 * queues the quad. The mask texture is bound as a uniform once, in `init`, so repainting it needs
 * no new binding. The nodes share one program through a static pointer, while textures, quad and
 * program state belong to each node.
 */
#include "ui/MaskingNode.h"

#include "engine/Director.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "ui/GLPFactory.h"

namespace zl {

engine::GLProgram* MaskingNode::m_customProgram = nullptr;

MaskingNode* MaskingNode::create(float width, float height) {
    auto* node = new MaskingNode();
    if (!node->init(width, height)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

engine::GLProgram* MaskingNode::getShader() {
    // Built on first use and stored only after a successful link, so a failed attempt is repeated
    // at the next call.
    if (!m_customProgram) {
        engine::GLProgram* program = GLPFactory::createGLPCCProgram("zlGLP/MaskingNode.glp");
        if (!program) {
            engine::log("MaskingNode: no program from zlGLP/MaskingNode.glp");
            return nullptr;
        }
        // Attribute bindings take effect at the next link, so they must come before `link()`.
        // Uniform locations exist only after linking, hence `updateUniforms` follows it.
        program->bindAttribLocation("a_position", 0);
        program->bindAttribLocation("a_color", 1);
        program->bindAttribLocation("a_texCoord", 2);
        if (!program->link()) return nullptr;
        program->updateUniforms();
        // The static pointer holds its own reference, which keeps the program alive between nodes
        // until `releaseShader` gives it up.
        program->retain();
        m_customProgram = program;
    }
    return m_customProgram;
}

// Existing nodes keep the state they made in `init`; only nodes created afterwards use the rebuilt
// program.
void MaskingNode::releaseShader() {
    if (m_customProgram) m_customProgram->release();
    m_customProgram = nullptr;
}

bool MaskingNode::init(float width, float height) {
    if (!engine::Sprite::init()) return false;
    width_ = width;
    height_ = height;
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    // A missing program does not fail `init`: the node is still created, but `draw` queues
    // nothing.
    if (engine::GLProgram* program = getShader()) {
        state_ = engine::GLProgramState::create(program);
        state_->retain();
    }
    const engine::Color4B white(255, 255, 255, 255);
    // The second texture coordinate grows with y, because a texture that was rendered into has its
    // first row at the bottom.
    quad_.bl = {{0, 0, 0}, white, {0, 0}};
    quad_.br = {{width, 0, 0}, white, {1, 0}};
    quad_.tl = {{0, height, 0}, white, {0, 1}};
    quad_.tr = {{width, height, 0}, white, {1, 1}};
    content_ = engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    mask_ = engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (!content_ || !mask_) return false;
    content_->retain();
    mask_->retain();
    if (state_) state_->setUniformTexture("u_maskTexture", mask_->getTexture());
    return true;
}

MaskingNode::~MaskingNode() {
    if (content_) content_->release();
    if (mask_) mask_->release();
    if (state_) state_->release();
}

void MaskingNode::maskBegin() {
    mask_->begin();
}

void MaskingNode::maskEnd() {
    mask_->end();
}

void MaskingNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    // Cleared to transparent on every visit, or children from earlier frames would stay in the
    // texture.
    content_->beginWithClear(0, 0, 0, 0);
    const engine::Mat4 transform = parentTransform * getNodeToParentTransform();
    const uint32_t flags = parentFlags | FLAGS_TRANSFORM_DIRTY;
    if (getChildrenCount() > 0) {
        sortAllChildren();
        // The loop runs over a copy, so a child that adds or removes siblings during its visit
        // does not disturb the iteration.
        engine::Vector<engine::Node*> children = getChildren();
        for (engine::Node* child : children) child->visit(renderer, transform, flags);
    }
    content_->end();

    auto* director = engine::Director::getInstance();
    // `draw` runs with this node's transform on top of the matrix stack; the pop restores the
    // caller's matrix for the nodes visited next.
    director->pushMatrix(engine::MatrixStack::MODELVIEW);
    director->loadMatrix(engine::MatrixStack::MODELVIEW, transform);
    draw(renderer, transform, flags);
    director->popMatrix(engine::MatrixStack::MODELVIEW);
}

void MaskingNode::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    // Without its program the node has nothing to combine with.
    if (!state_) return;
    // The command and the quad are handed over by address, which is why both are members and not
    // locals of this method.
    command_.init(getGlobalZOrder(), content_->getTexture()->getName(), state_, engine::BlendFunc::ALPHA_PREMULTIPLIED,
                  &quad_, 1, transform, flags);
    renderer->addCommand(&command_);
}

} // namespace zl
