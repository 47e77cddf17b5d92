/*
 * Collects raw command pointers during the frame and runs them sorted by global order. Quad
 * commands only queue their quads when run, so the renderer flushes them before a command of
 * another type and once more at the end.
 */
#include "engine/Renderer.h"

#include "engine/Director.h"
#include "engine/GL.h"
#include "engine/GLView.h"
#include "engine/QuadCommand.h"

#include <algorithm>
#include <cmath>

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::addCommand(RenderCommand* command) {
    if (command) queue_.push_back(command);
}

void Renderer::render() {
    std::vector<RenderCommand*> commands;
    // Commands added during execution land in the emptied queue_ and cannot disturb the loop.
    commands.swap(queue_);
    // The sort must be stable: orders 0, 1, 0 run as first, third, second, which keeps siblings in
    // visiting order.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const RenderCommand* a, const RenderCommand* b) { return a->getGlobalOrder() < b->getGlobalOrder(); });
    for (RenderCommand* command : commands) {
        // Queued quads are drawn before anything else touches GL.
        if (command->getType() != RenderCommand::Type::QUAD) QuadCommand::flush();
        command->execute();
        ++drawn_;
    }
    // Quads of the last commands would otherwise wait until the next frame.
    QuadCommand::flush();
}

void Renderer::clear() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || !view->isOpenGLReady()) return;
    // Another renderer (the animation player) may leave masks, scissor and
    // viewport changed; a clear must reach the whole frame.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClearDepthf(1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const Rect& vp = view->getViewPortRect();
    // With an empty view rectangle the viewport stays as it is.
    if (vp.size.width > 0.f && vp.size.height > 0.f) {
        glViewport(static_cast<GLint>(std::lround(vp.origin.x)), static_cast<GLint>(std::lround(vp.origin.y)),
                   static_cast<GLsizei>(std::lround(vp.size.width)), static_cast<GLsizei>(std::lround(vp.size.height)));
    }
}

} // namespace engine
