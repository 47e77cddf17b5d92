/*
 * Builds the standard buttons laid over a scene and runs what they lead to: the mute switch, the
 * pages behind the parental gate, the games page and its promoted icon. addButton hands a type to
 * buildItem, which creates the item, places it and adds it to menu_; the type then becomes the
 * item's tag, and getButton finds it again by that tag. init must fix size_ before anything is
 * placed. The transition events slide the items in and out, and onExit drops menu_, after which
 * getButton finds nothing.
 */
#include "ui/StandardButtons.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "audio/SoundsController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"
#include "net/ReleaseNotesDialog.h"
#include "parents/ForParents.h"
#include "parents/MoreGames.h"
#include "parents/WebViewReact.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "text/Translator.h"
#include "ui/AlertDialog2.h"
#include "ui/BlendMode.h"
#include "ui/GameplayTimer.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/MenuItemImage.h"
#include "ui/MenuItemSprite.h"
#include "ui/MenuItemSpriteBlended.h"
#include "ui/MenuItemSpriteInOut.h"
#include "ui/ParentalLock.h"
#include "ui/SpriteWithBlend.h"

namespace zl {

// Bars now on stage, as plain pointers that own nothing: onEnter adds a bar, onExit and the
// destructor take it out. The static mute functions walk this list, so a stale entry would be a
// dangling pointer.
std::vector<StandardButtons*> StandardButtons::instances;
// The offsets are shared by all bars and read while a button is being built, so a change has no
// effect on buttons that already exist. This one is the play button's position itself; the next
// two are distances inward from the screen edge.
engine::Vec2 StandardButtons::playButtonOffset;
engine::Vec2 StandardButtons::forParentsOffset;
engine::Vec2 StandardButtons::moreGamesIconOffset;
// Written by promoAnimation and read by onParentalLock: 1 opens the store link, 2 the sibling
// app's own scheme, and 0 opens nothing. Being static, it holds the last answer for all bars.
int StandardButtons::const_ = 0;

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Looks in the sprite frame cache first and falls back to a loose file. A null name gives a null
// sprite, which lets callers leave out optional pictures.
engine::Sprite* frameSprite(const char* name) {
    if (!name) return nullptr;
    if (auto* s = engine::Sprite::createWithSpriteFrameName(name)) return s;
    return engine::Sprite::create(name);
}

// The same lookup in the opposite order: a loose file wins over a cached frame of the same name.
engine::Sprite* fileSprite(const char* name) {
    if (!name) return nullptr;
    if (auto* s = engine::Sprite::create(name)) return s;
    return engine::Sprite::createWithSpriteFrameName(name);
}

// Casts sideways from the node to its sliding interface. The result is null for items that cannot
// slide, so callers test it and leave such items where they are.
MoveInOutProtocol* mixin(engine::Node* node) { return dynamic_cast<MoveInOutProtocol*>(node); }

// Keeps the bar alive for as long as a callback handed to a page, the gate or
// a dialog may still run; after the bar left the stage enableMenu does nothing.
std::shared_ptr<StandardButtons> hold(StandardButtons* bar) {
    // The retain is paired with the release in the deleter, which runs when the last copy of the
    // pointer goes. Lambdas that capture the result by value therefore keep the bar alive exactly
    // as long as they exist themselves.
    bar->retain();
    return {bar, [](StandardButtons* b) { b->release(); }};
}

// The maker's book series; their ids come first when the running game is one.
const char* const kSeries[4] = {"com.zeltoapps.book.one", "com.zeltoapps.book.two", "com.zeltoapps.book.three",
                                "com.zeltoapps.book.four"};

// Compares whole ids, so a longer id that merely starts with one of the series ids does not match.
bool inSeries(const std::string& id) {
    return std::find(std::begin(kSeries), std::end(kSeries), id) != std::end(kSeries);
}

// Per bar, the caller's callbacks of its mute toggles (run before the mute).
std::map<const StandardButtons*, std::map<int, StandardButtons::Callback>>& muteCallbacks() {
    // The outer key is the bar's address and the inner key the button type. A function-local
    // static is built on first use, so it does not depend on the order in which globals are
    // initialised.
    static std::map<const StandardButtons*, std::map<int, StandardButtons::Callback>> callbacks;
    return callbacks;
}

} // namespace

// The items after the first come as C varargs, which carry no count; buildItem ends its list with
// nullptr, and other callers need to do the same. The Ref argument is not used.
MuteToggle* MuteToggle::createWithTarget(engine::Ref*, const Callback& callback, engine::MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    engine::Vector<engine::MenuItem*> items = collect(item, args);
    va_end(args);
    return make<MuteToggle>(callback, items, true);
}

StandardButtons::StandardButtons() {
    if (NativeManager::shared()->getDeviceModel() == 14) {
        const std::string text = Translator::Result("defaultLabelOffsetY").text;
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // strtof leaves end at the start of the text when it finds no number, and the default
        // offset then stays. A text such as "12px" would give 12, since reading stops at the first
        // character that does not fit.
        if (end && end != text.c_str()) labelOffsetY_ = value;
    }
}

StandardButtons::~StandardButtons() {
    // The map is keyed by address, so an entry left behind could be picked up by a later bar
    // allocated at the same place.
    muteCallbacks().erase(this);
    std::erase(instances, this);
}

