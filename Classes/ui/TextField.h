#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Size.h"
#include "engine/TextFieldTTF.h"
#include "ui/CustomRenderCommand.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace engine

namespace zl {

// A single-line input on the engine's IME field: placeholder, password
// mode, upper-casing, a byte limit, one focused field at a time, and the
// scene shifted up while the keyboard covers the field.
class TextField : public engine::TextFieldTTF {
public:
    using TextChangedCallback = std::function<void(TextField*)>;

    [[nodiscard]] static TextField* create(const std::string& text, const std::string& fontName, float fontSize,
                                           bool unbounded);
    bool init(const std::string& text, const std::string& fontName, float fontSize, bool unbounded);
    ~TextField() override;

    void setSize(const engine::Size& size) { size_ = size; }
    [[nodiscard]] const engine::Size& getSize() const { return size_; }
    void setMaxLength(int length) { maxLength_ = length; }
    [[nodiscard]] int getMaxLength() const { return maxLength_; }
    void setPasswordMode(bool password);
    void setUppercase(bool uppercase) { uppercase_ = uppercase; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    void setPlaceHolder(const std::string& text);
    void setPlaceholderFont(const std::string& fontName);
    void setPlaceholderColor(const engine::Color3B& color);
    void setColor(const engine::Color3B& color) override;
    void setTextColor(const engine::Color3B& color) { setColor(color); }
    void setTextChangedCallback(TextChangedCallback callback) { textChanged_ = std::move(callback); }
    [[nodiscard]] const std::string& getTypedText() const { return typed_; }
    [[nodiscard]] bool isFocused() const { return focused_; }
    [[nodiscard]] int getKeyboardType() const { return keyboardType_; }

    void focus();
    void unfocus();

    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    void keyboardWillShow(engine::IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(engine::IMEKeyboardNotificationInfo& info) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    // What the drawing is clipped to: the box in world points, widened
    // vertically so descenders and the cursor show.
    [[nodiscard]] engine::Rect getClipRectInWorld() const;

    static TextField* currentFocused;

private:
    void placeholderStep();
    // False when there is nothing to delete or the delegate refuses.
    bool removeLastCharacter();
    void showTyped();

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained
    int keyboardType_ = 0;
    int keyboardHeight_ = 0;
    bool unbounded_ = false;
    std::string placeholderFont_;
    std::string textFont_;
    float fontSize_ = 0;
    std::string placeholder_;
    engine::Color3B placeholderColor_{128, 128, 128};
    engine::Color3B textColor_{0, 0, 0};
    std::string typed_;
    bool password_ = false;
    bool uppercase_ = false;
    engine::Size size_;
    int maxLength_ = -1;
    bool focused_ = false;
    engine::Label* cursor_ = nullptr;
    TextChangedCallback textChanged_;
    int touchPriority_ = -518;
    CallbackRenderCommand clipBegin_;
    CallbackRenderCommand clipEnd_;
};

} // namespace zl
