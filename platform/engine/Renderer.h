#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A unit of drawing queued during visit/draw and executed by Renderer::render.
// Commands are owned by whoever queues them (usually a node member) and must
// stay alive until the frame's render().
class RenderCommand {
public:
    enum class Type { UNKNOWN, CUSTOM, QUAD, TRIANGLES, GROUP };

    virtual ~RenderCommand() = default;
    virtual void execute() = 0;

    [[nodiscard]] float getGlobalOrder() const { return globalOrder_; }
    void setGlobalOrder(float order) { globalOrder_ = order; }
    [[nodiscard]] Type getType() const { return type_; }

protected:
    explicit RenderCommand(Type type) : type_(type) {}

    Type type_;
    float globalOrder_ = 0.f;
};

// Runs a function when executed (the hook for custom GL drawing).
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::CUSTOM) {}
    void init(float globalOrder) { globalOrder_ = globalOrder; }
    void execute() override {
        if (func) func();
    }

    std::function<void()> func;
};

// The frame's render queue: render() executes the queued commands by
// ascending global order, equal orders in queue order, then empties the queue.
// Commands queued while rendering wait for the next render().
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void addCommand(RenderCommand* command);
    virtual void render();
    // Clears the frame buffer before the scene is drawn (a no-op without GL).
    virtual void clear();
    // Drops queued commands without running them.
    void discardQueue() { queue_.clear(); }
    [[nodiscard]] size_t getQueuedCommandCount() const { return queue_.size(); }
    [[nodiscard]] uint64_t getDrawnCommandCount() const { return drawn_; }

protected:
    std::vector<RenderCommand*> queue_;
    uint64_t drawn_ = 0;
};

} // namespace engine
