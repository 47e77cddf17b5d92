#pragma once

#include "engine/Node.h"
#include "engine/Vector.h"

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// A touchable entry of a Menu.  activate() runs the callback (with the item
// as sender) when the item is enabled; selected()/unselected() follow the
// finger; subclasses override them to change their look.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    [[nodiscard]] static MenuItem* create();
    [[nodiscard]] static MenuItem* create(const Callback& callback);
    bool init() override { return initWithCallback(nullptr); }
    virtual bool initWithCallback(const Callback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    [[nodiscard]] virtual bool isEnabled() const { return enabled_; }
    [[nodiscard]] virtual bool isSelected() const { return selected_; }
    void setCallback(const Callback& callback) { callback_ = callback; }
    // The item's rectangle in its parent's space.
    [[nodiscard]] Rect rect() const;

    MenuItem();

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by up to three nodes of any kind: normal, selected (while
// pressed) and disabled (while disabled; the normal one without it).
class MenuItemSprite : public MenuItem {
public:
    [[nodiscard]] static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    [[nodiscard]] static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    [[nodiscard]] static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                                const Callback& callback);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return normalImage_; }
    [[nodiscard]] Node* getSelectedImage() const { return selectedImage_; }
    [[nodiscard]] Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    virtual void updateImagesVisibility();
    Node* replaceImage(Node* current, Node* image);

    Node* normalImage_ = nullptr;  // children
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// A sprite item from picture files ("" or a missing file leaves that image out).
class MenuItemImage : public MenuItemSprite {
public:
    [[nodiscard]] static MenuItemImage* create(const std::string& normal, const std::string& selected);
    [[nodiscard]] static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                               const Callback& callback);
    [[nodiscard]] static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, const Callback& callback);
    virtual bool initWithNormalImage(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback);
};

// Shows one of its sub-items; activating it first moves to the next index
// (wrapping), then runs the callback.  Starts at index 0; sub-items are retained.
class MenuItemToggle : public MenuItem {
public:
    // The list of items ends with nullptr.
    [[nodiscard]] static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* item, ...);
    [[nodiscard]] static MenuItemToggle* createWithCallback(const Callback& callback, const Vector<MenuItem*>& items);
    [[nodiscard]] static MenuItemToggle* create(MenuItem* item);
    bool initWithCallback(const Callback& callback, const Vector<MenuItem*>& items);
    void addSubItem(MenuItem* item);

    void setSelectedIndex(unsigned index);
    [[nodiscard]] unsigned getSelectedIndex() const { return selectedIndex_; }
    [[nodiscard]] MenuItem* getSelectedItem() const { return subItems_.at(selectedIndex_); }
    [[nodiscard]] Vector<MenuItem*>& getSubItems() { return subItems_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    using MenuItem::initWithCallback;
    Vector<MenuItem*> subItems_;
    unsigned selectedIndex_ = 0;
    bool showing_ = false;
};

} // namespace engine
