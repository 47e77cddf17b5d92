#pragma once

#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Event;
class Touch;

// A node that fills the window and places its origin at its position.
//
// The touch hooks are plain virtuals: the layer registers no listener of its
// own (the touch-enabled flag is only a flag); subclasses bind the hooks to
// listeners they register themselves.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    [[nodiscard]] virtual bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setSwallowsTouches(bool swallow) { swallowsTouches_ = swallow; }
    [[nodiscard]] virtual bool isSwallowsTouches() const { return swallowsTouches_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

protected:
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setContentSize(const Size& size) override;
    void changeWidth(float width) { setContentSize({width, contentSize_.height}); }
    void changeHeight(float height) { setContentSize({contentSize_.width, height}); }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

    // Corner positions in node space (bottom-left, bottom-right, top-left,
    // top-right) and their colours with the displayed opacity applied.
    [[nodiscard]] const Vec2* getSquareVertices() const { return vertices_; }
    [[nodiscard]] const Color4F* getSquareColors() const { return colors_; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // Draws the quad with `transform`; called from the render queue.  The GL
    // back-end supplies the drawing (see setQuadDrawer).
    virtual void onDraw(const Mat4& transform, uint32_t flags);

    // How coloured quads reach GL; installed by the rendering side.  Without
    // one, layers queue their command and draw nothing.
    using QuadDrawer = void (*)(const Mat4& transform, const Vec2 vertices[4], const Color4F colors[4],
                                const BlendFunc& blend);
    static void setQuadDrawer(QuadDrawer drawer);

protected:
    virtual void updateColor();

    Vec2 vertices_[4];
    Color4F colors_[4];
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    CustomCommand command_;
};

// Colour layer shading from `start` to `end` along a vector (by default
// downwards: `start` at the top).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& along);
    using LayerColor::initWithColor;
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& along = {0.f, -1.f});

    void setStartColor(const Color3B& color);
    void setEndColor(const Color3B& color);
    void setStartOpacity(uint8_t opacity);
    void setEndOpacity(uint8_t opacity);
    [[nodiscard]] const Color3B& getStartColor() const { return startColor_; }
    [[nodiscard]] const Color3B& getEndColor() const { return endColor_; }
    [[nodiscard]] uint8_t getStartOpacity() const { return startOpacity_; }
    [[nodiscard]] uint8_t getEndOpacity() const { return endOpacity_; }
    void setVector(const Vec2& along);
    [[nodiscard]] const Vec2& getVector() const { return along_; }

protected:
    void updateColor() override;

private:
    Color3B startColor_, endColor_;
    uint8_t startOpacity_ = 255, endOpacity_ = 255;
    Vec2 along_{0.f, -1.f};
};

} // namespace engine
