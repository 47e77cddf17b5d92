#include "platform/RecordableNode.h"

#include "engine/Director.h"
#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

namespace zl {

RecordableNode* RecordableNode::create(const engine::Size& size) {
    auto* node = new RecordableNode();
    if (!node->init(size)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool RecordableNode::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    const engine::Color4B white(255, 255, 255, 255);
    quad_.bl = {{0, 0, 0}, white, {0, 0}};
    quad_.br = {{size.width, 0, 0}, white, {1, 0}};
    quad_.tl = {{0, size.height, 0}, white, {0, 1}};
    quad_.tr = {{size.width, size.height, 0}, white, {1, 1}};
    if (auto* program = engine::GLProgramCache::getInstance()->getGLProgram(
            engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP)) {
        state_ = engine::GLProgramState::create(program);
        state_->retain();
    }
    texture_ = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture_) return false;
    texture_->retain();
    recorder_ = std::make_unique<ScreenRecorder>(texture_->getTexture()->getName(), size);
    return true;
}

RecordableNode::~RecordableNode() {
    if (texture_) texture_->release();
    if (state_) state_->release();
}

void RecordableNode::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void RecordableNode::onExit() {
    unscheduleUpdate();
    engine::Node::onExit();
}

void RecordableNode::update(float dt) {
    if (recorder_->isRecording()) time_ = static_cast<float>(static_cast<double>(time_) + dt * 1000.0);
}

void RecordableNode::startRecording(const std::string& name) {
    time_ = 0.f;
    recorder_->startRecording(name);
}

void RecordableNode::onSaveToFile() {
    recorder_->screenRecordWriteAtTime(static_cast<int>(time_));
}

void RecordableNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    const engine::Mat4 transform = parentTransform * getNodeToParentTransform();
    const uint32_t flags = parentFlags | FLAGS_TRANSFORM_DIRTY;
    if (recorder_->isRecording()) {
        texture_->beginWithClear(0, 0, 0, 1);
        sortAllChildren();
        engine::Vector<engine::Node*> children = getChildren();
        for (engine::Node* child : children) child->visit(renderer, transform, flags);
        texture_->end();
        if (frames_++ % 2 == 1) {
            saveCommand_.init(getGlobalZOrder());
            saveCommand_.func = [this] { onSaveToFile(); };
            renderer->addCommand(&saveCommand_);
        }
        if (isVisible()) draw(renderer, transform, flags);
    } else if (isVisible() && getChildrenCount() > 0) {
        sortAllChildren();
        engine::Vector<engine::Node*> children = getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
            children.at(i)->visit(renderer, transform, flags);
        for (; i < children.size(); ++i) children.at(i)->visit(renderer, transform, flags);
    }
}

void RecordableNode::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (!state_) return;
    quadCommand_.init(getGlobalZOrder(), texture_->getTexture()->getName(), state_,
                      engine::BlendFunc::ALPHA_PREMULTIPLIED, &quad_, 1, transform, flags);
    renderer->addCommand(&quadCommand_);
}

} // namespace zl