StandardButtons* StandardButtons::create() {
    auto* bar = new StandardButtons();
    bar->setPosition(0.f, 0.f);
    // Until autorelease is called nobody else owns the bar, so a failed init has to delete it
    // here. On success the caller gets an autoreleased object and must retain it or add it to a
    // parent.
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

// Turns a frame size in pixels into the visible part of a 1366 x 768 design area. Width grows from
// 1024 up to 1366; beyond 16:9 the height shrinks instead. A 1024 x 768 frame gives 1024 x 768, a
// 1920 x 1080 one gives 1365 x 768, and a 2400 x 1080 one gives 1366 x 615.
engine::Size StandardButtons::visibleDesignSize(const engine::Size& frame) {
    const float w = frame.width;
    const float h = frame.height;
    const float big = std::max(w, h);
    const float small = std::min(w, h);
    float c = 0.f;
    // The height to cut is rounded down to whole units: for 2400 x 1080 it is 768 - 1080 * 1366 /
    // 2400 = 153.3, so 153. Testing h first avoids a division by zero, and a portrait frame never
    // gets here because its ratio is below 1.
    if (h > 0.f && w / h > 1.7777778f) c = static_cast<float>(static_cast<int>(768.f - small * 1366.f / big));
    // The width beyond 1024 once the short side is scaled to 768: 1920 x 1080 gives 1365.3 - 1024,
    // cut to 341. From 343 on, the return below uses the full 1366. An empty frame gives 0 and so
    // 1024 x 768.
    const float d = small > 0.f ? static_cast<float>(static_cast<int>(big * 768.f / small - 1024.f)) : 0.f;
    return {d < 343.f ? 1024.f + d : 1366.f, 768.f - c};
}

bool StandardButtons::init() {
    if (!ScissorNode::init()) return false;
    muteVertical_ = false;
    muteCornerDown_ = false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/general1.plist");
    // Stands in for the frame size when the director has no view yet; it maps to the full 1366 x
    // 768.
    engine::Size frame(1366.f, 768.f);
    if (auto* view = engine::Director::getInstance()->getOpenGLView()) frame = view->getFrameSize();
    // initBtnPositions and the final reward button measure from size_, so it has to be known
    // before the first addButton. It is not recomputed later.
    size_ = visibleDesignSize(frame);
    menu_ = MMenu::create();
    if (!menu_) return false;
    addChild(menu_);
    return true;
}

void StandardButtons::onEnter() {
    ScissorNode::onEnter();
    engine::log("onEnter sb");
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // The scissor area follows the director's visible rectangle, while the buttons are placed by
    // size_, which was worked out in init.
    setContentSize(visible.size);
    setScissorStartPoint({visible.getMinX(), 0.f});
    instances.push_back(this);
}

void StandardButtons::onEnterTransitionDidFinish() {
    ScissorNode::onEnterTransitionDidFinish();
    // Buttons that can slide were placed off stage by initBtnPositions when moveButtons is set.
    // With moveWithTransitions off, nothing here brings them in, and moveIn has to be called from
    // elsewhere.
    if (moveButtons && moveWithTransitions) moveIn();
    ReleaseNotesDialog::checkUpdate();
    // The hardware mute state is asked for only if a Settings button created the warning icon. The
    // lambda holds a bare this, which is why onExit replaces it with an empty callback.
    if (soundWarning_) NativeManager::shared()->isMuteHWButton([this](bool muted) { muteCallback(muted); });
}

void StandardButtons::onExitTransitionDidStart() {
    engine::log("onExitStart sb");
    // Starts the slide as the transition begins, so the buttons can leave while the old scene is
    // still being shown.
    if (moveButtons && moveWithTransitions) moveOut();
    ScissorNode::onExitTransitionDidStart();
}

void StandardButtons::onExit() {
    ScissorNode::onExit();
    // The pointers are cleared before the children are removed further down, so a late callback
    // finds null instead of a freed menu. The bar gets no new menu when it enters again: addButton
    // then returns null, and a returning scene needs a new bar.
    menu_ = nullptr;
    soundWarning_ = nullptr;
    NativeManager::shared()->hwcallback_invalidate();
    NativeManager::shared()->isMuteHWButton({});
    engine::log("onExit sb");
    std::erase(instances, this);
    closeWebView();
    removeAllChildrenWithCleanup(true);
}

void StandardButtons::update(float) {}

// --- adding ------------------------------------------------------------------

engine::MenuItem* StandardButtons::addButton(int type, const Callback& callback) {
    return addButton(type, callback, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The Ref argument is ignored; the callback alone decides what runs.
engine::MenuItem* StandardButtons::addButton(int type, engine::Ref*, const Callback& callback) {
    return addButton(type, callback);
}

engine::MenuItem* StandardButtons::addButton(int type, const Callback& callback, const char* image1,
                                             const char* image2) {
    return addButton(type, callback, image1, image2, nullptr, nullptr, nullptr, nullptr);
}

engine::MenuItem* StandardButtons::addButton(int type, const Callback& callback, const char* image1,
                                             const char* image2, const char* image3) {
    return addButton(type, callback, image1, image2, image3, nullptr, nullptr, nullptr);
}

// Takes two pictures for each state of a TwoState button and leaves slots 3 and 6, the third
// picture of each state, empty.
engine::MenuItem* StandardButtons::addButton(int type, const Callback& callback, const char* image1,
                                             const char* image2, const char* image4, const char* image5) {
    return addButton(type, callback, image1, image2, nullptr, image4, image5, nullptr);
}

engine::MenuItem* StandardButtons::addButton(int type, const Callback& callback, const char* image1,
                                             const char* image2, const char* image3, const char* image4,
                                             const char* image5, const char* image6) {
    // All the shorter overloads end here. The result is null without a menu, for an unknown type,
    // or when a button's main picture cannot be loaded.
    if (!menu_) return nullptr;
    const char* const images[6] = {image1, image2, image3, image4, image5, image6};
    engine::MenuItem* item = buildItem(type, callback, images);
    if (!item) {
        engine::log("StandardButtons: %i is not a button type", type);
        return nullptr;
    }
    if (auto* m = mixin(item)) m->setMoveDuration(0.5f);
    // The tag is set only after buildItem returns, so inside buildItem getButton cannot yet find
    // the new item. It has to equal the type, because buttonMuteCallback also uses it to look up
    // the caller's callback.
    item->setTag(type);
    // buildItem has already added the items it returns; the parent test keeps them from being
    // added a second time.
    if (!item->getParent()) menu_->addChild(item);
    // With this debug flag on, the buttons other than Play turn transparent but stay in the menu,
    // while the mute buttons are hidden altogether.
    if (Debugger::flag7) {
        if (type != Play) item->setOpacity(0);
        if (type == Mute || type == MuteCorner) item->setVisible(false);
    }
    return item;
}

// Puts the translated label and the picture side by side under one node, once for each state of
// the button. Either part may be missing, and the other is still used.
engine::Node* StandardButtons::forParentsImage(bool pressed) {
    const bool phone = NativeManager::shared()->isPhone();
    engine::Node* node = engine::Node::create();
    Label* label = createButtonLabel(Translator::Result("LABEL_BUTTON_FOR_PARENTS").text,
                                     getFont("zlfonts/DAVirIror-Bold.ttf"), 33.f, 0.f, labelOffsetY_);
    engine::Sprite* picture = engine::Sprite::create("images/characters.png");
    const float labelWidth = label ? label->getContentSize().width : 0.f;
    engine::Size pictureSize = picture ? picture->getContentSize() : engine::Size();
    if (label) node->addChild(label);
    if (picture) {
        picture->setPosition(labelWidth + 40.f, phone ? 25.f : 23.f);
        node->addChild(picture);
    }
    // The pressed look is the same layout tinted grey, so the button does not shift when touched.
    if (pressed) {
        if (label) label->setColor({150, 150, 150});
        if (picture) picture->setColor({150, 150, 150});
    } else if (Debugger::flag7) {
        if (label) label->setOpacity(0);
        if (picture) picture->setOpacity(0);
    }
    // A bare node takes no size from its children, and initBtnPositions needs one to place the
    // button. A label 200 wide and a picture of 80 x 60 give 320 x 60.
    node->setContentSize({labelWidth + pictureSize.width + 40.f, pictureSize.height});
    return node;
}

// Creates the item for one type, adds it to menu_ and gives it its place. A null result means an
// unknown type or missing art; only TwoState reads the images array.
engine::MenuItem* StandardButtons::buildItem(int type, const Callback& callback, const char* const images[6]) {
    const bool rtl = Shared::rtlActive;
    // Buttons that lead away from the scene switch the whole menu off through preCallback, so the
    // other buttons do not react meanwhile. Whoever handles the tap must call enableMenu if the
    // scene stays; the pages and the gate opened below do so through their callbacks.
    auto lockItem = [this](MenuItemSprite* item) {
        if (item) item->preCallback = [this] { disableMenu(); };
    };
    auto inOut = [&](engine::Sprite* normal, engine::Sprite* pressed, const Callback& cb) -> MenuItemSpriteInOut* {
        // Without a normal picture there is no button; a missing pressed picture is passed on as
        // null.
        if (!normal) return nullptr;
        return MenuItemSpriteInOut::create(normal, pressed, cb);
    };

    switch (type) {
    case Home: {
        engine::Sprite* sprite = fileSprite("contextmenu/home_button.png");
        if (!sprite) return nullptr;
        auto* item = MenuItemSpriteBlended::create(sprite, callback, BlendOverlay({0.2f, 0.2f, 0.2f, 0.5f}),
                                                   BlendDesaturate(0.8f));
        lockItem(item);
        menu_->addChild(item);
        initBtnPositions(item, -1, 1, 1, 0, 0);
        return item;
    }
    case Play: {
        engine::Sprite* normal = fileSprite("mainmenu/play.png");
        if (!normal) return nullptr;
        auto* item = MenuItemSprite::create(normal, fileSprite("mainmenu/play_hover.png"), nullptr);
        // checkTimeout decides who goes on. If it returns false, the caller's callback runs at the
        // end of this lambda. If it returns true, the two lambdas given to it take over: one
        // switches the menu back on, the other runs the callback.
        item->setCallback([this, callback](engine::Ref* sender) {
            auto keep = hold(this);
            // The dialog may answer long after the tap, so the sender is retained here and
            // released by the shared pointer's deleter. Both steps allow for a null sender.
            if (sender) sender->retain();
            std::shared_ptr<engine::Ref> senderHold(sender, [](engine::Ref* r) {
                if (r) r->release();
            });
            const bool dialog = GameplayTimer::getInstance()->checkTimeout(
                "Main Menu", [keep] { keep->enableMenu(); },
                [callback, senderHold] {
                    if (callback) callback(senderHold.get());
                });
            if (!dialog && callback) callback(sender);
        });
        lockItem(item);
        item->setPosition(playButtonOffset);
        menu_->addChild(item);
        return item;
    }
    case MoreGames: {
        // A callback given by the caller replaces the default page instead of running in addition
        // to it.
        Callback action = callback ? callback : Callback([this](engine::Ref* s) { openMoreGames(s); });
        auto* item = inOut(fileSprite("mainmenu/more_games.png"), fileSprite("mainmenu/more_games_hover.png"), action);
        if (!item) return nullptr;
        item->setAnchorPoint({0.5f, 0.65f});
        if (engine::Sprite* icon = pickMoreGamesIcon()) {
            icon->setPosition(86.f, 90.f);
            item->addChild(icon, 2, kPromoIconTag);
            // The icon's name is the id of the promoted game. Copying it to the item lets
            // openMoreGames read it from the sender and pass it to the page.
            item->setName(icon->getName());
        }
        lockItem(item);
        menu_->addChild(item);
        // Right-to-left languages mirror the bottom row: this button moves to the left corner and
        // the parents button to the right one.
        initBtnPositions(item, rtl ? -1 : 1, -1, 1, moreGamesIconOffset.x, moreGamesIconOffset.y);
        return item;
    }
    case ForParents: {
        Callback action = callback ? callback : Callback([this](engine::Ref* s) { showParentalLockForParents(s); });
        auto* item = MenuItemSpriteInOut::create(forParentsImage(false), forParentsImage(true), action);
        if (!item) return nullptr;
        lockItem(item);
        menu_->addChild(item);
        initBtnPositions(item, rtl ? 1 : -1, -1, 1, forParentsOffset.x, forParentsOffset.y);
        return item;
    }
    case Mute:
    case MuteCorner: {
        auto subItem = [](const char* normal, const char* pressed) -> engine::MenuItem* {
            engine::Sprite* n = frameSprite(normal);
            if (!n) return nullptr;
            auto* item = engine::MenuItemSprite::create(n, frameSprite(pressed),
                                                        frameSprite("images/mute/mute-disable.png"));
            return item;
        };
        // Index 0 of the toggle shows sound on and index 1 sound off; setSelectedIndex and
        // buttonMuteCallback rely on this order.
        engine::MenuItem* on = subItem("buttons/mute.png", "buttons/mute-hover.png");
        engine::MenuItem* off = subItem("buttons/mute-x.png", "buttons/mute-x-hover.png");
        if (!on || !off) return nullptr;
        MuteToggle* toggle = MuteToggle::createWithTarget(this, [this](engine::Ref* s) { buttonMuteCallback(s); }, on,
                                                          off, nullptr);
        if (!toggle) return nullptr;
        // Stored even when empty, which replaces any callback left from an earlier mute button of
        // the same type on this bar.
        muteCallbacks()[this][type] = callback;
        if (!store()->getBoolForKey("soundEnabled", true)) toggle->setSelectedIndex(1);
        // With the music volume at 0 and no volume remembered from a mute, there is nothing to
        // switch back to, so the toggle is disabled. After muting at 0.6 the remembered value is
        // 0.6 and the toggle stays usable; the default of 1 does the same for a fresh store.
        if (store()->getFloatForKey("BackgroundMusicVolume", 1.f) == 0.f &&
            store()->getFloatForKey("BackgroundMusicVolumeAtMute", 0.f) == 0.f) {
            toggle->setEnabled(false);
        }
        menu_->addChild(toggle);
        // The plain mute button goes to the top right corner and slides in sideways. The corner
        // one sits at the bottom right: raised by 121 when vertical, otherwise moved inward by
        // 121, or by 10 in the corner-down layout. The vertical setting wins if both are on.
        if (type == Mute) initBtnPositions(toggle, 1, 1, 1, 0, 0);
        else if (muteVertical_) initBtnPositions(toggle, 1, -1, 1, 0, 121);
        else initBtnPositions(toggle, 1, -1, 2, muteCornerDown_ ? 10.f : 121.f, 0);
        return toggle;
    }
    case Help:
    case Photo:
    case PlayNext:
    case Skip:
    case Restart:
    case Pause: {
        MenuItemSpriteInOut* item = nullptr;
        switch (type) {
        case Help: item = inOut(frameSprite("buttons/help.png"), frameSprite("buttons/help-hover.png"), callback); break;
        case Photo: item = inOut(frameSprite("buttons/foto2.png"), frameSprite("buttons/foto2-hover.png"), callback); break;
        case PlayNext:
            item = inOut(frameSprite("buttons/playNext.png"), frameSprite("buttons/playNext-hover.png"), callback);
            break;
        case Skip:
            item = inOut(fileSprite("images/skip_button.png"), fileSprite("images/skip_button_hover.png"), callback);
            break;
        case Restart:
            item = inOut(frameSprite("buttons/restart.png"), frameSprite("buttons/restart-hover.png"), callback);
            break;
        default: item = inOut(frameSprite("buttons/pause.png"), frameSprite("buttons/pause_hover.png"), callback); break;
        }
        if (!item) return nullptr;
        menu_->addChild(item);
        // PlayNext and Restart share the top right corner. PlayNext takes the corner itself and
        // Restart moves 121 inward, whichever of the two is added first.
        if (type == PlayNext) {
            lockItem(item);
            initBtnPositions(item, 1, 1, 1, 0, 0);
            if (engine::MenuItem* restart = getButton(Restart)) initBtnPositions(restart, 1, 1, 2, 121, 0);
        } else if (type == Restart) {
            engine::MenuItem* next = getButton(PlayNext);
            if (next && next->isVisible()) initBtnPositions(item, 1, 1, 2, 121, 0);
            else initBtnPositions(item, 1, 1, 1, 0, 0);
        } else if (type == Photo) {
            initBtnPositions(item, -1, -1, 1, 0, 0);
        } else if (type == Help) {
            initBtnPositions(item, 1, -1, 1, 0, 0);
        } else if (type == Pause) {
            initBtnPositions(item, -1, 1, 1, 0, 0);
        } else {
            initBtnPositions(item, 1, 1, 1, 0, 0);
        }
        return item;
    }
    case FinalReward: {
        engine::Sprite* normal = frameSprite("buttons/btn_blue.png");
        if (!normal) return nullptr;
        auto* item = MenuItemSprite::create(normal, frameSprite("buttons/btn_blue_hover.png"), callback);
        addButtonLabel(Translator::Result("final reward").text, item, 99);
        const float h = item->getContentSize().height;
        // Centred at the bottom with a margin of 20: a height of 768 and a button 100 high give y
        // = -384 + 50 + 20 = -314.
        item->setPosition(0.f, -size_.height / 2 + h / 2 + 20.f);
        menu_->addChild(item);
        return item;
    }
    case Settings: {
        engine::Sprite* normal = fileSprite("mainmenu/settings.png");
        if (!normal) return nullptr;
        SpriteWithBlend* pressed = SpriteWithBlend::create("mainmenu/settings.png");
        // The pressed state reuses the normal picture and lightens it through an overlay blend, so
        // no second image is needed.
        if (pressed) pressed->setBlendMode(BlendOverlay({0.3f, 0.3f, 0.3f, 0.7f}));
        auto* item = MenuItemSpriteInOut::create(normal, pressed, callback);
        if (!item) return nullptr;
        menu_->addChild(item);
        initBtnPositions(item, rtl ? -1 : 1, 1, 1, 0, 0);
        addSoundWarning();
        return item;
    }
    case TwoState: {
        // std::string must not be built from a null pointer, and the shorter addButton forms leave
        // some of the six slots null.
        auto image = [](const char* n) { return std::string(n ? n : ""); };
        engine::MenuItem* first = MenuItemImage::create(image(images[0]), image(images[1]), image(images[2]));
        engine::MenuItem* second = MenuItemImage::create(image(images[3]), image(images[4]), image(images[5]));
        if (!first || !second) return nullptr;
        auto* toggle = MenuItemToggleInOut::createWithTarget(callback, first, second, nullptr);
        if (!toggle) return nullptr;
        menu_->addChild(toggle);
        initBtnPositions(toggle, 1, 1, 2, 97, 0);
        return toggle;
    }
    default: return nullptr;
    }
}

// Adds the icon that warns about a muted device, 108 inward from the Settings button. It starts
// hidden, and muteCallback shows it when the hardware reports mute.
void StandardButtons::addSoundWarning() {
    const bool rtl = Shared::rtlActive;
    engine::Sprite* normal = fileSprite("contextmenu/mute_button.png");
    if (!normal) return;
    auto* item = MenuItemSpriteInOut::create(normal, fileSprite("contextmenu/mute_button.png"), [](engine::Ref*) {
        if (auto* dialog = NoSoundWarningDialog::create()) dialog->open();
        ZLocalytics::screenFlow("Sound Dialog");
        ZLocalytics::tagEvent("Sound Dialog Open");
    });
    // This item does not pass through addButton, so its tag and slide duration are set here.
    item->setTag(SoundWarning);
    item->setMoveDuration(0.5f);
    item->setVisible(false);
    menu_->addChild(item);
    initBtnPositions(item, rtl ? -1 : 1, 1, 1, 108, 0);
    const float s = rtl ? -item->getScale() : item->getScale();
    // One pulse takes 0.8 seconds. Three of them followed by a 5 second pause make a cycle of 7.4
    // seconds that repeats until the item goes.
    auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.1f * s), engine::ScaleTo::create(0.4f, s));
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(pulse, 3), engine::DelayTime::create(5.f))));
    soundWarning_ = item;
}

