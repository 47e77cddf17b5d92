#pragma once

#include <cstdint>
#include <functional>

#include "engine/Mat4.h"
#include "engine/Renderer.h"

namespace zl {

// A render command that calls its function with the transform captured when
// it was queued, so custom GL drawing runs at render time with the node's
// transform of that frame.
class CustomRenderCommand : public engine::CustomCommand {
public:
    using Function = std::function<void(const engine::Mat4&)>;

    CustomRenderCommand();
    void init(Function function, const engine::Mat4& transform, uint32_t flags);
    void execute() override;

    [[nodiscard]] const engine::Mat4& getTransform() const { return transform_; }
    [[nodiscard]] uint32_t getFlags() const { return flags_; }

private:
    Function function_;
    engine::Mat4 transform_;
    uint32_t flags_ = 0;
};

// A render command that calls its function with itself.
class CallbackRenderCommand : public engine::CustomCommand {
public:
    using Function = std::function<void(CallbackRenderCommand*)>;

    CallbackRenderCommand() = default;
    ~CallbackRenderCommand() override;
    CallbackRenderCommand(const CallbackRenderCommand&) = delete;
    CallbackRenderCommand& operator=(const CallbackRenderCommand&) = delete;

    void init(Function function);
    void deinit();
    void execute() override;

private:
    Function function_;
};

// Mix-in for nodes that issue their own GL calls: draw() queues the one
// embedded command, which runs customDraw() at render time.  The command
// takes the node's global z so the render queue keeps it in the node's place.
class CustomDrawInterface {
public:
    virtual ~CustomDrawInterface() = default;

    virtual void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags);
    virtual void customDraw(const engine::Mat4& transform);

protected:
    CustomRenderCommand customCommand_;
};

} // namespace zl
