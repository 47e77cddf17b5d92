/*
 * Defers custom drawing to render time: draw() loads the embedded command with a closure and the
 * transform and queues it, and func then leads through execute() to customDraw().
 */
#include "ui/CustomRenderCommand.h"

#include "engine/Node.h"

namespace zl {

CustomRenderCommand::CustomRenderCommand() { func = [this] { execute(); }; }

void CustomRenderCommand::init(Function function, const engine::Mat4& transform, uint32_t flags) {
    function_ = std::move(function);
    transform_ = transform;
    flags_ = flags;
    func = [this] { execute(); };
}

void CustomRenderCommand::execute() {
    if (function_) function_(transform_);
}

CallbackRenderCommand::~CallbackRenderCommand() { deinit(); }

void CallbackRenderCommand::init(Function function) {
    function_ = std::move(function);
    func = [this] { execute(); };
}

void CallbackRenderCommand::deinit() {
    function_ = nullptr;
    func = nullptr;
}

void CallbackRenderCommand::execute() {
    if (function_) function_(this);
}

void CustomDrawInterface::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    customCommand_.init([this](const engine::Mat4& m) { customDraw(m); }, transform, flags);
    if (const auto* node = dynamic_cast<const engine::Node*>(this)) {
        customCommand_.setGlobalOrder(node->getGlobalZOrder());
    }
    // The queue gets the address of a member, so this object must outlive the rendering of the
    // frame; a second draw() before that overwrites the first one's transform and flags.
    if (renderer) renderer->addCommand(&customCommand_);
}

void CustomDrawInterface::customDraw(const engine::Mat4&) {}

} // namespace zl