// Works out the resting and the off-stage position, measured from the centre of the screen. a and
// b choose the side (-1 left or bottom, 1 right or top), c and d push the button further inward,
// and flags tells which axis it slides along: 1 for x, 2 for y.
void StandardButtons::initBtnPositions(engine::MenuItem* item, int a, int b, int flags, float c, float d) {
    if (!item) return;
    const float W = size_.width;
    const float H = size_.height;
    const float w = item->getContentSize().width;
    const float h = item->getContentSize().height;
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    // Keeps a margin of 20 to the edge. At 1366 x 768 a button of 100 x 100 in the top right
    // corner rests at (683 - 70, 384 - 70) = (613, 314).
    const engine::Vec2 in(fa * (W / 2 - (c + w / 2 + 20.f)), fb * (H / 2 - (d + h / 2 + 20.f)));
    // Mirrors the offset beyond the edge, so the same button waits at x = 683 + 70 = 753. An axis
    // whose flag is not set keeps its resting value, which makes the slide a straight line.
    const engine::Vec2 out((flags & 1) ? fa * (W / 2 + c + w / 2 + 20.f) : in.x,
                           (flags & 2) ? fb * (H / 2 + d + h / 2 + 20.f) : in.y);
    if (auto* m = mixin(item)) {
        m->setMovedInPos(in);
        m->setMovedOutPos(out);
        // A button that will slide starts off stage and stays unseen until moveIn or until someone
        // sets its position.
        item->setPosition(moveButtons && m->getMoveEnabled() ? out : in);
    } else {
        item->setPosition(in);
    }
}

