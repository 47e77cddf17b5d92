/*
 * Builds a line of text from separate one-letter labels so that their spacing can be tightened or
 * widened. Each label is placed at a running x, which then grows by the letter's scaled width.
 */
#include "ui/SingleLetterLabel.h"

#include <algorithm>

#include "ui/Label.h"

namespace zl {

SingleLetterLabel* SingleLetterLabel::create(const std::string& text, const std::string& fontFile, int fontSize,
                                             float advanceFactor) {
    auto* node = new SingleLetterLabel();
    if (!node->initWithText(text, fontFile, fontSize, advanceFactor)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SingleLetterLabel::initWithText(const std::string& text, const std::string& fontFile, int fontSize,
                                     float advanceFactor) {
    if (!Node::init()) return false;
    float x = 0.f;
    float height = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        Label* letter = Label::create(std::string(1, text[i]), fontFile, static_cast<float>(fontSize),
                                      engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                      engine::TextVAlignment::TOP);
        if (!letter) return false;
        letter->setAnchorPoint(engine::Vec2::ZERO);
        letter->setPosition(x, 0.f);
        addChild(letter);
        const engine::Size size = letter->getContentSize();
        const bool last = i + 1 == text.size();
        const float factor = last ? 1.f : (text[i] == 'P' ? 0.64f : advanceFactor);
        x += size.width * factor;
        height = std::max(height, size.height);
    }
    setContentSize({x, height});
    return true;
}

void SingleLetterLabel::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    // The letters are separate nodes, so the colour is handed to each of them.
    for (engine::Node* child : children_) child->setColor(color);
}

} // namespace zl
