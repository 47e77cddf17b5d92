#pragma once

#include <string>

#include "engine/Label.h"
#include "text/Translator.h"

namespace zl {

// A TTF label made from a translation: the language's default hints and then
// the key's own set the font size and scale; the key's offset shifts the
// drawing only (in the parent's space), so position and size read as set.
class Label : public engine::Label {
public:
    [[nodiscard]] static Label* create(const Translator::Result& result, const std::string& fontFile, float fontSize,
                                       const engine::Size& dimensions = engine::Size::ZERO,
                                       engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);
    [[nodiscard]] static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                                       const engine::Size& dimensions = engine::Size::ZERO,
                                       engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);

    // Plain text: hints and offset stay.
    void setString(const std::string& text) override;
    // A translation: its hints and offset replace the previous ones.
    void setString(const Translator::Result& result);
    using engine::Label::getString;

    // Sets the font size when the text is longer than n bytes.
    bool resizeForLength(size_t n, float fontSize);

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    [[nodiscard]] const engine::Mat4& getOffsetMatrix() const { return offset_; }

private:
    void applyHints(const Translator::Result& result, bool setSize);

    engine::Mat4 offset_ = engine::Mat4::IDENTITY;
};

} // namespace zl
