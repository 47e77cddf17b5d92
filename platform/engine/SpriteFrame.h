#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"

#include <string>

namespace engine {

class Texture2D;

// A picture inside a texture: its rectangle (pixels, origin top-left of the
// texture), whether it is stored rotated 90 degrees clockwise, the offset of
// a trimmed rectangle's centre from the original's centre (y up) and the
// original (untrimmed) size.  Sizes are points; content scale is 1.
class SpriteFrame : public Ref {
public:
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                                        const Vec2& offset, const Size& originalSize);
    // The texture is loaded from the file on first use.
    [[nodiscard]] static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                                             const Vec2& offset, const Size& originalSize);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool initWithTextureFilename(const std::string& file, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);
    ~SpriteFrame() override;

    // Null when the texture file cannot be loaded.
    [[nodiscard]] Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    [[nodiscard]] const Rect& getRectInPixels() const { return rect_; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    [[nodiscard]] const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    [[nodiscard]] const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }
    [[nodiscard]] const std::string& getTextureFilename() const { return textureFile_; }

private:
    Texture2D* texture_ = nullptr;  // retained
    std::string textureFile_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
