#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

Menu* Menu::create() { return createWithArray(Vector<MenuItem*>()); }

Menu* Menu::create(MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    Menu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

Menu* Menu::createWithItem(MenuItem* item) { return create(item, nullptr); }

Menu* Menu::createWithItems(MenuItem* firstItem, va_list args) {
    Vector<MenuItem*> items;
    for (MenuItem* item = firstItem; item; item = va_arg(args, MenuItem*)) items.pushBack(item);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    enabled_ = true;
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(win);
    setPosition(win.width / 2.f, win.height / 2.f);
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);
    selectedItem_ = nullptr;
    state_ = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;
    return true;
}

Menu::~Menu() = default;

void Menu::addChild(Node* child, int localZOrder, int tag) { Layer::addChild(child, localZOrder, tag); }
void Menu::addChild(Node* child, int localZOrder, const std::string& name) {
    Layer::addChild(child, localZOrder, name);
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
        state_ = State::WAITING;
    }
    Layer::removeChild(child, cleanup);
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (state_ != State::WAITING || !visible_ || !enabled_ || touch->getID() != 0) return false;
    for (Node* n = parent_; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    selectedItem_ = getItemForTouch(touch);
    if (!selectedItem_) return false;
    state_ = State::TRACKING_TOUCH;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    MenuItem* current = getItemForTouch(touch);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    RefGuard keep(this);
    state_ = State::WAITING;
    if (MenuItem* item = selectedItem_) {
        RefGuard keepItem(item);
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    RefGuard keep(this);
    if (selectedItem_) selectedItem_->unselected();
    state_ = State::WAITING;
}

void Menu::onExit() {
    if (state_ == State::TRACKING_TOUCH) {
        if (selectedItem_) {
            selectedItem_->unselected();
            selectedItem_ = nullptr;
        }
        state_ = State::WAITING;
    }
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    const Vec2 location = touch->getLocation();
    sortAllChildren();
    for (auto it = children_.raw().rbegin(); it != children_.raw().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* child : children_) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.f, 0);
        x += w + padding;
    }
}

} // namespace engine
