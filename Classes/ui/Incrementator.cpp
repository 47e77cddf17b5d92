/*
 * Shows a number as a row of Number nodes keyed by place, id 0 being the units. incrementValue()
 * steps the units digit by one, waits for the roll and calls itself with one point fewer. A digit
 * passing 9 asks its owner for the next place, which is created if missing. New digits go through
 * addNumber(), which also lays the row out again.
 */
#include "ui/Incrementator.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "ui/CallFunc.h"
#include "ui/Label.h"

namespace zl {

namespace {

Label* digitLabel(int value, const std::string& font, float fontSize, const engine::Color3B& color) {
    Label* label = Label::create(std::to_string(value), font, fontSize, engine::Size::ZERO,
                                 engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (label) {
        label->setColor(color);
        label->setPosition({0, 0});
    }
    return label;
}

} // namespace

Incrementator::Number* Incrementator::Number::create(Incrementator* owner, int value, int id,
                                                     const engine::Color3B& color, float fontSize,
                                                     const std::string& font) {
    auto* number = new Number();
    if (!number->init(owner, value, id, color, fontSize, font)) {
        delete number;
        return nullptr;
    }
    number->autorelease();
    return number;
}

bool Incrementator::Number::init(Incrementator* owner, int value, int id, const engine::Color3B& color,
                                 float fontSize, const std::string& font) {
    if (!ScissorNode::init()) return false;
    color_ = color;
    fontSize_ = fontSize;
    font_ = font;
    id_ = id;
    owner_ = owner;
    value_ = value;
    // At fontSize 40 the digit is 20 wide and 40 high with its scissor start at (-10, -20), half
    // its size back from the origin where the label rests.
    setContentSize({fontSize * 0.5f, fontSize});
    setScissorStartPoint({-fontSize * 0.25f, -fontSize * 0.5f});
    label_ = digitLabel(value, font, fontSize, color);
    if (label_) addChild(label_);
    return true;
}

void Incrementator::Number::increment(float interval) {
    // The carry runs up the row before this digit rolls: at 99 the units and tens both become 0,
    // and getById(2) adds a new 0 that is incremented to 1, giving 100.
    if (value_ == 9) {
        value_ = 0;
        if (Number* next = owner_->getById(id_ + 1)) next->increment(interval);
    } else {
        ++value_;
    }
    switchNumber(interval);
}

void Incrementator::Number::switchNumber(float interval) {
    // value_ has already moved on, so the digit that leaves is worked out backwards: 5 came from
    // 4, and 0 came from 9.
    const int previous = value_ - 1 < 0 ? 9 : value_ - 1;
    Label* leaving = digitLabel(previous, font_, fontSize_, color_);
    if (leaving) {
        // A new leading digit rolls in without a 0 leaving.
        if (previous == 0 && id_ != 0) leaving->setVisible(false);
        addChild(leaving);
        // The old digit is a temporary label that moves up one digit height and then removes
        // itself, while label_ stays for the digit's whole life.
        leaving->runAction(engine::Sequence::create(engine::MoveTo::create(interval, {0, fontSize_}),
                                                    CallFunc::create([leaving] { leaving->removeFromParent(); })));
    }
    if (label_) {
        Label* label = label_;
        // The lasting label jumps one digit height below the window and rolls up to the origin
        // with the new value.
        label->setPosition({0, -fontSize_});
        label->setString(std::to_string(value_));
        // A roll that is still under way has to stop first, or two moves would pull the label at
        // once.
        label->stopAllActions();
        label->runAction(engine::Sequence::create(engine::MoveTo::create(interval, {0, 0}),
                                                  CallFunc::create([label] { label->setPosition({0, 0}); })));
    }
}

Incrementator* Incrementator::create(int value, const engine::Color3B& color, float fontSize,
                                     const std::string& font) {
    auto* counter = new Incrementator();
    if (!counter->init(value, color, fontSize, font)) {
        delete counter;
        return nullptr;
    }
    counter->autorelease();
    return counter;
}

bool Incrementator::init(int value, const engine::Color3B& color, float fontSize, const std::string& font) {
    if (!engine::Node::init()) return false;
    color_ = color;
    fontSize_ = fontSize;
    font_ = font;
    const std::string text = std::to_string(value);
    engine::log("size: %lu", static_cast<unsigned long>(text.size()));
    // Read from the last character, so 305 adds 5 as id 0, 0 as id 1 and 3 as id 2. The value must
    // not be negative, as a minus sign would be taken for a digit.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        engine::log("%c", *it);
        addNumber(*it - '0');
    }
    return true;
}

Incrementator::~Incrementator() {
    digits_.clear();
    repositionCallback = nullptr;
}

Incrementator::Number* Incrementator::addNumber(int value) {
    // The row's size is the next id, which keeps ids without gaps and puts a new digit in the
    // highest place.
    const int id = static_cast<int>(digits_.size());
    Number* number = Number::create(this, value, id, color_, fontSize_, font_);
    if (!number) return nullptr;
    digits_.emplace(id, number);
    addChild(number);
    reposition();
    return number;
}

// A missing id adds one digit at the next free place, whatever id was asked, so ask for at most
// one place beyond the row.
Incrementator::Number* Incrementator::getById(int id) {
    const auto it = digits_.find(id);
    return it != digits_.end() ? it->second : addNumber(0);
}

void Incrementator::reposition() {
    // Places run from right to left: three digits at fontSize 40 put the units at x 30, the tens
    // at 10 and the hundreds at -10.
    float x = static_cast<float>(digits_.size()) * fontSize_ * 0.25f;
    for (auto& [id, number] : digits_) {
        number->setPosition({x, 0});
        x -= fontSize_ * 0.5f;
    }
    setContentSize({static_cast<float>(digits_.size()) * fontSize_ * 0.5f, fontSize_});
    if (repositionCallback) repositionCallback();
}

void Incrementator::incrementValue(int points, float interval) {
    if (points < 1) return;
    // A negative interval spreads the whole count over about one second: 4 points take 0.25 each.
    // The result is passed on, so later steps keep the same pace.
    if (interval < 0) interval = 1.f / static_cast<float>(points);
    Number* units = getById(0);
    runAction(engine::Sequence::create(CallFunc::create([units, interval] { units->increment(interval); }),
                                       engine::DelayTime::create(interval),
                                       CallFunc::create([this, points, interval] {
                                           incrementValue(points - 1, interval);
                                       })));
}

} // namespace zl