Label* StandardButtons::createButtonLabel(const std::string& text, const std::string& font, float size, float,
                                          float y) {
    Label* label = Label::create(text, font, size, engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                 engine::TextVAlignment::CENTER);
    if (!label) return nullptr;
    label->setColor({255, 255, 255});
    // With the anchor at the lower left corner, the label's position is where its text begins,
    // whatever its length.
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(0.f, y);
    label->setTag(kLabelTag);
    label->enableOutline({1, 101, 124, 255}, 6);
    return label;
}

void StandardButtons::addButtonLabel(const std::string& text, engine::Node* item, int zOrder) {
    if (!item) return;
    if (Label* label = createButtonLabel(text, getFont("zlfonts/DAVirIror-Bold.ttf"), 33.f, 0.f, labelOffsetY_ + 2.f)) {
        item->addChild(label, zOrder);
    }
}

// --- management --------------------------------------------------------------

engine::MenuItem* StandardButtons::getButton(int type) const {
    // The one way to reach a button by type. It gives null once onExit has cleared menu_, so the
    // callers below need no menu check of their own.
    return menu_ ? dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(type)) : nullptr;
}

// Puts Restart in the corner, or beside PlayNext if that one is visible. initBtnPositions may
// leave it off stage to wait for a slide; immediate moves it straight to its resting place.
void StandardButtons::placeRestart(bool immediate) {
    engine::MenuItem* restart = getButton(Restart);
    if (!restart) return;
    engine::MenuItem* next = getButton(PlayNext);
    if (next && next->isVisible()) initBtnPositions(restart, 1, 1, 2, 121, 0);
    else initBtnPositions(restart, 1, 1, 1, 0, 0);
    if (immediate) {
        if (auto* m = mixin(restart)) restart->setPosition(m->getMovedInPos());
    }
}

