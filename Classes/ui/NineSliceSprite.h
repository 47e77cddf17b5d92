#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Rect.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
class Texture2D;
} // namespace engine

namespace zl {

// An image cut by four cap insets into nine pieces in one batch: corners
// keep their size, edges stretch along one axis, the centre along both.
class NineSliceSprite : public engine::Node {
public:
    enum Piece { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

    [[nodiscard]] static NineSliceSprite* create();
    [[nodiscard]] static NineSliceSprite* create(const std::string& file, const engine::Rect& rect = {},
                                                 const engine::Rect& capInsets = {});
    [[nodiscard]] static NineSliceSprite* createWithTexture(engine::Texture2D* texture,
                                                            const engine::Rect& capInsets = {});
    ~NineSliceSprite() override;

    bool updateWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rect, const engine::Rect& capInsets);
    void setPreferredSize(const engine::Size& size);
    [[nodiscard]] const engine::Size& getPreferredSize() const { return preferredSize_; }
    [[nodiscard]] const engine::Size& getOriginalSize() const { return originalSize_; }
    void setCapInsets(const engine::Rect& capInsets);
    [[nodiscard]] const engine::Rect& getCapInsets() const { return capInsets_; }
    void setInsetLeft(float v) { left_ = v; updateCapInset(); }
    void setInsetTop(float v) { top_ = v; updateCapInset(); }
    void setInsetRight(float v) { right_ = v; updateCapInset(); }
    void setInsetBottom(float v) { bottom_ = v; updateCapInset(); }

    void setContentSize(const engine::Size& size) override;
    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void updatePositions();

    [[nodiscard]] engine::Sprite* piece(Piece p) const { return pieces_[p]; }

private:
    void updateCapInset();

    engine::Size originalSize_;
    engine::Size preferredSize_;
    engine::Rect spriteRect_;
    float left_ = 0.f, top_ = 0.f, right_ = 0.f, bottom_ = 0.f;
    engine::Rect capInsets_;
    bool positionsDirty_ = false;
    engine::SpriteBatchNode* batch_ = nullptr;
    std::array<engine::Sprite*, 9> pieces_{};
    bool built_ = false;
};

} // namespace zl
