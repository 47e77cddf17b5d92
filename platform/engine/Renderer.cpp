#include "engine/Renderer.h"

#include <algorithm>

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::addCommand(RenderCommand* command) {
    if (command) queue_.push_back(command);
}

void Renderer::render() {
    std::vector<RenderCommand*> commands;
    commands.swap(queue_);
    std::stable_sort(commands.begin(), commands.end(),
                     [](const RenderCommand* a, const RenderCommand* b) { return a->getGlobalOrder() < b->getGlobalOrder(); });
    for (RenderCommand* command : commands) {
        command->execute();
        ++drawn_;
    }
}

void Renderer::clear() {}

} // namespace engine
