#pragma once

#include <string>

#include "engine/Node.h"

namespace zl {

// One label per byte of the text, laid out left to right; each letter but
// the last advances by its width times the factor ('P' always by 0.64).
// Bytes, not characters: only single-byte text lays out correctly.
class SingleLetterLabel : public engine::Node {
public:
    [[nodiscard]] static SingleLetterLabel* create(const std::string& text, const std::string& fontFile, int fontSize,
                                                   float advanceFactor);
    void setColor(const engine::Color3B& color) override;

private:
    bool initWithText(const std::string& text, const std::string& fontFile, int fontSize, float advanceFactor);
};

} // namespace zl
