/*
 * Builds a menu item from stretchable images stacked as children at the same origin, of which one
 * is visible at a time. Creation makes the images, shows the normal one and sizes the item to it;
 * selected, unselected and setEnabled then switch which image shows. A click reaches call, which
 * runs the stored callback. Size changes go through setSize, so that the images and the item keep
 * the same size, and labels are placed from that size.
 */
#include "ui/Button9png.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace zl {

Button9png* Button9png::create(const std::string& normal, const std::string& pressed, const char* disabled,
                               const Callback& callback, const engine::Rect& rect, const engine::Rect& capInsets,
                               engine::Node*) {
    auto* button = new Button9png();
    if (!button->initWithImages(normal, pressed, disabled, rect, capInsets)) {
        delete button;
        return nullptr;
    }
    // Stored after the images are made: the item's own click handler goes through call, which
    // reads callbackFn_ at click time, so setCallbackFunction can change it later.
    button->callbackFn_ = callback;
    button->autorelease();
    return button;
}

Button9png* Button9png::create(const std::string& normal, const std::string& pressed, const Callback& callback,
                               const engine::Rect& rect, const engine::Rect& capInsets, engine::Node* label) {
    return create(normal, pressed, nullptr, callback, rect, capInsets, label);
}

Button9png* Button9png::create(const std::string& normal, const std::string& pressed, const engine::Size& size,
                               const Callback& callback, float left, float top, float right, float bottom) {
    engine::Sprite* measure = engine::Sprite::create(normal);
    if (!measure) return nullptr;
    const engine::Size picture = measure->getContentSize();
    const float r = right < 0.f ? left : right;
    const float b = bottom < 0.f ? top : bottom;
    // The stretchable middle is what the edges leave: a 100 x 60 picture with left 20, top 10 and
    // both defaults gives the rectangle (20, 10, 60, 40).
    const engine::Rect insets(left, top, picture.width - left - r, picture.height - top - b);
    Button9png* button = create(normal, pressed, callback, engine::Rect::ZERO, insets, nullptr);
    if (button) button->setSize(size);
    return button;
}

bool Button9png::initWithImages(const std::string& normal, const std::string& pressed, const char* disabled,
                                const engine::Rect& rect, const engine::Rect& capInsets) {
    if (!MenuItem::initWithCallback([this](engine::Ref* sender) { call(sender); })) return false;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    auto make = [&](const std::string& file) -> engine::Scale9Sprite* {
        engine::Scale9Sprite* image = engine::Scale9Sprite::create(file, rect, capInsets);
        if (!image) return nullptr;
        image->setAnchorPoint(engine::Vec2::ZERO);
        image->setPosition(0, 0);
        addChild(image);
        return image;
    };
    normal_ = make(normal);
    pressed_ = make(pressed);
    // A missing normal or pressed image fails the whole button; a disabled one is required only
    // when a name was given.
    if (!normal_ || !pressed_) return false;
    if (disabled) {
        engine::log("disabledImageName");
        disabled_ = make(disabled);
        if (!disabled_) return false;
        engine::log("disabledImage");
    }
    show(normal_, true);
    show(pressed_, false);
    show(disabled_, false);
    setSize(normal_->getContentSize());
    return true;
}

void Button9png::show(engine::Scale9Sprite* image, bool visible) {
    if (image) image->setVisible(visible);
}

void Button9png::setSize(const engine::Size& size) {
    for (engine::Scale9Sprite* image : {normal_, pressed_, disabled_}) {
        if (image) image->setContentSize(size);
    }
    setContentSize(size);
}

void Button9png::setLabel(engine::Label* label, float marginX, float marginY, bool resize) {
    if (!label) return;
    label_ = label;
    addChild(label);
    if (resize) {
        const engine::Size s = label->getContentSize();
        setSize({s.width + 2.f * marginX, s.height + 2.f * marginY});
    }
    // Placed after the resize because contentSize_ has changed by then: a 100 x 30 label with
    // margins 20 and 10 makes a 140 x 50 button and sits at (70, 25).
    label->setPosition(contentSize_.width / 2.f, contentSize_.height / 2.f);
}

void Button9png::setLabel(engine::Label* label, float marginX, float marginY, bool resize,
                          const engine::Vec2& offset) {
    if (!label) return;
    ttfLabel_ = label;
    addChild(label);
    if (resize) {
        const engine::Size s = label->getContentSize();
        // The offset widens the button as well as moving the label: width 100, margin 20 and
        // offset 5 give 145, with the label at 72.5 + 5 = 77.5.
        setSize({s.width + 2.f * marginX + offset.x, s.height + 2.f * marginY + offset.y});
    }
    label->setPosition(contentSize_.width / 2.f + offset.x, contentSize_.height / 2.f + offset.y);
}

void Button9png::setText(const std::string& text, bool resize) {
    // Both labels get the text. With resize each sets the size in turn, so ttfLabel_ decides when
    // both exist.
    for (engine::Label* label : {label_, ttfLabel_}) {
        if (!label) continue;
        label->setString(text);
        if (resize) {
            const engine::Size s = label->getContentSize();
            setSize({s.width + 20.f, s.height});
        }
    }
}

void Button9png::setNormalColor(const engine::Color3B& color, bool alsoPressed) {
    if (normal_) normal_->setColor(color);
    if (alsoPressed && pressed_) {
        // Shifting right by one halves each channel and rounds down, so 255 becomes 127.
        pressed_->setColor(engine::Color3B(static_cast<uint8_t>(color.r >> 1), static_cast<uint8_t>(color.g >> 1),
                                           static_cast<uint8_t>(color.b >> 1)));
    }
}

void Button9png::setHoverColor(const engine::Color3B& color) {
    if (pressed_) pressed_->setColor(color);
}

void Button9png::setDisabledColor(const engine::Color3B& color) {
    if (disabled_) disabled_->setColor(color);
}

void Button9png::replaceImages(const std::string&, const std::string&, const std::string&) {}

void Button9png::call(engine::Ref* sender) {
    if (callbackFn_) callbackFn_(sender);
}

void Button9png::selected() {
    MenuItem::selected();
    if (!normal_) return;
    show(disabled_, false);
    if (pressed_) {
        show(normal_, false);
        show(pressed_, true);
    }
}

void Button9png::unselected() {
    MenuItem::unselected();
    show(normal_, true);
    show(pressed_, false);
    show(disabled_, false);
}

void Button9png::setEnabled(bool enabled) {
    // The early return keeps a pressed image on show when the state does not change.
    if (enabled == enabled_) return;
    MenuItem::setEnabled(enabled);
    // Without a disabled image a disabled button keeps showing the normal one, since hiding it
    // would leave no image to see.
    if (enabled || !disabled_) {
        show(normal_, true);
        show(pressed_, false);
        show(disabled_, false);
    } else {
        show(normal_, false);
        show(pressed_, false);
        show(disabled_, true);
    }
}

} // namespace zl
