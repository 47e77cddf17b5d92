#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Rect.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
} // namespace engine

namespace zl {

// An image cut by four cap insets into nine pieces in one batch: corners
// keep their size, edges stretch along one axis, the centre along both.
// Cap insets are in the image's upright orientation, also for a frame stored
// rotated in its sheet; a zero rectangle cuts the image in thirds.
class NineSliceSprite : public engine::Node {
public:
    enum Piece { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

    // Each answers an autoreleased sprite, or null when the file, texture or
    // frame is missing.
    [[nodiscard]] static NineSliceSprite* create();
    [[nodiscard]] static NineSliceSprite* create(const std::string& file, const engine::Rect& rect,
                                                 const engine::Rect& capInsets);
    [[nodiscard]] static NineSliceSprite* create(const std::string& file, const engine::Rect& rect);
    [[nodiscard]] static NineSliceSprite* create(const engine::Rect& capInsets, const std::string& file);
    [[nodiscard]] static NineSliceSprite* create(const std::string& file);
    [[nodiscard]] static NineSliceSprite* createWithSpriteFrame(engine::SpriteFrame* frame,
                                                                const engine::Rect& capInsets);
    [[nodiscard]] static NineSliceSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    [[nodiscard]] static NineSliceSprite* createWithSpriteFrameName(const std::string& name,
                                                                    const engine::Rect& capInsets);
    [[nodiscard]] static NineSliceSprite* createWithSpriteFrameName(const std::string& name);
    [[nodiscard]] static NineSliceSprite* createWithTexture(engine::Texture2D* texture);
    [[nodiscard]] static NineSliceSprite* createWithTexture(engine::Texture2D* texture,
                                                            const engine::Rect& capInsets);
    ~NineSliceSprite() override;

    bool init() override;
    bool initWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rect, bool rotated,
                           const engine::Rect& capInsets);
    bool initWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rect, const engine::Rect& capInsets);
    bool initWithFile(const std::string& file, const engine::Rect& rect, const engine::Rect& capInsets);
    bool initWithFile(const std::string& file, const engine::Rect& rect);
    bool initWithFile(const engine::Rect& capInsets, const std::string& file);
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(engine::SpriteFrame* frame, const engine::Rect& capInsets);
    bool initWithSpriteFrame(engine::SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name, const engine::Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithTexture(engine::Texture2D* texture);
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& capInsets);

    // A new sprite of the same image and rectangle cut by other insets. It
    // gets a batch of its own: a batch shared between two sprites would lose
    // the first one's pieces when the second one is built.
    [[nodiscard]] NineSliceSprite* resizableSpriteWithCapInsets(const engine::Rect& capInsets) const;

    bool updateWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rect, bool rotated,
                             const engine::Rect& capInsets);
    // Rebuild from a new batch of the texture (the whole texture, the current
    // cut) or of the frame (its rectangle; the four insets go back to 0).
    bool setTexture(engine::Texture2D* texture);
    bool setSpriteFrame(engine::SpriteFrame* frame);

    [[nodiscard]] const engine::Size& getOriginalSize() const { return originalSize_; }
    [[nodiscard]] const engine::Size& getPreferredSize() const { return preferredSize_; }
    void setPreferredSize(const engine::Size& size);
    [[nodiscard]] const engine::Rect& getCapInsets() const { return capInsets_; }
    void setCapInsets(const engine::Rect& capInsets);
    [[nodiscard]] float getInsetLeft() const { return left_; }
    void setInsetLeft(float v);
    [[nodiscard]] float getInsetTop() const { return top_; }
    void setInsetTop(float v);
    [[nodiscard]] float getInsetRight() const { return right_; }
    void setInsetRight(float v);
    [[nodiscard]] float getInsetBottom() const { return bottom_; }
    void setInsetBottom(float v);

    void setContentSize(const engine::Size& size) override;
    // Colour, opacity and the opacity-modifies-colour switch are kept only
    // once an image is loaded, and go to every piece.
    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool modify);
    [[nodiscard]] bool isOpacityModifyRGB() const { return opacityModifyRGB_; }
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void updatePositions();

    [[nodiscard]] engine::Sprite* piece(Piece p) const { return pieces_[p]; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    [[nodiscard]] engine::SpriteBatchNode* getBatchNode() const { return batch_; }

private:
    void updateCapInset();

    engine::Size originalSize_;
    engine::Size preferredSize_;
    engine::Rect spriteRect_;
    float left_ = 0.f, top_ = 0.f, right_ = 0.f, bottom_ = 0.f;
    engine::Rect capInsets_;
    bool rotated_ = false;
    bool positionsDirty_ = false;
    engine::SpriteBatchNode* batch_ = nullptr;
    std::array<engine::Sprite*, 9> pieces_{};
    bool opacityModifyRGB_ = false;
    bool built_ = false;
    bool settingOwn_ = false;  // inside setColor/setOpacity
};

} // namespace zl
