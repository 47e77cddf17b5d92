/*
 * Provides a window-sized node with empty touch hooks, a layer filled with one colour, and one
 * shaded between two colours. Colour layers keep four corner positions and four corner colours:
 * setContentSize() sets the positions, and the virtual updateColor() recomputes the colours
 * whenever size, displayed colour or opacity changes. draw() only queues a command; when the queue
 * runs it, onDraw() passes the corners to a quad drawer shared by all colour layers.
 */
#include "engine/Layer.h"

#include <cmath>

#include "engine/Director.h"

namespace engine {
namespace {
// Null until setQuadDrawer() is called, and onDraw() checks for that. There is no lock around it.
LayerColor::QuadDrawer quadDrawer = nullptr;
}

// --- Layer -----------------------------------------------------------------------

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    // With the anchor ignored for positioning, the position places the layer's origin although the
    // anchor point is in the middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return true;
}

void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

// --- LayerColor ------------------------------------------------------------------

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init() already calls the overridden setContentSize() with the window size, so corners
    // are first computed from the old colour and then again below.
    if (!Layer::init()) return false;
    // Colour and opacity must be stored before setContentSize(), since that call is what writes
    // them into the corners.
    realColor_ = displayedColor_ = {color.r, color.g, color.b};
    realOpacity_ = displayedOpacity_ = color.a;
    setContentSize({width, height});
    return true;
}

void LayerColor::setContentSize(const Size& size) {
    vertices_[0] = {0.f, 0.f};
    vertices_[1] = {size.width, 0.f};
    vertices_[2] = {0.f, size.height};
    vertices_[3] = {size.width, size.height};
    Layer::setContentSize(size);
    // Corner colours do not depend on the size, but initialization relies on this call to fill
    // them.
    updateColor();
}

void LayerColor::updateDisplayedColor(const Color3B& parentColor) {
    // The base class has to refresh the displayed colour first, because updateColor() reads it.
    Layer::updateDisplayedColor(parentColor);
    updateColor();
}

void LayerColor::updateDisplayedOpacity(uint8_t parentOpacity) {
    Layer::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void LayerColor::updateColor() {
    const Color4F c{displayedColor_.r / 255.f, displayedColor_.g / 255.f, displayedColor_.b / 255.f,
                    displayedOpacity_ / 255.f};
    for (Color4F& corner : colors_) corner = c;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    command_.init(globalZOrder_);
    // The transform is captured by value, since the command runs after draw() has returned. The
    // layer and its command_ member are referenced by pointer, so the layer must stay alive until
    // the queue has run, and a second draw() before then replaces the first.
    command_.func = [this, transform, flags] { onDraw(transform, flags); };
    renderer->addCommand(&command_);
}

void LayerColor::onDraw(const Mat4& transform, uint32_t) {
    if (quadDrawer) quadDrawer(transform, vertices_, colors_, blendFunc_);
}

void LayerColor::setQuadDrawer(QuadDrawer drawer) {
    quadDrawer = drawer;
}

// --- LayerGradient ------------------------------------------------------------------

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, {0.f, -1.f});
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& along) {
    auto* layer = new LayerGradient();
    if (layer->initWithColor(start, end, along)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& along) {
    // The gradient's fields are set before the base initializer, which reaches the overridden
    // updateColor() through setContentSize().
    startColor_ = {start.r, start.g, start.b};
    endColor_ = {end.r, end.g, end.b};
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    along_ = along;
    // The base opacity is 255 because the alphas already live in the start and end opacities.
    // Passing a start alpha of 128 here as well would apply it twice, giving about 0.25 instead of
    // 0.5.
    return LayerColor::initWithColor(Color4B{start.r, start.g, start.b, 255});
}

void LayerGradient::setStartColor(const Color3B& color) {
    startColor_ = color;
    updateColor();
}

void LayerGradient::setEndColor(const Color3B& color) {
    endColor_ = color;
    updateColor();
}

void LayerGradient::setStartOpacity(uint8_t opacity) {
    startOpacity_ = opacity;
    updateColor();
}

void LayerGradient::setEndOpacity(uint8_t opacity) {
    endOpacity_ = opacity;
    updateColor();
}

void LayerGradient::setVector(const Vec2& along) {
    along_ = along;
    updateColor();
}

void LayerGradient::updateColor() {
    const float length = along_.length();
    // A zero vector has no direction and would divide by zero, so the corners keep their last
    // colours.
    if (length == 0.f) return;
    const float c = std::sqrt(2.f);
    Vec2 u = along_ / length;
    // Keep the end colours reachable for diagonal vectors.
    u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
    const float opacity = displayedOpacity_ / 255.f;
    const float s[4] = {startColor_.r / 255.f, startColor_.g / 255.f, startColor_.b / 255.f,
                        startOpacity_ * opacity / 255.f};
    const float e[4] = {endColor_.r / 255.f, endColor_.g / 255.f, endColor_.b / 255.f, endOpacity_ * opacity / 255.f};
    // A weight of 1 is the start colour and 0 the end colour, in the corner order of vertices_.
    // For (0, -1) the weights are 0, 0, 1, 1, so the top edge has the start colour; for (1, -1)
    // they are 0.5, 0, 1, 0.5, running from top left to bottom right.
    const float weights[4] = {(c + u.x + u.y) / (2.f * c), (c - u.x + u.y) / (2.f * c), (c + u.x - u.y) / (2.f * c),
                              (c - u.x - u.y) / (2.f * c)};
    for (int i = 0; i < 4; ++i) {
        const float w = weights[i];
        colors_[i] = {e[0] + (s[0] - e[0]) * w, e[1] + (s[1] - e[1]) * w, e[2] + (s[2] - e[2]) * w,
                      e[3] + (s[3] - e[3]) * w};
    }
}

} // namespace engine
