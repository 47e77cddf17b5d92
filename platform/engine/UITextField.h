#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TextFieldTTF.h"

#include <functional>
#include <string>

namespace engine {
class EventListenerTouchOneByOne;
}

namespace engine::ui {

// A text input widget over TextFieldTTF.  A tap inside it attaches the input
// method (the keyboard comes up); the event callback hears attach, detach,
// insert and delete-backward, with the values 0 to 3 the callers rely on.
class TextField : public Node, public TextFieldDelegate {
public:
    enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
    using ccTextFieldCallback = std::function<void(Ref* sender, EventType type)>;

    // A font that is not a loadable file is a system font (the default one).
    [[nodiscard]] static TextField* create(const std::string& placeholder, const std::string& fontName,
                                           float fontSize);
    [[nodiscard]] static TextField* create();
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    void addEventListener(const ccTextFieldCallback& callback) { callback_ = callback; }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const;
    [[nodiscard]] int getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    [[nodiscard]] const std::string& getPlaceHolder() const;
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontSize(float size);
    void setFontName(const std::string& name);
    void setPasswordEnabled(bool enabled);
    [[nodiscard]] bool isPasswordEnabled() const;
    void setPasswordStyleText(const char* style);
    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    void setMaxLength(int length) { maxLength_ = length; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // false: the field keeps the content size set on it (the text box).
    void ignoreContentAdaptWithSize(bool ignore);
    void setTouchSize(const Size& size) { touchSize_ = size; }
    void setContentSize(const Size& size) override;
    void setEnabled(bool enabled) { enabled_ = enabled; }

    bool attachWithIME();
    bool detachWithIME();
    [[nodiscard]] bool isAttachedWithIME() const;
    [[nodiscard]] TextFieldTTF* getVirtualRenderer() const { return renderer_; }

protected:
    bool onTextFieldAttachWithIME(TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(TextFieldTTF* sender) override;
    bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t length) override;
    bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* text, size_t length) override;
    void onTextFieldDidInsertText(TextFieldTTF* sender) override;
    void onTextFieldDidDeleteBackward(TextFieldTTF* sender) override;
    void layoutRenderer();
    void notify(EventType type);

    TextFieldTTF* renderer_ = nullptr;  // child
    ccTextFieldCallback callback_;
    bool adaptToText_ = true;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    Size touchSize_;
    bool enabled_ = true;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
};

} // namespace engine::ui
