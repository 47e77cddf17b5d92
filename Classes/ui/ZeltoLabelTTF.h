#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Label.h"
#include "engine/Node.h"

// A multi-line text as one TTF label per line, top down from y = 0; empty
// lines are dropped.
class ZeltoLabelTTF : public engine::Node {
public:
    [[nodiscard]] static ZeltoLabelTTF* create(const std::string& text, const std::string& font, float fontSize,
                                               const engine::Size& dimensions, engine::TextHAlignment alignment,
                                               const engine::Color3B& color, float lineSpacing);

private:
    bool init(const std::string& text, const std::string& font, float fontSize, const engine::Size& dimensions,
              engine::TextHAlignment alignment, const engine::Color3B& color, float lineSpacing);
};
