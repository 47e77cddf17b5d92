#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Quad.h"
#include "engine/QuadCommand.h"

#include <string>

namespace engine {

class GLProgram;
class GLProgramState;
class SpriteFrame;
class Texture2D;

// A textured quad.  Its content size is the (untrimmed) picture size; the
// colour tints it multiplicatively and the opacity fades it.  Texture
// coordinates follow the picture (v = 0 at the quad's top).  Subclasses may
// write quad_ themselves (positions in node space, z 0) after the texture is set.
class Sprite : public Node {
public:
    // Empty: no texture, draws nothing (white when given a rect).
    [[nodiscard]] static Sprite* create();
    // Null when the file is missing or not a readable picture.
    [[nodiscard]] static Sprite* create(const std::string& file);
    [[nodiscard]] static Sprite* create(const std::string& file, const Rect& rect);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Replaces the picture in place (keeps position, colour, actions); the
    // texture rect becomes the whole new picture.  False when it cannot be loaded.
    bool setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    [[nodiscard]] virtual Texture2D* getTexture() const { return texture_; }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    [[nodiscard]] const Rect& getTextureRect() const { return rect_; }
    [[nodiscard]] bool isTextureRectRotated() const { return rectRotated_; }
    [[nodiscard]] const Vec2& getOffsetPosition() const { return offsetPosition_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame shown (a new frame of the current texture and rect when the
    // sprite was not made from one).
    [[nodiscard]] virtual SpriteFrame* getSpriteFrame() const;
    [[nodiscard]] bool isFrameDisplayed(SpriteFrame* frame) const;

    // Mirror the texture coordinates.
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    // With it the vertex colour is multiplied by the opacity (premultiplied
    // textures); on by default exactly for premultiplied textures.
    virtual void setOpacityModifyRGB(bool modify);
    [[nodiscard]] bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    void setGLProgramState(GLProgramState* state);
    [[nodiscard]] GLProgramState* getGLProgramState() const { return programState_; }
    void setGLProgram(GLProgram* program);
    [[nodiscard]] GLProgram* getGLProgram() const;

    [[nodiscard]] V3F_C4B_T2F_Quad& getQuad() { return quad_; }
    [[nodiscard]] const V3F_C4B_T2F_Quad& getQuad() const { return quad_; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    virtual void updateColor();
    void setTextureCoords(const Rect& rect);
    void setVertexCoords();
    void updateBlendFunc();

    Texture2D* texture_ = nullptr;            // retained
    SpriteFrame* spriteFrame_ = nullptr;      // retained, may be null
    GLProgramState* programState_ = nullptr;  // retained
    V3F_C4B_T2F_Quad quad_{};
    QuadCommand quadCommand_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offsetPosition_;
    Vec2 unflippedOffsetPositionFromCenter_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool opacityModifyRGB_ = false;
};

} // namespace engine
