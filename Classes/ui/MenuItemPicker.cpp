/*
 * Shows a menu item whose activation opens a list of entries, and carries the result back into the
 * label and the user-defaults store. init() saves the settings and builds the label; call() opens
 * the list with the current choice. When the list reports a choice, callCloseCallbackContainer()
 * tells the change callback first and then setMap() keeps the choice, writes its texts to the
 * store and refreshes the label. The label of a single entry is read back from the store, so
 * writing must come before refreshing.
 */
#include "ui/MenuItemPicker.h"

#include "audio/SoundsController.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "ui/Label.h"

namespace zl {

MenuItemPicker* MenuItemPicker::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                       const char* defaultText, const char* font, const engine::Color3B& color,
                                       float fontSize, const std::vector<Entry>& entries, int maxTicked,
                                       const ChangeCallback& changeCallback) {
    auto* item = new MenuItemPicker();
    if (!item->init(normal, selected, disabled, defaultText, font, color, fontSize, entries, maxTicked,
                    changeCallback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemPicker* MenuItemPicker::create(engine::Node* normal, engine::Node* selected, const char* defaultText,
                                       const char* font, const engine::Color3B& color, float fontSize,
                                       const std::vector<Entry>& entries, int maxTicked,
                                       const ChangeCallback& changeCallback) {
    return create(normal, selected, nullptr, defaultText, font, color, fontSize, entries, maxTicked, changeCallback);
}

MenuItemPicker::~MenuItemPicker() = default;

bool MenuItemPicker::init(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                          const char* defaultText, const char* font, const engine::Color3B& color, float fontSize,
                          const std::vector<Entry>& entries, int maxTicked, const ChangeCallback& changeCallback) {
    // The engine's callback goes straight to the virtual call(), so a subclass can change what
    // activation does. On failure no field has been set and create() deletes the item.
    if (!initWithNormalSprite(normal, selected, disabled, [this](engine::Ref* sender) { call(sender); })) {
        return false;
    }
    changeCallback_ = changeCallback;
    entries_ = entries;
    maxTicked_ = maxTicked;
    // Assigning a null pointer to a std::string is undefined, so null is replaced first, here and
    // for the default text.
    font_ = font ? font : "";
    color_ = color;
    fontSize_ = fontSize;
    defaultText_ = defaultText ? defaultText : "";
    // Must come last: it reads the font, colour, size and default text set above, and the content
    // size left by the sprite init.
    setText();
    return true;
}

void MenuItemPicker::call(engine::Ref*) {
    SoundsController::shared()->playEffect("zlsounds/click.mp3");
    // The list works on a copy, so choice_ stays unchanged until the callback reports. The lambda
    // holds only a weak_ptr, because a shared one would keep the token alive and the expiry test
    // could never succeed.
    PickerView* list = PickerView::create(entries_, maxTicked_, Choice(choice_),
                                          [this, alive = std::weak_ptr<int>(lifetime_)](const Choice& choice) {
                                              if (!alive.expired()) callCloseCallbackContainer(choice);
                                          });
    if (list) list->show();
}

void MenuItemPicker::replaceImages(const char* normal, const char* selected, const char* disabled) {
    auto frame = [](const char* name) -> engine::Node* {
        return name ? engine::Sprite::createWithSpriteFrameName(name) : nullptr;
    };
    replaceImages(frame(normal), frame(selected), frame(disabled));
}

void MenuItemPicker::replaceImages(engine::Node* normal, engine::Node* selected, engine::Node* disabled) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
}

void MenuItemPicker::callCloseCallbackContainer(const Choice& choice) {
    if (!changeCallback_) return;
    // Runs before setMap(), so during the callback getChoice() still returns the previous choice
    // and the new one is only in the argument.
    changeCallback_(Choice(choice));
    setMap(choice);
}

void MenuItemPicker::setMap(const Choice& choice) {
    choice_ = choice;
    // An empty choice puts the default text back and returns without writing to the store.
    if (choice_.empty()) {
        if (label_) label_->setString(defaultText_);
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Keys count positions in the choice, not the entries' indices: three ticked entries with
    // indices 2, 5 and 7 are written as set-0, set-1 and set-2.
    int c = 0;
    for (const auto& [index, entry] : choice_) {
        // "set-0" is also the language choice's key: a picker of anything
        // but the language overwrites the language.
        store->setStringForKey("set-" + std::to_string(c++), PickerView::displayText(entry));
    }
    store->flush();
    // Comes after the writes because for one entry the label text is read from set-0; refreshing
    // earlier would show the value stored before.
    changeText();
}

// A count of 3 gives "selected items: 3". Below 2 the result depends on choice_, not on the count:
// the default text when nothing is chosen, otherwise the stored text, with the default as fallback
// if the store has none.
std::string MenuItemPicker::getTextOfLabel(int count) const {
    if (count >= 2) return "selected items: " + std::to_string(count);
    if (choice_.empty()) return defaultText_;
    std::string stored = engine::UserDefault::getInstance()->getStringForKey("set-0");
    return stored.empty() ? defaultText_ : stored;
}

void MenuItemPicker::setText() {
    const std::string text = getTextOfLabel(1);
    // An empty text creates no label, and changeText() then has nothing to update.
    if (!text.empty()) {
        label_ = Label::create(text, font_, fontSize_, engine::Size::ZERO, engine::TextHAlignment::CENTER);
        if (label_) {
            label_->setColor(color_);
            // The centre is worked out once, from the content size at this moment: an item of 200
            // by 60 puts the label at (100, 30).
            label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
            addChild(label_);
        }
    }
    if (label_ && choice_.size() > 1) label_->setString(getTextOfLabel(static_cast<int>(choice_.size())));
}

void MenuItemPicker::changeText() {
    if (label_) label_->setString(getTextOfLabel(static_cast<int>(choice_.size())));
}

} // namespace zl
