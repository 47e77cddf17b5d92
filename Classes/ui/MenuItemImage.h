/*
 * Defines menu items drawn from image files, with one construction path shared by the class and
 * its subclass. The create overloads differ only in which arguments they take, and end in make,
 * which returns an autoreleased item or null. The user's callback is kept in callbackFn_, apart
 * from the engine's own, and call() looks it up on each activation.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/MenuItem.h"
#include "ui/MoveInOutProtocol.h"

namespace zl {

// An image item whose activation runs the virtual call(sender).  A disabled
// name "" means no disabled image.
class MenuItemImage : public engine::MenuItemImage {
public:
    using Callback = std::function<void(engine::Ref*)>;

    [[nodiscard]] static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, const Callback& callback);
    [[nodiscard]] static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                               const std::string& disabled);
    // A bare nullptr as third argument does not compile, because it converts equally well to the
    // string of the overload above and to this Callback.
    [[nodiscard]] static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                               const Callback& callback);
    [[nodiscard]] static MenuItemImage* create(const std::string& normal, const std::string& selected);

    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const engine::MenuItem::Callback& callback) override;

    [[nodiscard]] virtual Callback getCallback() const { return callbackFn_; }
    // A new callback counts from the next activation, since the engine's lambda never holds the
    // old one. An empty one makes call() do nothing.
    virtual void setCallback(const Callback& callback) { callbackFn_ = callback; }
    virtual void call(engine::Ref* sender);

    // A new sprite from each file.
    void replaceImages(const std::string& normal, const std::string& selected, const std::string& disabled);

protected:
    template <class T>
    static T* make(const std::string& normal, const std::string& selected, const std::string& disabled,
                   const Callback& callback) {
        auto* item = new T();
        // Init can fail only before autorelease, so a plain delete is right here. Once
        // autoreleased, the item must be added to a parent or retained by the caller to outlive
        // the pool.
        if (!item->initWithNormalImage(normal, selected, disabled, nullptr)) {
            delete item;
            return nullptr;
        }
        // Init was given nullptr, so the callback arrives only here. The call is virtual: an
        // override in T receives it on a fully initialised item.
        item->setCallback(callback);
        item->autorelease();
        return item;
    }

    Callback callbackFn_;
};

// Joins the image item with MoveInOutProtocol. Its create overloads hide the inherited ones, so
// creating through this class yields this type and not a plain MenuItemImage.
class MenuItemImageInOut : public MenuItemImage, public MoveInOutProtocol {
public:
    [[nodiscard]] static MenuItemImageInOut* create(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled, const Callback& callback);
    [[nodiscard]] static MenuItemImageInOut* create(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled);
    [[nodiscard]] static MenuItemImageInOut* create(const std::string& normal, const std::string& selected,
                                                    const Callback& callback);
    [[nodiscard]] static MenuItemImageInOut* create(const std::string& normal, const std::string& selected);
};

} // namespace zl
