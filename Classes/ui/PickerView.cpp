/*
 * Shows a scrolling list of rows in a centred panel and keeps track of which ones are ticked, up
 * to a limit. A tap on a row reaches setTick, which updates ticked_, the two row lists and the
 * row's look together; they must always agree. disableOrEnableCells then blocks or frees the
 * unticked rows. The choice leaves through callbackFunc, called by onClose or by a drag outside
 * the panel. The touch listener lives from onEnter to onExit.
 */
#include "ui/PickerView.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "text/Translator.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSprite.h"
#include "ui/ScrollView.h"

namespace zl {

namespace {

const engine::Color3B kTextColor(71, 71, 71);
const engine::Color3B kTickColor(62, 206, 52);
constexpr float kTickX = 50.f;
constexpr float kTickY = 39.583332f;

// The same colour at both ends makes the gradient a flat fill. The result may be null, so callers
// check it.
engine::LayerGradient* plainGradient(const engine::Color4B& color, float width, float height) {
    engine::LayerGradient* layer = engine::LayerGradient::create(color, color);
    if (layer) layer->setContentSize({width, height});
    return layer;
}

// Keeps a row in one list only: it is taken out of the first and added to the second unless
// already there, so a repeated move does no harm.
void moveRow(std::vector<MenuItemSprite*>& from, std::vector<MenuItemSprite*>& to, MenuItemSprite* row) {
    std::erase(from, row);
    if (std::find(to.begin(), to.end(), row) == to.end()) to.push_back(row);
}

} // namespace

PickerView* PickerView::create(const std::vector<Entry>& entries, int maxTicked, const Choice& choice,
                               const CloseCallback& closeCallback) {
    auto* view = new PickerView();
    if (!view->init(entries, maxTicked, choice, closeCallback)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

PickerView::~PickerView() {
    // Covers a view destroyed with its listener still registered; onExit clears the pointer, so
    // the listener is never released twice.
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

std::string PickerView::displayText(const Entry& entry) { return entry.empty() ? std::string() : entry.begin()->first; }

bool PickerView::init(const std::vector<Entry>& entries, int maxTicked, const Choice& choice,
                      const CloseCallback& closeCallback) {
    if (!engine::Layer::init()) return false;
    setTag(kTag);
    entries_ = entries;
    maxTicked_ = maxTicked;
    ticked_ = choice;
    choiceCallback_ = closeCallback;

    engine::log("mapOfCheck %i", static_cast<int>(choice.size()));
    // A map is sorted by key, so this is the lowest ticked index: a choice of rows 2 and 5 gives
    // 2. It is -1 when nothing is ticked.
    lastTicked_ = choice.empty() ? -1 : choice.begin()->first;

    const int n = static_cast<int>(entries_.size());
    const float containerHeight = static_cast<float>(n) * kRowHeight;

    panel_ = plainGradient(engine::Color4B(254, 254, 254, 0), kWidth, kHeight);
    if (!panel_) return false;
    panel_->setOpacity(0);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 centre =
        director->getVisibleOrigin() +
        engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    panel_->setPosition(centre - engine::Vec2(kWidth / 2, kHeight / 2));
    addChild(panel_);

    // Only a list taller than the panel gets a bar, so from six rows on, as five take 475 of 480
    // points. Its height shrinks with the list: ten rows are 950 high and give 480 / (950 / 480),
    // about 242.5. Elsewhere sliderCube_ must be checked for null.
    if (containerHeight > kHeight) {
        sliderCube_ = plainGradient(engine::Color4B(146, 146, 146, 200), 6.f, kHeight / (containerHeight / kHeight));
        if (!sliderCube_) return false;
        sliderCube_->setPosition(kWidth - sliderCube_->getContentSize().width - 3.f, 0.f);
        sliderCube_->setVisible(false);
        panel_->addChild(sliderCube_, 999);
    }

    engine::Layer* container = engine::Layer::create();
    menu_ = MMenu::create();
    if (!container || !menu_) return false;
    container->setPosition(0, 0);
    container->setContentSize({kWidth, containerHeight});
    menu_->setPosition(0, 0);
    menu_->setSoundEnabled(true);
    container->addChild(menu_, 99);

    for (int i = 0; i < n; ++i) {
        const Entry& entry = entries_[static_cast<size_t>(i)];
        const std::string key = displayText(entry);
        const std::string value = entry.empty() ? std::string() : entry.begin()->second;
        engine::log("textLabel: %s key: %s", key.c_str(), value.c_str());
        MenuItemSprite* row = makeRow(i, containerHeight, ticked_.contains(i));
        if (!row) return false;
        (ticked_.contains(i) ? tickedRows_ : untickedRows_).push_back(row);
        menu_->addChild(row);
    }
    // The starting choice may already be at the limit, so the unticked rows must be blocked before
    // the first tap.
    disableOrEnableCells();

    scrollView_ = ScrollView::create({kWidth, kHeight}, menu_, panel_, container);
    if (!scrollView_) return false;
    scrollView_->setPosition(0, 0);
    scrollView_->setContainer(container);
    scrollView_->setDirection(engine::ScrollView::Direction::VERTICAL);
    // Scrolls by half the distance to the ticked row. With ten rows and row 4 ticked, d is 380 and
    // the offset is 480 - 950 + 190 = -280; with nothing ticked it is -470.
    const int d = lastTicked_ == -1 ? 0 : static_cast<int>(static_cast<float>(lastTicked_) * kRowHeight);
    scrollView_->setContentOffset({0.f, kHeight - containerHeight + static_cast<float>(d / 2)});
    if (static_cast<float>(n) > kHeight / kRowHeight) scrollView_->deaccelerateScrolling(0.f);
    scrollView_->updateInset();
    panel_->addChild(scrollView_, 1);
    // Needs the scroll view to be in place in the panel, as the menu takes over its view
    // rectangle.
    menu_->setViewRect(scrollView_->getViewRect());
    return true;
}

// Builds one row with its text and tick mark. The index becomes the row's tag, which setTick and
// markRow use to find the entry and the two labels.
MenuItemSprite* PickerView::makeRow(int index, float containerHeight, bool tickedAtStart) {
    const uint8_t shade = index % 2 ? 246 : 254;
    engine::LayerGradient* normal = plainGradient(engine::Color4B(shade, shade, shade, 0), kWidth, kRowHeight);
    engine::LayerGradient* selected = plainGradient(engine::Color4B(174, 204, 204, 0), kWidth, kRowHeight);
    engine::LayerGradient* disabled = plainGradient(engine::Color4B(215, 215, 215, 0), kWidth, kRowHeight);
    if (!normal || !selected || !disabled) return nullptr;
    MenuItemSprite* row = MenuItemSprite::create(normal, selected, disabled, [this](engine::Ref* sender) {
        setTick(sender);
    });
    if (!row) return nullptr;
    row->setTag(index);
    row->setAnchorPoint({0.f, 0.5f});
    // Rows are counted from the top while y grows upwards: of ten rows, row 0 is centred at 950 -
    // 95 + 47.5 = 902.5 and row 9 at 47.5.
    row->setPosition(0.f, containerHeight - static_cast<float>(index + 1) * kRowHeight + kRowHeight / 2);

    const std::string font = getFont("zlfonts/DAVirIror-Regular.ttf");
    Label* text = Label::create(displayText(entries_[static_cast<size_t>(index)]), font, 45.f);
    Label* tick = Label::create("\xE2\x80\xA2", font, 80.f);
    if (!text || !tick) return nullptr;
    text->setColor(kTextColor);
    text->setPosition(kWidth / 2, kRowHeight / 2);
    // Separate bases keep the two labels apart within a row: row 7 has its text under tag 2007 and
    // its tick under 1007.
    row->addChild(text, 0, index + kTextTagBase);
    tick->setColor(kTickColor);
    tick->setPosition(kTickX, kTickY);
    tick->setVisible(tickedAtStart);
    row->addChild(tick, 0, index + kTickTagBase);
    return row;
}

// Changes only how the row looks; the caller must update ticked_ and the row lists itself.
void PickerView::markRow(MenuItemSprite* row, bool ticked) {
    const int i = row->getTag();
    if (engine::Node* tick = row->getChildByTag(i + kTickTagBase)) tick->setVisible(ticked);
    if (engine::Node* text = row->getChildByTag(i + kTextTagBase)) text->setColor(ticked ? kTickColor : kTextColor);
}

void PickerView::setTick(engine::Ref* sender) {
    auto* row = dynamic_cast<MenuItemSprite*>(sender);
    if (!row) return;
    const int i = row->getTag();
    if (i < 0 || static_cast<size_t>(i) >= entries_.size()) return;

    // At a limit above one, a tap can only untick. With three of three ticked, tapping one of them
    // leaves two, and the blocked rows are freed again.
    if (maxTicked_ > 1 && ticked_.size() == static_cast<size_t>(maxTicked_)) {
        ticked_.erase(i);
        moveRow(tickedRows_, untickedRows_, row);
        markRow(row, false);
        engine::log("all allowed cells ticked");
        engine::log("tick: %i", i);
        disableOrEnableCells();
        return;
    }
    if (!ticked_.contains(i)) {
        // With a limit of one, a new tick replaces the old: row 2 ticked, then row 5 tapped,
        // leaves only 5. The list must be checked as well, because unticking a row leaves
        // lastTicked_ set, and back() on an empty vector is undefined.
        if (maxTicked_ == 1 && lastTicked_ != -1 && !tickedRows_.empty()) {
            MenuItemSprite* previous = tickedRows_.back();
            markRow(previous, false);
            moveRow(tickedRows_, untickedRows_, previous);
            ticked_.clear();
        }
        moveRow(untickedRows_, tickedRows_, row);
        markRow(row, true);
        ticked_[i] = entries_[static_cast<size_t>(i)];
        lastTicked_ = i;
        engine::log("true");
    } else {
        // Tapping a ticked row again unticks it, so the choice can end up empty even with a limit
        // of one.
        moveRow(tickedRows_, untickedRows_, row);
        markRow(row, false);
        ticked_.erase(i);
        engine::log("false");
    }
    engine::log("tick: %i", i);
    if (maxTicked_ > 1) disableOrEnableCells();
    engine::log("ticked rows: %zu unticked rows: %zu", tickedRows_.size(), untickedRows_.size());
}

void PickerView::disableOrEnableCells() {
    // Below the limit every row can be tapped. A single tick never blocks the others, so that with
    // a limit of one another row can still replace it. At a higher limit only unticked rows are
    // blocked, leaving the ticked ones free to be unticked.
    if (ticked_.size() != static_cast<size_t>(maxTicked_) || ticked_.size() == 1) {
        for (MenuItemSprite* row : tickedRows_) row->setEnabled(true);
        for (MenuItemSprite* row : untickedRows_) row->setEnabled(true);
    } else {
        for (MenuItemSprite* row : untickedRows_) row->setEnabled(false);
    }
}

void PickerView::callbackFunc() {
    if (!choiceCallback_) return;
    // Taken out first: the callback runs at most once, even if it reenters.
    CloseCallback callback = std::move(choiceCallback_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // check above to stop a second call.
    choiceCallback_ = nullptr;
    // The callback gets its own copy, which later changes to ticked_ cannot touch.
    callback(Choice(ticked_));
}

void PickerView::onClose(engine::Ref*) {
    // The choice is handed over before the list is dismissed, while the view is still in place.
    callbackFunc();
    dismiss();
}

void PickerView::show() { open(); }

void PickerView::show(engine::Node* parent) {
    if (!parent) return;
    // The cast makes sure that the tagged child really is a list; another node with the same tag
    // does not block this one.
    if (dynamic_cast<PickerView*>(parent->getChildByTag(kTag))) return;
    parent->addChild(this, kParentZ, kTag);
}

// The bar is switched on at once, without a fade. Short lists have no bar, so this and the next
// three methods then do nothing.
void PickerView::fadeInSliderCube() {
    if (sliderCube_) sliderCube_->setVisible(true);
}

void PickerView::fadeOutSliderCube() {
    if (sliderCube_) sliderCube_->setVisible(false);
}

void PickerView::setIsVisibleSliderCube(bool visible) {
    if (sliderCube_) sliderCube_->setVisible(visible);
}

void PickerView::repositionSlider(float y) {
    if (sliderCube_) sliderCube_->setPositionY(y);
}

// The list takes touches only while on the stage; no back-key or key
// registration, unlike other dialogs.
void PickerView::onEnter() {
    engine::Node::onEnter();
    // Entering again without an exit in between must not register a second listener.
    if (touchListener_) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // The pointer is kept in a member, so it needs a reference of its own, given back in onExit or
    // the destructor.
    touchListener_->retain();
    touchListener_->setSwallowTouches(isSwallowsTouches());
    // The handlers hold a plain pointer to this view, so the listener must be removed before the
    // view is gone.
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void PickerView::onExit() {
    engine::Node::onExit();
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

bool PickerView::insidePanel(engine::Touch* touch) const {
    // The panel is a direct child, so its box and the converted touch are both in this view's
    // coordinates.
    return panel_->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

bool PickerView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchStartedInPanel_ = insidePanel(touch);
    // Every touch is claimed, even outside the panel, since otherwise its moves would not arrive
    // here.
    return true;
}

// Closes the list on a move outside the panel. A touch that began inside gets one outside move for
// free, which only clears the flag; the next one closes. After any move inside the flag is already
// clear, so the first move outside closes.
void PickerView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (insidePanel(touch)) {
        touchStartedInPanel_ = false;
        return;
    }
    if (touchStartedInPanel_) {
        touchStartedInPanel_ = false;
        return;
    }
    callbackFunc();
    dismiss();
}

// Lifting the finger decides nothing, so a tap outside without any movement leaves the list open.
void PickerView::onTouchEnded(engine::Touch*, engine::Event*) {}

void PickerView::onTouchCancelled(engine::Touch*, engine::Event*) { touchStartedInPanel_ = false; }

} // namespace zl
