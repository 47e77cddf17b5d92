#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Quad.h"
#include "engine/QuadCommand.h"

#include <string>

namespace engine {

class GLProgramState;
class Texture2D;

// A picture cut into nine parts by its cap insets (the stretchable centre,
// in points from the picture's top-left; fractions allowed): corners keep
// their size, edges stretch along one axis, the centre along both, as the
// content size (the preferred size) changes.  A zero inset rectangle takes
// the middle third.  Corners shrink evenly when the size is below them.
class Scale9Sprite : public Node {
public:
    // rect (0,0,0,0) is the whole picture.  Null when the file cannot be loaded.
    [[nodiscard]] static Scale9Sprite* create(const std::string& file, const Rect& rect = Rect::ZERO,
                                              const Rect& capInsets = Rect::ZERO);
    [[nodiscard]] static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& rect = Rect::ZERO,
                                                         const Rect& capInsets = Rect::ZERO);
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    ~Scale9Sprite() override;

    void setCapInsets(const Rect& insets);
    [[nodiscard]] const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    [[nodiscard]] const Size& getPreferredSize() const { return contentSize_; }
    [[nodiscard]] const Size& getOriginalSize() const { return rect_.size; }
    [[nodiscard]] Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }

    void setContentSize(const Size& size) override;
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void rebuild();
    void updateColor();

    Texture2D* texture_ = nullptr;            // retained
    GLProgramState* programState_ = nullptr;  // not owned (shared state)
    Rect rect_;
    Rect capInsets_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad quads_[9]{};
    int quadCount_ = 0;
    QuadCommand command_;
};

} // namespace engine
