#pragma once

#include <functional>

#include "engine/MenuItem.h"

namespace zl {

// A sprite item whose activation runs the virtual call(sender): first
// preCallback, then the callback.  Hooks and callback may be empty.
class MenuItemSprite : public engine::MenuItemSprite {
public:
    using Callback = std::function<void(engine::Ref*)>;
    using Hook = std::function<void()>;

    [[nodiscard]] static MenuItemSprite* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                                const Callback& callback);
    [[nodiscard]] static MenuItemSprite* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled);
    [[nodiscard]] static MenuItemSprite* create(engine::Node* normal, engine::Node* selected,
                                                const Callback& callback);

    bool initWithNormalSprite(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                              const engine::MenuItem::Callback& callback) override;

    [[nodiscard]] virtual Callback getCallback() const { return callbackFn_; }
    virtual void setCallback(const Callback& callback) { callbackFn_ = callback; }
    virtual void call(engine::Ref* sender);

    void selected() override;
    void unselected() override;

    // Each named sprite frame becomes that image; a null name removes it.
    void replaceImages(const char* normal, const char* selected, const char* disabled);
    void replaceImages(engine::Node* normal, engine::Node* selected, engine::Node* disabled);

    Hook preCallback;
    Hook selectedCallback;
    Hook unselectedCallback;

protected:
    // Builds any subclass the way the factories above do.
    template <class T>
    static T* make(engine::Node* normal, engine::Node* selected, engine::Node* disabled, const Callback& callback) {
        auto* item = new T();
        if (!item->initWithNormalSprite(normal, selected, disabled, nullptr)) {
            delete item;
            return nullptr;
        }
        item->setCallback(callback);
        item->autorelease();
        return item;
    }

    Callback callbackFn_;
};

} // namespace zl
