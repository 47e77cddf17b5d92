#pragma once

#include "engine/Node.h"
#include "ui/CustomRenderCommand.h"

// The white rectangle behind the sticker shelf, drawn with its own GL
// calls.  Its content size is zero, so its position is its drawing origin.
class FreePlayMask : public engine::Node, public zl::CustomDrawInterface {
public:
    [[nodiscard]] static FreePlayMask* create();

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    void customDraw(const engine::Mat4& transform) override;

private:
    FreePlayMask() = default;
};