void StandardButtons::setButtonVisible(int type, bool visible) {
    engine::MenuItem* item = getButton(type);
    if (!item) return;
    item->setVisible(visible);
    if (type == PlayNext) {
        const engine::Vec2 p = item->getPosition();
        placeRestart(p.x < 512.f && p.y < 384.f);
    } else if (type == Restart && visible) {
        engine::MenuItem* next = getButton(PlayNext);
        placeRestart(!next || (next->getPositionX() < 512.f && next->getPositionY() < 384.f));
    }
}

void StandardButtons::setButtonEnabled(int type, bool enabled) {
    if (engine::MenuItem* item = getButton(type)) item->setEnabled(enabled);
}

void StandardButtons::runPulsing(int type) {
    engine::MenuItem* item = getButton(type);
    if (!item) return;
    // The size at the time of the call is taken as the base, so a button scaled to 0.8 swings
    // between 0.8 and 0.88.
    const float s = item->getScale();
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.1f * s), engine::ScaleTo::create(0.4f, s))));
}

void StandardButtons::stopPulsing(int type) {
    // The pulse carries no tag of its own, so it is stopped together with any other action on the
    // button.
    if (engine::MenuItem* item = getButton(type)) item->stopAllActions();
}

void StandardButtons::simulatePressButton(int type) {
    if (engine::MenuItem* item = getButton(type)) item->activate();
}

