/*
 * Creates labels whose size and scale can be overridden by translation hints, and draws them
 * shifted by the translation's offset. Creation settles the font size before the engine label is
 * built and then applies scale and offset; setString() with a translation does all three on the
 * living label. The offset lives in its own matrix that visit() slips in.
 */
#include "ui/Label.h"

namespace zl {
namespace {

// The language's default hint, then the key's own, each where given.
float hinted(float value, float languageDefault, float own) {
    // A negative hint means not given, while 0 counts as given: size 20 with default 18 and own -1
    // gives 18, and with own 24 gives 24.
    if (languageDefault >= 0.f) value = languageDefault;
    if (own >= 0.f) value = own;
    return value;
}

} // namespace

Label* Label::create(const Translator::Result& result, const std::string& fontFile, float fontSize,
                     const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                     engine::TextVAlignment vAlignment) {
    const Translator::MetaData* defaults = tr.getDefaultHints();
    const float size = hinted(fontSize, defaults ? defaults->fontSize : -1.f, result.fontSize);
    auto* label = new Label();
    if (!label->initWithTTF(result.text, fontFile, size, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    // The size already went into initWithTTF(), so just scale and offset are left to apply.
    label->applyHints(result, false);
    label->autorelease();
    return label;
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                     engine::TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

void Label::applyHints(const Translator::Result& result, bool setSize) {
    const Translator::MetaData* defaults = tr.getDefaultHints();
    if (setSize) {
        const float size = hinted(getFontSize(), defaults ? defaults->fontSize : -1.f, result.fontSize);
        if (size != getFontSize()) setFontSize(size);
    }
    setScale(hinted(getScale(), defaults ? defaults->scale : -1.f, result.scale));
    // Rebuilt from identity, so the offsets of successive translations do not add up.
    offset_ = engine::Mat4::IDENTITY;
    offset_.translate(result.offsetX, result.offsetY, 0.f);
}

void Label::setString(const std::string& text) { engine::Label::setString(text); }

void Label::setString(const Translator::Result& result) {
    engine::Label::setString(result.text);
    applyHints(result, true);
}

bool Label::resizeForLength(size_t n, float fontSize) {
    // Text of exactly n bytes is left alone: with n 10, 11 bytes are resized. A non-ASCII letter
    // in UTF-8 counts as two or more.
    if (getString().size() <= n) return false;
    setFontSize(fontSize);
    return true;
}

void Label::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    engine::Label::visit(renderer, parentTransform * offset_, parentFlags);
}

} // namespace zl
