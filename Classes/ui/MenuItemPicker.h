#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MenuItem.h"
#include "ui/PickerView.h"

namespace zl {

class Label;

// A menu item that opens a picker list of its entries and remembers the
// choice in the user-defaults store; its label shows the choice.
class MenuItemPicker : public engine::MenuItemSprite {
public:
    using Entry = PickerView::Entry;
    using Choice = PickerView::Choice;
    using ChangeCallback = std::function<void(const Choice&)>;

    [[nodiscard]] static MenuItemPicker* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                                const char* defaultText, const char* font,
                                                const engine::Color3B& color, float fontSize,
                                                const std::vector<Entry>& entries, int maxTicked,
                                                const ChangeCallback& changeCallback);
    [[nodiscard]] static MenuItemPicker* create(engine::Node* normal, engine::Node* selected,
                                                const char* defaultText, const char* font,
                                                const engine::Color3B& color, float fontSize,
                                                const std::vector<Entry>& entries, int maxTicked,
                                                const ChangeCallback& changeCallback);
    ~MenuItemPicker() override;

    // Runs when the item is activated: opens the list.
    virtual void call(engine::Ref* sender);

    // Each named sprite frame becomes that image; a null name removes it.
    void replaceImages(const char* normal, const char* selected, const char* disabled);
    void replaceImages(engine::Node* normal, engine::Node* selected, engine::Node* disabled);

    // The label text for `count` ticked entries.
    [[nodiscard]] std::string getTextOfLabel(int count) const;
    void setText();
    void changeText();
    // Takes the choice and stores its display texts.
    void setMap(const Choice& choice);
    void callCloseCallbackContainer(const Choice& choice);

    [[nodiscard]] const Choice& getChoice() const { return choice_; }
    [[nodiscard]] Label* getLabel() const { return label_; }

private:
    bool init(engine::Node* normal, engine::Node* selected, engine::Node* disabled, const char* defaultText,
              const char* font, const engine::Color3B& color, float fontSize, const std::vector<Entry>& entries,
              int maxTicked, const ChangeCallback& changeCallback);

    ChangeCallback changeCallback_;
    std::vector<Entry> entries_;
    int maxTicked_ = 1;
    std::string font_;
    engine::Color3B color_;
    float fontSize_ = 0.f;
    std::string defaultText_;
    Choice choice_;
    Label* label_ = nullptr;
    // Expires with the item: a list still open then must not call it back.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace zl
