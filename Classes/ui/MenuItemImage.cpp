/*
 * Builds image menu items from file names and routes their activation to a replaceable callback.
 * Every factory goes through make, which constructs the item, runs initWithNormalImage and then
 * stores the caller's callback. Initialisation gives the engine a small lambda instead of that
 * callback, so an activation travels from the engine to the virtual call() and from there to
 * callbackFn_.
 */
#include "ui/MenuItemImage.h"

#include "engine/Sprite.h"

namespace zl {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    return make<MenuItemImage>(normal, selected, disabled, callback);
}
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return make<MenuItemImage>(normal, selected, disabled, nullptr);
}
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
    return make<MenuItemImage>(normal, selected, "", callback);
}
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return make<MenuItemImage>(normal, selected, "", nullptr);
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const engine::MenuItem::Callback& callback) {
    // The base gets nullptr because the engine's callback is installed below. If the base fails,
    // nothing here has been changed yet; a null callback leaves callbackFn_ as it was.
    if (!engine::MenuItemImage::initWithNormalImage(normal, selected, disabled, nullptr)) return false;
    if (callback) callbackFn_ = callback;
    // The qualified name matters: plain setCallback is this class's own version, which would store
    // the lambda in callbackFn_, and call() would then invoke itself without end.
    engine::MenuItem::setCallback([this](engine::Ref* sender) { call(sender); });
    return true;
}

void MenuItemImage::call(engine::Ref* sender) {
    if (callbackFn_) callbackFn_(sender);
}

// All three slots are set on each call, so a caller that wants to change one image must pass the
// current names of the other two as well. An empty name passes null for its slot.
void MenuItemImage::replaceImages(const std::string& normal, const std::string& selected,
                                  const std::string& disabled) {
    auto load = [](const std::string& file) -> engine::Node* {
        return file.empty() ? nullptr : engine::Sprite::create(file);
    };
    setNormalImage(load(normal));
    setSelectedImage(load(selected));
    setDisabledImage(load(disabled));
}

MenuItemImageInOut* MenuItemImageInOut::create(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, const Callback& callback) {
    return make<MenuItemImageInOut>(normal, selected, disabled, callback);
}
MenuItemImageInOut* MenuItemImageInOut::create(const std::string& normal, const std::string& selected,
                                               const std::string& disabled) {
    return make<MenuItemImageInOut>(normal, selected, disabled, nullptr);
}
MenuItemImageInOut* MenuItemImageInOut::create(const std::string& normal, const std::string& selected,
                                               const Callback& callback) {
    return make<MenuItemImageInOut>(normal, selected, "", callback);
}
MenuItemImageInOut* MenuItemImageInOut::create(const std::string& normal, const std::string& selected) {
    return make<MenuItemImageInOut>(normal, selected, "", nullptr);
}

} // namespace zl
