/*
 * Declares a button whose normal, pressed and disabled images are labels instead of pictures. The
 * create overloads take plain or translated text, with or without a fixed size, and share the
 * private build(). The three label pointers it fills in are what the setters and getters work on
 * later, while activation and callbacks are inherited from MenuItemSprite.
 */
#pragma once

#include <string>

#include "engine/Color.h"
#include "text/Translator.h"
#include "ui/MenuItemSprite.h"

namespace zl {

class Label;

// A text button: three labels of one text, font and size as its normal,
// pressed and disabled images.  With a size the labels are centred in it.
class MenuItemText : public MenuItemSprite {
public:
    [[nodiscard]] static MenuItemText* create(const std::string& text, const Callback& callback, float fontSize,
                                              const engine::Color3B& color, const std::string& fontFile);
    [[nodiscard]] static MenuItemText* create(const Translator::Result& text, const Callback& callback,
                                              float fontSize, const engine::Color3B& color,
                                              const std::string& fontFile);
    [[nodiscard]] static MenuItemText* create(const std::string& text, const Callback& callback,
                                              const engine::Size& size, float fontSize, const engine::Color3B& color,
                                              const std::string& fontFile);
    [[nodiscard]] static MenuItemText* create(const Translator::Result& text, const Callback& callback,
                                              const engine::Size& size, float fontSize, const engine::Color3B& color,
                                              const std::string& fontFile);

    // Sets all three states to one colour, so a separate pressed or disabled colour must be set
    // after it. create() calls it too.
    void setFontColor(const engine::Color3B& color);
    void setNormalFontColor(const engine::Color3B& color);
    void setSelectedFontColor(const engine::Color3B& color);
    void setDisabledFontColor(const engine::Color3B& color);

    // Each applies to all three labels, then takes the disabled label's size.
    void setText(const std::string& text);
    // Replaces the string only; the font stays until setFontName() is called.
    void setText(const Translator::Result& text);
    void setFontSize(float size);
    void setFontName(const std::string& fontFile);

    // The getters return null only before build() has filled the pointers, so not for an item that
    // came from create().
    [[nodiscard]] Label* getNormalLabel() const { return normalLabel_; }
    [[nodiscard]] Label* getSelectedLabel() const { return selectedLabel_; }
    [[nodiscard]] Label* getDisabledLabel() const { return disabledLabel_; }

private:
    // Defined in the source file, which is enough because only the create overloads there use it.
    template <class Text>
    static MenuItemText* build(const Text& text, const Callback& callback, const engine::Size* size, float fontSize,
                               const engine::Color3B& color, const std::string& fontFile);
    // Replaces the item's content size, including one that was given to create().
    void takeDisabledSize();

    // Plain pointers without a reference of their own: they are valid as long as the labels remain
    // the item's images, so replacing an image through the base class leaves the matching pointer
    // on the old label.
    Label* normalLabel_ = nullptr;  // children
    Label* selectedLabel_ = nullptr;
    Label* disabledLabel_ = nullptr;
};

} // namespace zl