engine::Vec2 StandardButtons::getButtonPosition(int type) const {
    engine::MenuItem* item = getButton(type);
    if (!item) return engine::Vec2::ZERO;
    // Adds up the positions of item, menu and bar, which gives a point in the space of the bar's
    // parent as long as neither menu nor bar is scaled or rotated.
    return item->getPosition() + menu_->getPosition() + getPosition();
}

engine::Size StandardButtons::getButtonSize(int type) const {
    engine::MenuItem* item = getButton(type);
    return item ? item->getContentSize() : engine::Size();
}

void StandardButtons::setToggleStateIndex(unsigned index) {
    if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(getButton(Mute))) toggle->setSelectedIndex(index);
}

void StandardButtons::enableMenu() {
    if (menu_) menu_->setEnabled(true);
}

void StandardButtons::disableMenu() {
    if (menu_) menu_->setEnabled(false);
}

void StandardButtons::setTouchEnabled(bool enabled) {
    if (!menu_) return;
    menu_->setTouchEnabled(enabled);
    menu_->setEnabled(enabled);
}

void StandardButtons::setSoundEnabled(bool enabled) {
    if (menu_) menu_->setSoundEnabled(enabled);
}

// Slides in the items that can slide; Play starts pulsing whether or not it moved. moveOut and
// moveOutNow stop that pulse again.
void StandardButtons::moveIn() {
    if (!menu_) return;
    for (engine::Node* child : menu_->getChildren()) {
        if (auto* m = mixin(child)) m->moveIn();
    }
    runPulsing(Play);
}

void StandardButtons::moveOut() {
    if (!menu_) return;
    for (engine::Node* child : menu_->getChildren()) {
        if (auto* m = mixin(child)) m->moveOut();
    }
    stopPulsing(Play);
}

void StandardButtons::moveOutNow() {
    if (!menu_) return;
    for (engine::Node* child : menu_->getChildren()) {
        if (auto* m = mixin(child)) m->moveOutNow();
    }
    stopPulsing(Play);
}

