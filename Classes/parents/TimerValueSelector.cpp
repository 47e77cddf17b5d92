/*
 * Lets the user step through a fixed list of minute values and applies each choice to the shared
 * gameplay timer immediately. init() lays out the arrows and labels and looks up the stored limit
 * in the list. An arrow tap then moves the index, wrapping at both ends, and show() writes the
 * value to both the label and the timer. Building the node only reads the timer, so a limit stays
 * as it was until an arrow is tapped.
 */
#include "parents/TimerValueSelector.h"

#include <string>

#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Menu.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/GameplayTimer.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"

namespace zl {
namespace {

constexpr const char* kLeftChevron = "\xEF\x81\x93";   // U+F053
constexpr const char* kRightChevron = "\xEF\x81\x94";  // U+F054
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kGrey(85, 85, 85);
const engine::Color3B kOrange(255, 130, 0);

} // namespace

TimerValueSelector* TimerValueSelector::create() { return engine::createAutoreleased<TimerValueSelector>(); }

bool TimerValueSelector::init() {
    if (!engine::Node::init()) return false;
    // A short limit for testers who cannot wait a quarter of an hour.
    if (Debugger::flag5) values_.push_back(1);

    const bool phone = NativeManager::shared()->isPhone();
    const engine::Size size = phone ? engine::Size(500, 140) : engine::Size(250, 100);
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);

    const float arrowSize = phone ? 80.f : 50.f;
    const bool rtl = Shared::rtlActive;
    // The lambdas hold a bare pointer to this node, which is the parent of the menu that carries
    // them.
    const MenuItemText::Callback down = [this](engine::Ref*) { onValueDown(); };
    const MenuItemText::Callback up = [this](engine::Ref*) { onValueUp(); };
    // Right-to-left layout swaps the actions and not the glyphs, so the left arrow then raises the
    // value.
    MenuItemText* left = MenuItemText::create(std::string(kLeftChevron), rtl ? up : down, arrowSize, kTeal,
                                              getFont(kIconFont));
    MenuItemText* right = MenuItemText::create(std::string(kRightChevron), rtl ? down : up, arrowSize, kTeal,
                                               getFont(kIconFont));
    if (!left || !right) return false;
    left->setAnchorPoint({0.f, 0.5f});
    left->setPosition({0.f, size.height / 2});
    menu->addChild(left);
    right->setAnchorPoint({1.f, 0.5f});
    right->setPosition({size.width, size.height / 2});
    menu->addChild(right);

    Label* word = Label::create(tr["LABEL_MINUTES"], getFont("zlfonts/NotoSans-Bold.ttf"), phone ? 30.f : 20.f);
    if (!word) return false;
    word->setColor(kGrey);
    word->setAnchorPoint({0.5f, 0.f});
    word->setPosition({size.width / 2, 10.f});
    addChild(word);

    // A stored limit that is not in the list is shown as it is, with the
    // arrows starting from the first value.
    const int minutes = GameplayTimer::getInstance()->getDefaultTime() / 60000;
    // The stored time is in milliseconds: 1800000 gives 30 and index 1. A stored 20 minutes
    // matches nothing and leaves the index at 0, so the next tap shows 30 going up or 120 going
    // down.
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == minutes) {
            index_ = static_cast<int>(i);
            break;
        }
    valueLabel_ = Label::create(std::to_string(minutes), getFont("zlfonts/DAVirIror-Bold.ttf"), phone ? 90.f : 65.f);
    if (!valueLabel_) return false;
    valueLabel_->setColor(kOrange);
    valueLabel_->setPosition({word->getPositionX(), word->getPositionY() + (phone ? 90.f : 55.f)});
    addChild(valueLabel_);
    return true;
}

void TimerValueSelector::onValueDown() {
    // Below the first entry comes the last one: from 15 the value goes to 120, or to the 1 that
    // the debug flag appends.
    index_ = index_ == 0 ? static_cast<int>(values_.size()) - 1 : index_ - 1;
    show();
}

void TimerValueSelector::onValueUp() {
    index_ = index_ + 1 >= static_cast<int>(values_.size()) ? 0 : index_ + 1;
    show();
}

void TimerValueSelector::show() {
    // The index is in range here because both callers wrap it and the list is never empty.
    const int minutes = values_[static_cast<size_t>(index_)];
    valueLabel_->setString(std::to_string(minutes));
    // The timer takes milliseconds, so 45 minutes are passed as 2700000.
    GameplayTimer::getInstance()->setTimer(true, minutes * 60000);
}

} // namespace zl
