/*
 * Declares a dialog base whose init() assembles the frame through overridable drawing steps, and
 * three variants that fix its size. Callers pick the glyph with a CloseButtonType, put their
 * content in the body node and may set a callback that runs just before the dialog closes.
 */
#pragma once

#include <functional>
#include <string>

#include "ui/Abstract_Dialog.h"

namespace engine {
class Menu;
}

namespace zl {

class MenuItemText;

namespace DialogSystem {
enum CloseButtonType { Close = 0, Back = 1 };
}

// The framework's dialog look: a teal header, a white body over random
// line-art, and a close (cross) or back (chevron) glyph.
class StandardDialog : public Abstract_Dialog {
public:
    [[nodiscard]] static StandardDialog* create(const engine::Size& size, int type, int headerHeight = -1);
    // Must succeed before the getters below are used, since the nodes they return are null until
    // then.
    virtual bool init(const engine::Size& size, int type, int headerHeight = -1);
    using Abstract_Dialog::init;

    // Called from init(); an override has to set header_ and body_ itself or call this version,
    // which also calls generateBackground().
    virtual void generateGraphics(const engine::Size& size, int headerHeight);
    virtual void generateBackground(const engine::Size& size);

    // Its origin is the dialog's bottom left corner, and its height excludes the header.
    [[nodiscard]] engine::Node* getBody() const { return body_; }
    [[nodiscard]] engine::Node* getHeader() const { return header_; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu_; }
    [[nodiscard]] MenuItemText* getCloseButton() const { return closeButton_; }
    void setCloseButtonCallback(std::function<void()> callback) { closeButtonCallback_ = std::move(callback); }
    void onCloseButton();

    [[nodiscard]] static bool useSystemFont(const std::string& languageCode);

protected:
    // Needs menu_ to exist, because the glyph is added to it.
    void generateCloseButton(const engine::Size& size, int type);

    // These pointers hold no reference of their own; the nodes live as children in the dialog's
    // tree.
    engine::Node* body_ = nullptr;
    engine::Node* header_ = nullptr;
    engine::Menu* menu_ = nullptr;
    std::function<void()> closeButtonCallback_;
    MenuItemText* closeButton_ = nullptr;
};

class StandardDialogSmall : public StandardDialog {
public:
    [[nodiscard]] static StandardDialog* create(int type);
    virtual bool init(int type);
    using StandardDialog::init;
    [[nodiscard]] static engine::Size dialogSize();
};

class StandardDialogMedium : public StandardDialog {
public:
    [[nodiscard]] static StandardDialog* create(int type);
    virtual bool init(int type);
    using StandardDialog::init;
    [[nodiscard]] static engine::Size dialogSize();
};

// The whole visible rectangle, centred on it.
class StandardDialogLarge : public StandardDialog {
public:
    [[nodiscard]] static StandardDialog* create(int type);
    virtual bool init(int type);
    using StandardDialog::init;
};

} // namespace zl