void StandardButtons::pauseAllActions() {
    if (!menu_) return;
    // Reaches only the direct children of the menu, so actions running on parts inside a button
    // are not covered.
    for (engine::Node* child : menu_->getChildren()) child->pause();
}

void StandardButtons::resumeAllActions() {
    if (!menu_) return;
    for (engine::Node* child : menu_->getChildren()) child->resume();
}

// Works before and after the button is added: the flag is read when it is built, and an existing
// one is placed anew.
void StandardButtons::setMuteButtonVertical() {
    muteVertical_ = true;
    if (engine::MenuItem* item = getButton(MuteCorner)) initBtnPositions(item, 1, -1, 1, 0, 121);
}

void StandardButtons::setMuteButtonRightCornerDown() {
    muteCornerDown_ = true;
    if (engine::MenuItem* item = getButton(MuteCorner)) {
        if (muteVertical_) initBtnPositions(item, 1, -1, 1, 0, 121);
        else initBtnPositions(item, 1, -1, 2, 10, 0);
    }
}

void StandardButtons::refreshAllMuteButtons() {
    // The store is the common source, so a change made on one bar reaches the toggles of the
    // others on stage.
    const bool enabled = store()->getBoolForKey("soundEnabled", true);
    for (StandardButtons* bar : instances) {
        if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(bar->getButton(Mute))) {
            toggle->setSelectedIndex(enabled ? 0 : 1);
        }
    }
}

void StandardButtons::enableAllMutes(bool enabled) {
    engine::log("instances size=%i", static_cast<int>(instances.size()));
    for (StandardButtons* bar : instances) {
        engine::MenuItem* toggle = bar->getButton(Mute);
        // The corner button is looked for only if the bar has no plain mute button.
        if (!toggle) toggle = bar->getButton(MuteCorner);
        if (toggle) toggle->setEnabled(enabled);
    }
}

void StandardButtons::closeWebView() {
    if (WebViewReact::isInitiated()) WebViewReact::removeWebView();
}

// --- actions -----------------------------------------------------------------

void StandardButtons::showParentalLockForParents(engine::Ref*) {
    auto keep = hold(this);
    // The gate holds a reference to the bar through its callback, so the bar is still there when
    // the answer comes.
    if (ParentalLock* gate = ParentalLock::create([keep](bool passed) { keep->onParentalLockForParents(passed); }, 7)) {
        gate->open();
        return;
    }
    // A gate that cannot be created counts as not passed. That path calls enableMenu, which is
    // needed because the tap had switched the menu off.
    onParentalLockForParents(false);
}

namespace {
// The sibling app of the cross promotion and the maker's pages: placeholders
// of ours, since this game promotes nothing.
constexpr const char* kCrossPromoStoreLink = "market://details?id=com.zeltoapps.book.one";
constexpr const char* kCrossPromoScheme = "zeltobookone://";
constexpr const char* kStoreSearchPage = "market://search?q=pub:Zelto";
constexpr const char* kMakerWebSite = "https://zelto.example/";
} // namespace

void StandardButtons::lockParent(engine::Ref*) {
    auto keep = hold(this);
    if (ParentalLock* gate = ParentalLock::create([keep](bool passed) { keep->onParentalLock(passed); }, 2)) {
        gate->open();
        return;
    }
    onParentalLock(false);
}

void StandardButtons::onParentalLock(bool passed) {
    if (!passed) return;
    ZLocalytics::tagEvent("Cross Promo", "Cross Promo - Download", "succesful");
    if (const_ == 1) NativeManager::shared()->openUrl(kCrossPromoStoreLink);
    else if (const_ == 2) NativeManager::shared()->openUrl(kCrossPromoScheme);
}

void StandardButtons::promoAnimation(const std::string& response) {
    // atoi gives 0 for text that does not start with a number, and values other than 1 and 2 are
    // also turned into 0.
    const int code = std::atoi(response.c_str());
    const_ = code == 1 || code == 2 ? code : 0;
    if (!menu_) return;
    auto* item = dynamic_cast<engine::MenuItemSprite*>(menu_->getChildByTag(kCrossPromoTag));
    if (!item || !item->getNormalImage() || !item->getSelectedImage()) return;
    engine::Node* normal = item->getNormalImage();
    engine::Node* selected = item->getSelectedImage();
    // Detaching an image drops its parent's reference, which may be the last one; the guards keep
    // both alive until they have been set again. Both are detached first, since a node can have
    // only one parent.
    engine::RefGuard keepNormal(normal), keepSelected(selected);
    normal->removeFromParent();
    selected->removeFromParent();
    item->setNormalImage(selected);
    item->setSelectedImage(normal);
}

void StandardButtons::moreGamesWin(engine::Ref*) {
    if (auto* app = engine::Application::getInstance()) app->openURL(kStoreSearchPage);
}

void StandardButtons::forParentsWin(engine::Ref*) {
    if (auto* app = engine::Application::getInstance()) app->openURL(kMakerWebSite);
}

void StandardButtons::onParentalLockForParents(bool passed) {
    if (passed) openForParents();
    else enableMenu();
}

void StandardButtons::openForParents() {
    // The close callback keeps the bar alive while the page is open and switches the menu back on
    // when it is closed.
    auto keep = hold(this);
    if (zl::ForParents* page = zl::ForParents::create([keep] { keep->enableMenu(); })) page->show();
}

void StandardButtons::openMoreGames(engine::Ref* sender) {
    auto keep = hold(this);
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The name is the id of the promoted game whose icon was on the button; a sender that is not a
    // node gives the page an empty name.
    if (zl::MoreGames* page = zl::MoreGames::create([keep] { keep->enableMenu(); })) page->show(node ? node->getName() : "");
}

