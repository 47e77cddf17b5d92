#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/MenuItem.h"
#include "engine/Rect.h"

namespace engine {
class Label;
class Scale9Sprite;
} // namespace engine

namespace zl {

// The dialogs' button: normal, pressed and optional disabled nine-slice
// images with an optional centred label, clicked through a callback.
class Button9png : public engine::MenuItem {
public:
    using Callback = std::function<void(engine::Ref*)>;

    // rect and cap insets apply to every image; `label` is not used (labels
    // come through setLabel).  Null when an image cannot be made.
    [[nodiscard]] static Button9png* create(const std::string& normal, const std::string& pressed,
                                            const char* disabled, const Callback& callback, const engine::Rect& rect,
                                            const engine::Rect& capInsets, engine::Node* label = nullptr);
    [[nodiscard]] static Button9png* create(const std::string& normal, const std::string& pressed,
                                            const Callback& callback, const engine::Rect& rect,
                                            const engine::Rect& capInsets, engine::Node* label = nullptr);
    // Insets from the picture's edges; a negative right or bottom repeats
    // the left or top one.
    [[nodiscard]] static Button9png* create(const std::string& normal, const std::string& pressed,
                                            const engine::Size& size, const Callback& callback, float left,
                                            float top, float right = -1.f, float bottom = -1.f);

    void setSize(const engine::Size& size);
    void setLabel(engine::Label* label, float marginX, float marginY, bool resize);
    void setLabel(engine::Label* label, float marginX, float marginY, bool resize, const engine::Vec2& offset);
    void setText(const std::string& text, bool resize);
    // With alsoPressed the pressed image gets the colour at half strength.
    void setNormalColor(const engine::Color3B& color, bool alsoPressed = false);
    void setHoverColor(const engine::Color3B& color);
    void setDisabledColor(const engine::Color3B& color);
    void replaceImages(const std::string& normal, const std::string& pressed, const std::string& disabled);
    virtual void call(engine::Ref* sender);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void setCallbackFunction(const Callback& callback) { callbackFn_ = callback; }
    [[nodiscard]] engine::Scale9Sprite* getNormalImage() const { return normal_; }
    [[nodiscard]] engine::Scale9Sprite* getPressedImage() const { return pressed_; }
    [[nodiscard]] engine::Scale9Sprite* getDisabledImage() const { return disabled_; }
    [[nodiscard]] engine::Label* getLabel() const { return label_; }
    [[nodiscard]] engine::Label* getTTFLabel() const { return ttfLabel_; }

private:
    bool initWithImages(const std::string& normal, const std::string& pressed, const char* disabled,
                        const engine::Rect& rect, const engine::Rect& capInsets);
    void show(engine::Scale9Sprite* image, bool visible);

    Callback callbackFn_;
    engine::Scale9Sprite* normal_ = nullptr;  // children
    engine::Scale9Sprite* pressed_ = nullptr;
    engine::Scale9Sprite* disabled_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Label* ttfLabel_ = nullptr;
};

} // namespace zl
