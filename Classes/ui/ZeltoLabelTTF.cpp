/*
 * Splits a text at its line feeds and stacks one label per piece as children of a plain node,
 * moving the pen down by each label's height plus the spacing. If a label cannot be made, init
 * fails and create deletes the node with the labels added so far.
 */
#include "ui/ZeltoLabelTTF.h"

#include <boost/algorithm/string.hpp>

#include <vector>

ZeltoLabelTTF* ZeltoLabelTTF::create(const std::string& text, const std::string& font, float fontSize,
                                     const engine::Size& dimensions, engine::TextHAlignment alignment,
                                     const engine::Color3B& color, float lineSpacing) {
    auto* node = new ZeltoLabelTTF();
    if (!node->init(text, font, fontSize, dimensions, alignment, color, lineSpacing)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ZeltoLabelTTF::init(const std::string& text, const std::string& font, float fontSize,
                         const engine::Size& dimensions, engine::TextHAlignment alignment,
                         const engine::Color3B& color, float lineSpacing) {
    if (!engine::Node::init()) return false;
    std::vector<std::string> lines;
    boost::split(lines, text, boost::is_any_of("\n"));
    float y = 0.f;
    for (const std::string& line : lines) {
        // "a\n\nb" splits into "a", "" and "b"; the empty piece adds no label and no gap.
        if (line.empty()) continue;
        // Height 0 leaves the label free to grow when a long line wraps at the given width.
        auto* label = engine::Label::createWithTTF(line, font, fontSize, engine::Size(dimensions.width, 0), alignment,
                                                   engine::TextVAlignment::TOP);
        if (!label) return false;
        label->setAnchorPoint({0, 1});
        label->setPosition({0, y});
        label->setColor(color);
        addChild(label);
        // With spacing 4 and labels 20 high, the tops lie at 0, -24 and -48.
        y -= lineSpacing + label->getContentSize().height;
    }
    return true;
}
