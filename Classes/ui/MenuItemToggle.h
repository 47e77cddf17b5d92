/*
 * Declares a menu toggle that keeps its user callback in a field of its own, and a variant that
 * can also slide in and out. Both are built by the shared template make(), which creates,
 * initialises, stores the callback, optionally binds it and autoreleases.
 */
#pragma once

#include <cstdarg>
#include <functional>

#include "engine/MenuItem.h"
#include "engine/Vector.h"
#include "ui/MoveInOutProtocol.h"

namespace zl {

// A toggle whose activation switches to the next sub-item and then runs the
// virtual call(sender).  One made by create() binds nothing: activating it
// only switches.
class MenuItemToggle : public engine::MenuItemToggle {
public:
    using Callback = std::function<void(engine::Ref*)>;

    // The list of sub-items ends with nullptr.
    [[nodiscard]] static MenuItemToggle* createWithTarget(const Callback& callback, engine::MenuItem* item, ...);
    [[nodiscard]] static MenuItemToggle* createWithTarget(const Callback& callback,
                                                          const engine::Vector<engine::MenuItem*>& items);
    // The target is not used.
    [[nodiscard]] static MenuItemToggle* createWithTarget(engine::Ref* target, const Callback& callback,
                                                          const engine::Vector<engine::MenuItem*>& items);
    [[nodiscard]] static MenuItemToggle* create(engine::MenuItem* item = nullptr);

    [[nodiscard]] virtual Callback getCallback() const { return callbackFn_; }
    // Only stores; whether activation reaches the callback was settled by make() through
    // bindCall().
    virtual void setCallback(const Callback& callback) { callbackFn_ = callback; }
    virtual void call(engine::Ref* sender);

protected:
    // T is the concrete class, so one body serves both toggles and returns the exact type. A
    // failed init deletes the object and answers null; on success the caller gets an autoreleased
    // object and must retain or attach it to keep it.
    template <class T>
    static T* make(const Callback& callback, const engine::Vector<engine::MenuItem*>& items, bool bind) {
        auto* item = new T();
        if (!item->initWithCallback(nullptr, items)) {
            delete item;
            return nullptr;
        }
        item->setCallback(callback);
        if (bind) item->bindCall();
        item->autorelease();
        return item;
    }
    static engine::Vector<engine::MenuItem*> collect(engine::MenuItem* first, va_list args);
    void bindCall();

    Callback callbackFn_;
};

// The move functions look for a node by casting from the mixin, and here the menu item side
// supplies it. The factories redeclared below hide the base ones of the same names.
class MenuItemToggleInOut : public MenuItemToggle, public MoveInOutProtocol {
public:
    [[nodiscard]] static MenuItemToggleInOut* createWithTarget(const Callback& callback, engine::MenuItem* item, ...);
    [[nodiscard]] static MenuItemToggleInOut* createWithTarget(const Callback& callback,
                                                               const engine::Vector<engine::MenuItem*>& items);
    [[nodiscard]] static MenuItemToggleInOut* create(engine::MenuItem* item = nullptr);
};

} // namespace zl