void StandardButtons::buttonMuteCallback(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (toggle) {
        auto& callbacks = muteCallbacks()[this];
        const auto found = callbacks.find(toggle->getTag());
        if (found != callbacks.end() && found->second) found->second(toggle);
    }
    // The return comes before the store is touched, so in this mode the saved sound setting
    // changes only if the caller's callback does it.
    if (Shared::audioType == 1) {
        engine::log("StandardButtons: with audio type 1 the button's own callback must switch the music");
        return;
    }
    SoundsController* sounds = SoundsController::shared();
    bool enabled;
    if (toggle && toggle->getSelectedIndex() == 1) {
        // The volume must be read before the next line sets it to 0, or there would be nothing to
        // go back to.
        store()->setFloatForKey("BackgroundMusicVolumeAtMute", sounds->getBackgroundMusicVolume());
        sounds->setBackgroundMusicVolume(0.f, true);
        sounds->pauseBackgroundMusic();
        enabled = false;
    } else {
        // Older stores may hold a 0-100 slider value here.
        const float volume = std::clamp(store()->getFloatForKey("BackgroundMusicVolumeAtMute", 0.7f), 0.f, 1.f);
        sounds->setBackgroundMusicVolume(volume, true);
        // Zero means that no volume is remembered; buildItem checks for it when it decides whether
        // the toggle can be used.
        store()->setFloatForKey("BackgroundMusicVolumeAtMute", 0.f);
        sounds->resumeBackgroundMusic();
        enabled = true;
    }
    store()->setBoolForKey("soundEnabled", enabled);
    engine::log("StandardButtons:soundEnabled=%i", store()->getBoolForKey("soundEnabled", true) ? 1 : 0);
    // Writes the setting out at once rather than leaving it to a later save.
    store()->flush();
}

void StandardButtons::muteCallback(bool muted) {
    // The answer may arrive after the bar has left the stage, when both pointers are already null.
    if (menu_ && soundWarning_) soundWarning_->setVisible(muted);
}

// Picks the icon in steps, each used only if the one before found nothing: series games not
// installed (when the running game is in the series), then promoted games not installed, then the
// remaining ones not installed, then the leading promoted ones even if installed. One of the finds
// is drawn at random.
engine::Sprite* StandardButtons::pickMoreGamesIcon() {
    struct Record {
        std::string id, icon, scheme;
        bool promo = false;
        bool series = false;
    };
    std::vector<Record> records;
    const engine::ValueMap list = engine::FileUtils::getInstance()->getValueMapFromFile("zllists/Promo.plist");
    for (const auto& [id, value] : list) {
        // Entries that are not maps are skipped. Missing keys leave the record's defaults, so a
        // game without a promo key counts as not promoted.
        if (value.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& entry = value.asValueMap();
        Record r;
        r.id = id;
        if (auto it = entry.find("icon"); it != entry.end()) r.icon = it->second.asString();
        if (auto it = entry.find("urlscheme"); it != entry.end()) r.scheme = it->second.asString();
        if (auto it = entry.find("promo"); it != entry.end()) r.promo = it->second.asBool();
        r.series = inSeries(id);
        records.push_back(std::move(r));
    }
    // The store's map has no order of its own.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
    const size_t n = records.size();
    // Leaving here for an empty list also keeps the random draw below from dividing by zero.
    if (n == 0) return nullptr;
    size_t i = 0, j = 0;
    for (const Record& r : records) {
        if (r.promo && !r.series) ++i;
        if (r.series) ++j;
    }
    auto installed = [](const Record& r) { return NativeManager::shared()->canOpenUrl(r.scheme); };
    std::vector<const Record*> candidates;
    if (inSeries(Shared::getGameId())) {
        // true sorts before false, so the series games take the first j places; the stable sort
        // keeps them ordered by id.
        std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.series > b.series; });
        for (size_t k = 0; k < j; ++k) if (!installed(records[k])) candidates.push_back(&records[k]);
    }
    if (candidates.empty()) {
        // candidates holds pointers into records, so sorting is allowed only while it is empty, as
        // the test above ensures. The two steps below rely on this order.
        std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.promo > b.promo; });
        for (size_t k = 0; k < i && k < n; ++k) if (!installed(records[k])) candidates.push_back(&records[k]);
    }
    if (candidates.empty()) {
        // Take a in the series, b and c promoted and d neither, so i is 2 and the order is b, c,
        // a, d. If b and c are installed, this looks at a and d; if those are installed too, the
        // next step offers b and c again.
        for (size_t k = i; k < n; ++k) if (!installed(records[k])) candidates.push_back(&records[k]);
    }
    if (candidates.empty()) {
        for (size_t k = 0; k < i && k < n; ++k) candidates.push_back(&records[k]);
    }
    // The full list is used only if no step found a candidate, which can happen when i is 0 and
    // all games are installed.
    const Record& chosen = candidates.empty() ? records[static_cast<size_t>(lrand48()) % n]
                                              : *candidates[static_cast<size_t>(lrand48()) % candidates.size()];
    engine::Sprite* sprite = engine::Sprite::create("icons/" + chosen.icon + ".png");
    // The name carries the chosen id back to buildItem. A missing icon file gives null, and the
    // button is then shown without an icon.
    if (sprite) sprite->setName(chosen.id);
    return sprite;
}

} // namespace zl
