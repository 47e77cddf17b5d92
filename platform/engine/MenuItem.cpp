#include "engine/MenuItem.h"

#include "engine/Sprite.h"

#include <algorithm>

namespace engine {
// --- MenuItem ---------------------------------------------------------------

MenuItem::MenuItem() { anchorPoint_ = Vec2::ANCHOR_MIDDLE; }

MenuItem* MenuItem::create() { return create(nullptr); }
MenuItem* MenuItem::create(const Callback& callback) {
    return createAutoreleasedWith<MenuItem>([&](MenuItem* m) { return m->initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefGuard keep(this);  // the callback may remove the item
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const {
    const Vec2 anchor = getAnchorPointInPoints();
    return {position_.x - anchor.x * scaleX_, position_.y - anchor.y * scaleY_, contentSize_.width * scaleX_,
            contentSize_.height * scaleY_};
}

// --- MenuItemSprite ---------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr);
}
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    return createAutoreleasedWith<MenuItemSprite>(
        [&](MenuItemSprite* m) { return m->initWithNormalSprite(normal, selected, disabled, callback); });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normalImage_) setContentSize(normalImage_->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

Node* MenuItemSprite::replaceImage(Node* current, Node* image) {
    if (image == current) return current;
    if (image) {
        addChild(image);
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(0, 0);
    }
    if (current) removeChild(current, true);
    return image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    normalImage_ = replaceImage(normalImage_, image);
    if (normalImage_) setContentSize(normalImage_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    selectedImage_ = replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    disabledImage_ = replaceImage(disabledImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_;
    if (!enabled_) {
        if (disabledImage_) shown = disabledImage_;
    } else if (selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

// --- MenuItemImage ----------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return create(normal, selected, "", nullptr);
}
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, const Callback& callback) {
    return create(normal, selected, "", callback);
}
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    return createAutoreleasedWith<MenuItemImage>(
        [&](MenuItemImage* m) { return m->initWithNormalImage(normal, selected, disabled, callback); });
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const Callback& callback) {
    auto load = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    return initWithNormalSprite(load(normal), load(selected), load(disabled), callback);
}

// --- MenuItemToggle ---------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, MenuItem* item, ...) {
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.pushBack(i);
    va_end(args);
    return createWithCallback(callback, items);
}

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const Vector<MenuItem*>& items) {
    return createAutoreleasedWith<MenuItemToggle>(
        [&](MenuItemToggle* m) { return m->initWithCallback(callback, items); });
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    Vector<MenuItem*> items;
    if (item) items.pushBack(item);
    return createWithCallback(nullptr, items);
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const Vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    subItems_ = items;
    selectedIndex_ = UINT32_MAX;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.pushBack(item);
    if (subItems_.size() == 1) {
        selectedIndex_ = UINT32_MAX;
        setSelectedIndex(0);
    }
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index == selectedIndex_ || index >= subItems_.size()) return;
    if (MenuItem* current = subItems_.at(selectedIndex_); current && current->getParent() == this) {
        removeChild(current, false);
    }
    selectedIndex_ = index;
    MenuItem* item = subItems_.at(index);
    addChild(item);
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2.f, size.height / 2.f);
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

} // namespace engine
