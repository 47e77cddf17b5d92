/*
 * A label whose typed text, placeholder and bullets share one drawn string. What was typed lives
 * in input_, and refresh() derives the drawn text and colour from it, so each setter here stores
 * its value and then calls refresh(). Text from the input method arrives through insertText() and
 * deleteBackward(), which ask the delegate first, then change input_, recount the characters,
 * redraw and notify the delegate.
 */
#include "engine/TextFieldTTF.h"

#include "engine/FontFace.h"

namespace engine {
namespace {

// Bytes of the last UTF-8 character of s.
size_t lastCharLength(const std::string& s) {
    if (s.empty()) return 0;
    // Continuation bytes have the form 10xxxxxx, so the count grows backwards until a lead byte or
    // the start of s. For "a" followed by C3 A9, A9 is a continuation and C3 is not, which gives
    // 2.
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
    return n;
}

} // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontFile,
                                                     float fontSize) {
    return textFieldWithPlaceHolder(placeholder, Size::ZERO, TextHAlignment::LEFT, fontFile, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontFile,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    if (!field->initWithPlaceHolder(placeholder, dimensions, alignment, fontFile, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontFile, float fontSize) {
    placeholder_ = placeholder;
    if (!initWithTTF("", fontFile, fontSize, dimensions, alignment, TextVAlignment::TOP)) {
        // A system font name: fall back like a system-font label.
        if (!initWithTTF("", getDefaultSystemFont(), fontSize, dimensions, alignment, TextVAlignment::TOP)) {
            return false;
        }
    }
    // The label was set up with an empty string; this puts the placeholder in it.
    refresh();
    return true;
}

// The calls are qualified with Label:: because this class's own setString() and setTextColor()
// would overwrite the typed text or colour and call refresh() again.
void TextFieldTTF::refresh() {
    if (input_.empty()) {
        Label::setTextColor(placeholderColor_);
        Label::setString(placeholder_);
    } else {
        Label::setTextColor(textColor_);
        if (secure_) {
            std::string bullets;
            // One bullet per character, not per byte: a single two-byte letter shows one bullet.
            for (int i = 0; i < charCount_; ++i) bullets += bullet_;
            Label::setString(bullets);
        } else {
            Label::setString(input_);
        }
    }
}

void TextFieldTTF::setString(const std::string& text) {
    input_ = text;
    charCount_ = static_cast<int>(utf8ToUtf32(input_).size());
    refresh();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refresh();
}

void TextFieldTTF::setColorSpaceHolder(const Color4B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextFieldTTF::setTextColor(const Color4B& color) {
    textColor_ = color;
    refresh();
}

void TextFieldTTF::setSecureTextEntry(bool secure) {
    secure_ = secure;
    refresh();
}

void TextFieldTTF::setPasswordTextStyle(const std::string& bullet) {
    // An empty bullet would make secure text invisible, so the previous one stays.
    if (bullet.empty()) return;
    bullet_ = bullet;
    refresh();
}

bool TextFieldTTF::attachWithIME() { return IMEDelegate::attachWithIME(); }
bool TextFieldTTF::detachWithIME() { return IMEDelegate::detachWithIME(); }

// The delegate answers true to refuse, hence the negation; without a delegate attaching is
// allowed.
bool TextFieldTTF::canAttachWithIME() { return !(delegate_ && delegate_->onTextFieldAttachWithIME(this)); }
void TextFieldTTF::didAttachWithIME() { attached_ = true; }
bool TextFieldTTF::canDetachWithIME() { return !(delegate_ && delegate_->onTextFieldDetachWithIME(this)); }
void TextFieldTTF::didDetachWithIME() { attached_ = false; }

// Only the part before the first newline is inserted, and the rest is dropped: "ab\ncd" adds "ab"
// and then detaches.
void TextFieldTTF::insertText(const char* text, size_t length) {
    std::string typed(text, length);
    const size_t newline = typed.find('\n');
    const std::string before = typed.substr(0, newline);
    if (!before.empty()) {
        if (!(delegate_ && delegate_->onTextFieldInsertText(this, before.data(), before.size()))) {
            input_ += before;
            charCount_ = static_cast<int>(utf8ToUtf32(input_).size());
            refresh();
            if (delegate_) delegate_->onTextFieldDidInsertText(this);
        }
    }
    if (newline == std::string::npos) return;
    // The newline is offered to the delegate separately, even if it refused the text before it.
    // Refusing the newline keeps the field attached.
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

// Removes a whole UTF-8 character, so input_ is never cut inside one. Empty input returns before
// the delegate is asked.
void TextFieldTTF::deleteBackward() {
    const size_t n = lastCharLength(input_);
    if (n == 0) return;
    const std::string removed = input_.substr(input_.size() - n);
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, removed.data(), removed.size())) return;
    input_.erase(input_.size() - n);
    charCount_ = static_cast<int>(utf8ToUtf32(input_).size());
    refresh();
    if (delegate_) delegate_->onTextFieldDidDeleteBackward(this);
}

} // namespace engine
