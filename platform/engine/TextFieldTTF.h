#pragma once

#include "engine/IMEDispatcher.h"
#include "engine/Label.h"

#include <string>

namespace engine {

class TextFieldTTF;

// May refuse what happens to a text field: each returns true to refuse.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldInsertText(TextFieldTTF*, const char*, size_t) { return false; }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t) { return false; }
    // After the text changed.
    virtual void onTextFieldDidInsertText(TextFieldTTF*) {}
    virtual void onTextFieldDidDeleteBackward(TextFieldTTF*) {}
};

// A label that takes typed text from the input method.  Empty, it shows its
// placeholder in the placeholder colour; with secure entry every character
// shows as a bullet.  A typed newline ends the input (detaches).
class TextFieldTTF : public Label, public IMEDelegate {
public:
    [[nodiscard]] static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder,
                                                                const std::string& fontFile, float fontSize);
    [[nodiscard]] static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                                TextHAlignment alignment, const std::string& fontFile,
                                                                float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontFile, float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] TextFieldDelegate* getDelegate() const { return delegate_; }

    // The typed text (not the placeholder or bullets shown).
    void setString(const std::string& text) override;
    [[nodiscard]] const std::string& getString() const override { return input_; }
    [[nodiscard]] int getCharCount() const { return charCount_; }
    void setPlaceHolder(const std::string& placeholder);
    [[nodiscard]] const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color4B& color);
    [[nodiscard]] const Color4B& getColorSpaceHolder() const { return placeholderColor_; }
    void setTextColor(const Color4B& color);
    void setSecureTextEntry(bool secure);
    [[nodiscard]] bool isSecureTextEntry() const { return secure_; }
    void setPasswordTextStyle(const std::string& bullet);
    // The text as drawn (placeholder, bullets or the text).
    [[nodiscard]] const std::string& getDisplayedString() const { return Label::getString(); }
    [[nodiscard]] bool isAttachedWithIME() const { return attached_; }

    bool attachWithIME() override;
    bool detachWithIME() override;

protected:
    bool canAttachWithIME() override;
    void didAttachWithIME() override;
    bool canDetachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    [[nodiscard]] const std::string& getContentText() override { return input_; }

    void refresh();

    TextFieldDelegate* delegate_ = nullptr;
    std::string input_;
    std::string placeholder_;
    int charCount_ = 0;
    Color4B textColor_ = Color4B::WHITE;
    Color4B placeholderColor_ = Color4B(127, 127, 127, 255);
    bool secure_ = false;
    std::string bullet_ = "\xe2\x80\xa2";
    bool attached_ = false;
};

} // namespace engine
