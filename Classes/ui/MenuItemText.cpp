/*
 * Builds text buttons from three labels and keeps them alike when text, font or size change. All
 * create overloads lead to build(), which makes the labels, hands them to the sprite item as its
 * images and remembers them for the setters. The setters for text and font change every label
 * first and then resize the item, while colours can be set for each state.
 */
#include "ui/MenuItemText.h"

#include "ui/Label.h"

namespace zl {

// Text is a std::string or a Translator::Result and goes to Label::create unchanged. A null size
// means the caller gave none; the pointer is used only during this call.
template <class Text>
MenuItemText* MenuItemText::build(const Text& text, const Callback& callback, const engine::Size* size,
                                  float fontSize, const engine::Color3B& color, const std::string& fontFile) {
    Label* labels[3] = {};
    for (Label*& label : labels) {
        label = Label::create(text, fontFile, fontSize, engine::Size::ZERO, engine::TextHAlignment::CENTER,
                              engine::TextVAlignment::TOP);
        // No item exists yet at this point, so there is nothing to delete.
        if (!label) return nullptr;
    }
    auto* item = new MenuItemText();
    if (!item->initWithNormalSprite(labels[0], labels[1], labels[2], nullptr)) {
        delete item;
        return nullptr;
    }
    // The pointers must be set before setFontColor(), because the colour setters skip null labels
    // and the colour would be lost silently.
    item->normalLabel_ = labels[0];
    item->selectedLabel_ = labels[1];
    item->disabledLabel_ = labels[2];
    item->setCallback(callback);
    item->setFontColor(color);
    if (size) {
        for (Label* label : labels) {
            // With the anchor in its middle, a label placed at half the size is centred: for 200
            // by 60 it sits at (100, 30), whatever its text width.
            label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            label->setPosition(size->width / 2.f, size->height / 2.f);
        }
        item->setContentSize(*size);
    }
    item->autorelease();
    return item;
}

MenuItemText* MenuItemText::create(const std::string& text, const Callback& callback, float fontSize,
                                   const engine::Color3B& color, const std::string& fontFile) {
    return build(text, callback, nullptr, fontSize, color, fontFile);
}

MenuItemText* MenuItemText::create(const Translator::Result& text, const Callback& callback, float fontSize,
                                   const engine::Color3B& color, const std::string& fontFile) {
    return build(text, callback, nullptr, fontSize, color, fontFile);
}

MenuItemText* MenuItemText::create(const std::string& text, const Callback& callback, const engine::Size& size,
                                   float fontSize, const engine::Color3B& color, const std::string& fontFile) {
    return build(text, callback, &size, fontSize, color, fontFile);
}

MenuItemText* MenuItemText::create(const Translator::Result& text, const Callback& callback, const engine::Size& size,
                                   float fontSize, const engine::Color3B& color, const std::string& fontFile) {
    return build(text, callback, &size, fontSize, color, fontFile);
}

void MenuItemText::setFontColor(const engine::Color3B& color) {
    setNormalFontColor(color);
    setSelectedFontColor(color);
    setDisabledFontColor(color);
}

void MenuItemText::setNormalFontColor(const engine::Color3B& color) {
    // Color3B has no alpha, so the text is made fully opaque.
    if (normalLabel_) normalLabel_->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
}

void MenuItemText::setSelectedFontColor(const engine::Color3B& color) {
    if (selectedLabel_) selectedLabel_->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
}

void MenuItemText::setDisabledFontColor(const engine::Color3B& color) {
    if (disabledLabel_) disabledLabel_->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
}

// The setters below give all three labels the same text and font, so one label's size can stand
// for the item. They must call this after their loop, or the old size would be taken.
void MenuItemText::takeDisabledSize() {
    if (disabledLabel_) setContentSize(disabledLabel_->getContentSize());
}

void MenuItemText::setText(const std::string& text) {
    for (Label* label : {normalLabel_, selectedLabel_, disabledLabel_}) {
        if (label) label->setString(text);
    }
    takeDisabledSize();
}

// Only the text string is used here, whereas create() passes the whole result to Label::create.
void MenuItemText::setText(const Translator::Result& text) { setText(text.text); }

void MenuItemText::setFontSize(float size) {
    for (Label* label : {normalLabel_, selectedLabel_, disabledLabel_}) {
        if (label) label->setFontSize(size);
    }
    takeDisabledSize();
}

void MenuItemText::setFontName(const std::string& fontFile) {
    for (Label* label : {normalLabel_, selectedLabel_, disabledLabel_}) {
        if (label) label->setTTFFont(fontFile);
    }
    takeDisabledSize();
}

} // namespace zl
