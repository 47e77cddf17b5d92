#pragma once

#include <string>

#include "engine/Sprite.h"
#include "ui/BlendMode.h"

namespace zl {

// A sprite drawn through a blend mode's program (premultiplied blending,
// linear filtering).  Until a mode is set it draws as a plain sprite.
class SpriteWithBlend : public engine::Sprite {
public:
    [[nodiscard]] static SpriteWithBlend* create();
    [[nodiscard]] static SpriteWithBlend* create(const std::string& file);
    [[nodiscard]] static SpriteWithBlend* create(const std::string& file, const engine::Rect& rect);
    [[nodiscard]] static SpriteWithBlend* createWithTexture(engine::Texture2D* texture);
    [[nodiscard]] static SpriteWithBlend* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                                            bool rotated);
    [[nodiscard]] static SpriteWithBlend* createWithSpriteFrame(engine::SpriteFrame* frame);
    [[nodiscard]] static SpriteWithBlend* createWithSpriteFrameName(const std::string& name);

    virtual void setBlendMode(const BlendMode& mode);
    [[nodiscard]] BlendMode getBlendMode() const { return mode_; }

private:
    BlendMode mode_;
};

} // namespace zl
