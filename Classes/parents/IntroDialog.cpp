/*
 * Presents a three-page introduction the first time it is asked for; on later requests it may
 * offer a notice about a changed build instead. The static show builds all pages at once, adds the
 * dialog hidden and reveals it after a short delay. From there nextSlide and previousSlide move
 * between pages through the shared current page index, while the arrow and close buttons are held
 * back by timed actions. The close button, the game button, an outside tap on the last page and a
 * further step past it all end in dismiss. The dialog holds a reference to itself, which either
 * dismiss or onExit gives up, whichever comes first.
 */
#include "parents/IntroDialog.h"

#include <memory>

#include "core/AppLifeController.h"
#include "core/BackKeyController.h"
#include "core/DataStorage.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "core/TimestampTimer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/MenuItem.h"
#include "engine/Scale9Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "net/VersionsFile.h"
#include "parents/ZeltoAccountController.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "platform/ProgressWheel.h"
#include "text/Translator.h"
#include "ui/AlertDialog2.h"
#include "ui/Button9png.h"
#include "ui/DialogTools.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/MenuItemText.h"
#include "ui/ParentalLock.h"
#include "ui/ScissorNode.h"

namespace zl {
namespace {

constexpr const char* kFont = "zlfonts/DAVirIror-Regular.ttf";
constexpr const char* kIcons = "zlfonts/fontawesome-webfont.ttf";
const engine::Color3B kText(81, 81, 81);
const engine::Color3B kTeal(0, 167, 181);
constexpr float kMove = 0.2f;

// The middle of the visible area in world coordinates; the visible area's origin need not be zero,
// so code placing children must subtract it.
engine::Vec2 centre() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMidY()};
}

// Accepts a text only if it is a whole decimal integer to its end: "-12" gives -12, while "12px",
// "1.5" and an empty text give 0. A translation without a usable number thus means no offset.
float number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' ? static_cast<float>(value) : 0.f;
}

// The result is a view into the caller's text, so it must not outlive that text. A text of blanks
// alone gives an empty view.
std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void logWith(const std::string& event, const std::string& key, const std::string& value) {
    FlurryAnalytics::logEvent(event, key, value, false);
}

} // namespace

SlidePage* SlidePage::create() { return engine::createAutoreleased<SlidePage>(); }

// One instance for the whole program, built on first use and handed out by reference, so changes
// made through it are seen by onParentalLock when it picks a store link.
IntroDialog::Settings& IntroDialog::settings() {
    static Settings value;
    return value;
}

IntroDialog* IntroDialog::show(engine::Node* parent, const Callback& onShown, const Callback& onClose) {
    // Once the flag is stored, the caller gets null and neither callback is ever called, unless
    // the debug flag forces the introduction again.
    if (DataStorage::get<bool>("gameIntroShowed", true, false) && !Debugger::flag2) {
        showUpdateNotice(parent);
        return nullptr;
    }
    if (!parent) return nullptr;
    // Starts a timed event; dismiss ends it under the same name, so the two strings must stay
    // equal.
    FlurryAnalytics::logEvent("INTRO duration", true);
    // The creation reference is the dialog's hold on itself until it leaves.
    auto* dialog = new IntroDialog();
    dialog->selfHeld_ = true;
    dialog->parent_ = parent;
    dialog->onClose_ = onClose;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/general1.plist");
    dialog->initWithColor(engine::Color4B(0, 0, 0, 168));
    dialog->initDialog();
    dialog->setVisible(false);
    parent->addChild(dialog, 9999);

    // The delayed reveal must not outlive the dialog, nor keep it forever.
    dialog->retain();
    // The action holds this pointer through its lambda, and the deleter gives back the reference
    // taken above when the action is destroyed, whether or not it ever ran.
    std::shared_ptr<IntroDialog> held(dialog, [](IntroDialog* d) { d->release(); });
    parent->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::CallFunc::create([held, onShown] {
                                                   // A dialog dismissed within the 1.2 seconds has no
                                                   // parent any more; it is then neither revealed nor
                                                   // reported through onShown. Otherwise onShown runs
                                                   // while the dialog is still hidden, so the callback
                                                   // can act before the first visible frame.
                                                   if (!held->getParent()) return;
                                                   if (onShown) onShown(held.get());
                                                   held->setVisible(true);
                                               }),
                                               nullptr));
    return dialog;
}

void IntroDialog::show() {
    if (parent_ && !getParent()) parent_->addChild(this, 99999);
}

IntroDialog::~IntroDialog() {
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_);
}

void IntroDialog::initDialog() {
    // Stored while building, not on closing, so an introduction abandoned halfway counts as shown.
    DataStorage::set("gameIntroShowed", true, true);
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    const engine::Vec2 c = centre();
    setContentSize(visible.size);
    setPosition(visible.origin);

    pageArea_ = ScissorNode::create();
    pageArea_->setContentSize(engine::Size(kPageWidth, 779));
    pageArea_->setScissorStartPoint(engine::Vec2(-408, -389));
    // Everything inside pageArea_ is placed relative to the page's centre. The dialog already sits
    // at the visible origin, so that origin is subtracted: with origin (0, 100) and centre (512,
    // 384) the area goes to (512, 284). The scissor cuts off slides that are moved a page width to
    // the side.
    pageArea_->setPosition(c - visible.origin);
    addChild(pageArea_);

    auto* background = DialogTools::ColoredRect::create(engine::Size(kPageWidth, kPageHeight),
                                                        engine::Color4F(1, 1, 1, 1), true);
    background->setPosition(engine::Vec2(-408.5f, -399.5f));
    pageArea_->addChild(background);

    if (auto* nav = engine::Scale9Sprite::create("images/gw_ui/nav.png")) {
        nav->setContentSize(engine::Size(821, 76));
        nav->setAnchorPoint(engine::Vec2(0.5f, 0));
        // Keeps the bar's top at the top of the visible area, whatever its height. For a visible
        // height of 768 the half is 384, so the 76-high bar has its bottom at 308.
        nav->setPosition(engine::Vec2(0, visible.getMaxY() - c.y - 76));
        pageArea_->addChild(nav);
    }

    menu_ = MMenu::create();
    menu_->setPosition(engine::Vec2(0, 0));
    pageArea_->addChild(menu_);
    auto glyph = [&](const char* text, const engine::Vec2& at, const engine::Vec2& anchor,
                     std::function<void(engine::Ref*)> callback) {
        MenuItemText* item = MenuItemText::create(std::string(text), callback, engine::Size(96, 96), 48,
                                                  engine::Color3B(255, 255, 255), kIcons);
        item->setSelectedFontColor(engine::Color3B(140, 140, 140));
        item->setAnchorPoint(anchor);
        item->setPosition(at);
        menu_->addChild(item);
        return item;
    };
    previous_ = glyph("\xEF\x81\x93", {-423, 346}, {0, 0.5f}, [this](engine::Ref* s) { previousSlide(s); });
    // Next and close share the right corner. nextSlide swaps to close on the last page and
    // previousSlide swaps back.
    next_ = glyph("\xEF\x81\x94", {423, 346}, {1, 0.5f}, [this](engine::Ref* s) { nextSlide(s); });
    close_ = glyph("\xEF\x80\x8D", {423, 349}, {1, 0.5f}, [this](engine::Ref*) { closeCallback(); });
    previous_->setVisible(false);
    close_->setVisible(false);

    // All pages exist from the start and only the first is visible. The others are made visible
    // and placed beside the page when nextSlide first reaches them.
    for (int index = 0; index < 3; ++index) {
        SlidePage* slide = SlidePage::create();
        buildSlide(index, slide);
        slide->setVisible(index == 0);
        slides_[index] = slide;
        pageArea_->addChild(slide, 9999);
    }
    for (int index = 0; index < 3; ++index) {
        if (engine::Sprite* dot = engine::Sprite::create("images/gw_ui/list.png")) {
            // The dots stand at x = -30, 0 and 30. A dot whose image is missing has no map entry,
            // which is why the slide methods check before moving the active dot.
            dot->setPosition(engine::Vec2(-30.f + 30.f * index, -329));
            dots_[index] = dot;
            pageArea_->addChild(dot);
        }
    }
    activeDot_ = engine::Sprite::create("images/gw_ui/list-active.png");
    if (activeDot_) {
        activeDot_->setPosition(engine::Vec2(-30, -329));
        pageArea_->addChild(activeDot_);
    }

    // The first page's arrow fades in and accepts taps when the fade ends. Later pages go through
    // revealButton instead.
    next_->setEnabled(false);
    close_->setEnabled(false);
    next_->setOpacity(0);
    next_->runAction(engine::Sequence::create(engine::FadeIn::create(fadeTime_),
                                              engine::CallFunc::create([this] { enableButton(); }), nullptr));
}

// Fills one page from translation keys numbered from 1, so index 0 reads LABEL_INTRO_PAGE1_TITLE
// and LABEL_INTRO_PAGE1_PARAGRAPH1 to 3.
void IntroDialog::buildSlide(int index, engine::Node* page) {
    const std::string n = std::to_string(index + 1);
    const std::string prefix = "LABEL_INTRO_PAGE" + n;
    engine::Label* title = Label::create(tr[prefix + "_TITLE"], getFont(kFont), 44, engine::Size(640, 170),
                                         engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    title->setColor(kText);
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(engine::Vec2(0, 313));
    page->addChild(title);
    auto* rule = DialogTools::ColoredRect::create(engine::Size(777, 1), engine::Color4F(81 / 255.f, 81 / 255.f, 81 / 255.f, 0.5f), true);
    // The line hangs under the title's box, not under its last line of text: with the top at 313
    // and a box 170 high it lies at 143 on every page, however short the title.
    rule->setPosition(title->getPosition() + engine::Vec2(-388, -title->getContentSize().height));
    page->addChild(rule);

    engine::Sprite* picture = nullptr;
    // One wrap width per paragraph, so that text can run wider where the picture leaves room.
    float widths[3] = {0, 0, 0};
    if (index == 0) {
        picture = engine::Sprite::create("images/intro/img-2.png");
        if (picture) {
            picture->setAnchorPoint(engine::Vec2(1, 0.5f));
            picture->setPosition(engine::Vec2(378, -90));
        }
        widths[0] = 371, widths[1] = 300, widths[2] = 300;
    } else if (index == 1) {
        picture = engine::Sprite::create("intro/art.webp");
        if (!picture) picture = engine::Sprite::create("intro/art.png");
        if (picture) {
            picture->setAnchorPoint(engine::Vec2(1, 1));
            picture->setPosition(engine::Vec2(338, 80));
        }
        // Text starts at x = -368 and the picture's right edge is at 338. A picture 300 wide
        // begins at 38 and leaves a width of 387, so the text ends at 19, a gap of 19. Without a
        // picture the text gets the full 687.
        const float width = 687 - (picture ? picture->getContentSize().width : 0);
        widths[0] = widths[1] = widths[2] = width;
    } else {
        picture = engine::Sprite::create("images/intro/img-1.png");
        if (picture) {
            picture->setAnchorPoint(engine::Vec2(1, 0.5f));
            picture->setPosition(engine::Vec2(413, -80));
        }
        widths[0] = 390, widths[1] = 260, widths[2] = 310;
    }
    if (picture) page->addChild(picture);

    // Lets a translation shift the second page's text. An offset of 40 puts the first paragraph at
    // 150 instead of 110, and adds 20 to the second one's position, which cancels the usual gap of
    // 20. The third follows the second with the plain gap.
    const float offset = index == 1 ? number(tr["intro_page_2_text_offset"].text) : 0.f;
    engine::Label* above = nullptr;
    for (int p = 0; p < 3; ++p) {
        // A height of 0 lets the label grow with its wrapped text, so each paragraph has to be
        // placed from the measured height of the one above it.
        engine::Label* paragraph =
            Label::create("\xE2\x80\xA2" + tr[prefix + "_PARAGRAPH" + std::to_string(p + 1)].text, getFont(kFont), 22,
                          engine::Size(widths[p], 0), engine::TextHAlignment::LEFT);
        paragraph->setColor(kText);
        paragraph->setAnchorPoint(engine::Vec2(0, 1));
        if (!above)
            paragraph->setPosition(engine::Vec2(-368, 110 + offset));
        else if (index == 1 && p == 1)
            paragraph->setPosition(above->getPosition() +
                                   engine::Vec2(0, offset / 2 - 20 - above->getContentSize().height));
        else
            paragraph->setPosition(above->getPosition() + engine::Vec2(0, -20 - above->getContentSize().height));
        page->addChild(paragraph);
        above = paragraph;
    }

    // The first two pages end here; the buttons belong to the last page.
    if (index != 2) return;
    MMenu* buttons = MMenu::create();
    buttons->setPosition(engine::Vec2(0, 0));
    page->addChild(buttons, 2);
    auto styled = [](const Translator::Result& text) {
        engine::Label* label = Label::create(text, getFont(kFont), 20);
        return label;
    };
    engine::MenuItem* gateway = nullptr;
    if (ZeltoAccountController::hasGtw()) {
        Button9png* button = Button9png::create("images/gw_ui/button.png", "images/gw_ui/button-hover.png",
                                                [this](engine::Ref*) { onClickGtw(); }, engine::Rect::ZERO,
                                                engine::Rect::ZERO);
        if (button) button->setLabel(styled(tr["LABEL_ACCOUNTS_BUTTON_GOTO_GATEWAY"]), 20, 12, true, engine::Vec2(0, 0));
        gateway = button;
    } else {
        const bool amazon = NativeManager::shared()->isAmazon();
        engine::Sprite* normal = engine::Sprite::create(amazon ? "images/store/btn_amazonstore_normal.png"
                                                               : "images/store/btn_playstore_normal.png");
        engine::Sprite* hover = engine::Sprite::create(amazon ? "images/store/btn_amazonstore_hover.png"
                                                              : "images/store/btn_playstore_hover.png");
        // Needs both pictures. If one is missing, gateway stays null and the layout below places
        // the game button alone.
        if (normal && hover)
            gateway = engine::MenuItemSprite::create(normal, hover, [this](engine::Ref*) { onClickGtw(); });
    }
    Button9png* game = Button9png::create("images/gw_ui/button.png", "images/gw_ui/button-hover.png",
                                          [this](engine::Ref*) { onGoToGame(); }, engine::Rect::ZERO,
                                          engine::Rect::ZERO);
    if (game) game->setLabel(styled(tr["LABEL_ACCOUNTS_BUTTON_GOTO_GAME"]), 20, 12, true, engine::Vec2(0, 0));
    float x = 333;
    float y = -220;
    float gatewayHeight = 0;
    if (gateway) {
        // Aligns the gateway button's right edge with x = 333: a button 200 wide is centred at
        // 233.
        x = 333 - gateway->getContentSize().width / 2;
        gatewayHeight = gateway->getContentSize().height;
        gateway->setPosition(engine::Vec2(x, y));
        buttons->addChild(gateway);
    }
    if (game) {
        // The game button shares the gateway's centre line and hangs below it. With both 60 high,
        // the distance is 30 + 45 + 5 = 80, so it is centred at -300 and 20 points stay free
        // between them.
        game->setPosition(engine::Vec2(x, y - (game->getContentSize().height / 2 + gatewayHeight * 0.75f + 5)));
        buttons->addChild(game);
    }
}

// An index without a page gives null.
engine::Node* IntroDialog::getSlide(int index) const {
    const auto found = slides_.find(index);
    return found == slides_.end() ? nullptr : found->second;
}

void IntroDialog::onEnter() {
    BackKeyController::shared()->addDelegate(this, 999);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
    // A cancelled touch counts as an ended one, or pressed_ would stay set.
    touchListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    engine::LayerColor::onEnter();
}

void IntroDialog::onExit() {
    // A reveal interrupted by leaving could otherwise leave the wheel on screen, as the action
    // that hides it would not run.
    hideProgressWheel();
    BackKeyController::shared()->removeDelegate(this);
    AppLifeController::get()->removeListener(this);
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    engine::LayerColor::onExit();
    // Taken off by a scene change without being dismissed: let it go.
    if (selfHeld_) {
        // The flag is cleared first so that dismiss cannot give up the same reference again.
        // Autorelease instead of release keeps the object alive until the code that is running its
        // exit has returned.
        selfHeld_ = false;
        autorelease();
    }
}

bool IntroDialog::onTouchBegan(engine::Touch* touch) {
    // Other fingers are not claimed. The first one is claimed wherever it lands, so nothing
    // beneath the dialog receives it.
    if (touch->getID() != 0) return false;
    pressed_ = true;
    pressedAt_ = touch->getLocation();
    const engine::Vec2 c = centre();
    const engine::Rect page(c.x - kPageWidth / 2, c.y - kPageHeight / 2, kPageWidth, kPageHeight);
    // A tap outside the page is logged on every page but closes the dialog on the last one alone.
    // dismiss ends with an autorelease, so the object still exists when this method returns.
    if (!page.containsPoint(pressedAt_)) {
        logWith("INTRO - CLOSE", "action", "OUTSIDE");
        if (current_ == 2) dismiss();
    }
    return true;
}

void IntroDialog::onTouchEnded() { pressed_ = false; }

// Runs the waiting wheel, the fade and the enabling as one sequence on the button itself, so
// stopping the button's actions, as dismiss does, stops the whole chain. Both times are read when
// the sequence is built, so they must be set before the call.
void IntroDialog::revealButton(MenuItemText* button) {
    button->setOpacity(0);
    button->runAction(engine::Sequence::create(engine::CallFunc::create([this] { showProgressWheel(); }),
                                               engine::DelayTime::create(spinnerDelay_),
                                               engine::CallFunc::create([this] { hideProgressWheel(); }),
                                               engine::FadeIn::create(fadeTime_),
                                               engine::CallFunc::create([this] { enableButton(); }), nullptr));
}

// A null sender marks a step that did not come from the arrow, and it goes unlogged. On the last
// page a further step closes the dialog.
void IntroDialog::nextSlide(engine::Ref* sender) {
    if (!next_ || !close_) return;
    if (current_ == 2) {
        FlurryAnalytics::logEvent("X_intro close swipe");
        dismiss();
        return;
    }
    if (sender) FlurryAnalytics::logEvent("INTRO - NEXT");
    // The slide at the old index leaves to the left; after the increment the same lookup gives the
    // new slide, which enters from the right. The order of these lines decides which slide moves
    // where.
    slides_[current_]->runAction(engine::MoveTo::create(kMove, engine::Vec2(-kPageWidth, 0)));
    ++current_;
    highest_ = std::max(highest_, current_);
    SlidePage* shown = slides_[current_];
    shown->setVisible(true);
    shown->setPosition(engine::Vec2(kPageWidth, 0));
    shown->runAction(engine::MoveTo::create(kMove, engine::Vec2(0, 0)));
    if (activeDot_ && dots_.count(current_)) activeDot_->setPosition(dots_[current_]->getPosition());
    previous_->setVisible(true);
    // Set before revealButton reads them: with both at 0 the next button appears without a wait,
    // and showProgressWheel shows no wheel.
    spinnerDelay_ = 0;
    fadeTime_ = 0;
    if (current_ == 2) {
        TimestampTimer::setTimer("slide3time");
        close_->setVisible(true);
        next_->setVisible(false);
        next_->setEnabled(false);
        close_->setEnabled(false);
        revealButton(close_);
    } else {
        next_->setEnabled(false);
        revealButton(next_);
    }
}

void IntroDialog::previousSlide(engine::Ref* sender) {
    // Also enables both buttons through enableButton. Coming back from the last page depends on
    // this, since nextSlide left the next button disabled there.
    hideProgressWheel();
    if (current_ == 0 || !next_ || !close_) return;
    // A reveal sets the opacity to 0 first, so an interrupted one could leave the button
    // invisible.
    next_->setOpacity(255);
    next_->setVisible(true);
    if (sender) FlurryAnalytics::logEvent("INTRO - BACK");
    slides_[current_]->runAction(engine::MoveTo::create(kMove, engine::Vec2(kPageWidth, 0)));
    --current_;
    SlidePage* shown = slides_[current_];
    shown->setVisible(true);
    shown->setPosition(engine::Vec2(-kPageWidth, 0));
    shown->runAction(engine::MoveTo::create(kMove, engine::Vec2(0, 0)));
    if (activeDot_ && dots_.count(current_)) activeDot_->setPosition(dots_[current_]->getPosition());
    close_->setVisible(false);
    if (current_ == 0) previous_->setVisible(false);
}

void IntroDialog::closeCallback() {
    logWith("INTRO - CLOSE", "action", "X");
    DataStorage::set("introExitAction", "X", false);
    // Put off to an action because dismiss removes the menu whose item is still delivering this
    // tap.
    runAction(engine::CallFunc::create([this] { dismiss(); }));
}

void IntroDialog::onGoToGame() {
    logWith("INTRO - CLOSE", "action", "GO TO GAME");
    DataStorage::set("introExitAction", "Go to Game button", false);
    dismiss();
}

void IntroDialog::onClickGtw() {
    DataStorage::set("introExitAction", ZeltoAccountController::hasGtw() ? "Gateway Open" : "Gateway Download", false);
    // Keeps the dialog alive until the lock answers, since the lambda uses it. The reference is
    // given back by the callback or, if no lock could be made, at the end of this method. The
    // count balances only if the callback runs once.
    retain();
    ParentalLock* gate = ParentalLock::create(
        [this](bool passed) {
            onParentalLock(passed);
            release();
        },
        kGateSection);
    if (gate)
        gate->open();
    else
        release();
}

void IntroDialog::onParentalLock(bool passed) {
    // Asked again rather than remembered from buildSlide, so opening or downloading follows what
    // is installed now, even if the page still shows the store picture.
    const bool installed = ZeltoAccountController::hasGtw();
    const char* event = installed ? (passed ? "GATING - OPEN - SUCCESSFUL" : "GATING - OPEN - UNSUCCESSFUL")
                                  : (passed ? "GATING - DOWNLOAD - SUCCESSFUL" : "GATING - DOWNLOAD - UNSUCCESSFUL");
    logWith(event, "INTRO", "ZELTO GATEWAY");
    // The outcome is logged before this return, so refused attempts are recorded too. Neither
    // outcome closes the dialog.
    if (!passed) return;
    NativeManager* native = NativeManager::shared();
    if (installed)
        native->openUrl(ZeltoAccountController::kGtwScheme);
    else
        native->openUrl(native->isAmazon() ? settings().gatewayAmazonStore : settings().gatewayGooglePlayStore);
}

void IntroDialog::dismiss() {
    // A repeated call finds neither a parent nor a self-held reference and does nothing.
    if (!getParent() && !selfHeld_) return;
    // This temporary reference carries the object through the release and removal below; the
    // autorelease on the last line gives it back.
    retain();
    FlurryAnalytics::endTimedEvent("INTRO duration");
    if (onClose_) {
        // Moved out and cleared before the call, so the callback runs once even if it leads back
        // into dismiss.
        const Callback callback = std::move(onClose_);
        onClose_ = nullptr;
        callback(nullptr);
    }
    // The buttons' actions are stopped while the pointers are still valid. Removing the menu can
    // free the buttons, so the pointers are then cleared; enableButton and the slide methods test
    // them.
    if (next_) next_->stopAllActions();
    if (close_) close_->stopAllActions();
    if (menu_) {
        menu_->removeFromParent();
        menu_ = nullptr;
    }
    stopAllActions();
    next_ = nullptr;
    close_ = nullptr;
    if (selfHeld_) {
        // Cleared before the removal below, because that runs onExit, which would otherwise give
        // up the same reference a second time.
        selfHeld_ = false;
        release();
    }
    removeFromParentAndCleanup(true);
    autorelease();
}

// Enables both, whichever is visible. The null checks matter because onExit gets here through
// hideProgressWheel after dismiss has cleared the pointers.
void IntroDialog::enableButton() {
    if (next_) next_->setEnabled(true);
    if (close_) close_->setEnabled(true);
}

void IntroDialog::showProgressWheel() {
    if (spinnerDelay_ != 0) ProgressWheel::show(true);
}

void IntroDialog::hideProgressWheel() {
    enableButton();
    ProgressWheel::hide();
}

// Returns the number from the last line that scans as a build entry, or 0 if there is none:
// "name:x\r\nbuild:128" gives 128. Lines end at "\r\n", and a lone "\n" does not split them.
// Blanks around a line are ignored.
int IntroDialog::buildFromVersions(std::string_view text) {
    int build = 0;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(begin, end - begin));
        if (!line.empty() && line.front() == 'b') {
            int value = 0;
            if (VersionsFile::scanInt(line, "build:", value)) build = value;
        }
        // Steps over the two-character line end. After the last line this passes the text's size,
        // which ends the loop.
        begin = end + 2;
    }
    return build;
}

// Returns whether a notice was due. The last announced build comes from the store or, if that
// holds 0, from the bundled versions file. With 120 announced and 128 current the notice is due
// and 128 is stored, so the next call returns false. An unknown build on either side gives no
// notice.
bool IntroDialog::showUpdateNotice(engine::Node* parent) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int last = store->getIntegerForKey("lastNotificatedBuildNumber", 0);
    if (last == 0) last = buildFromVersions(engine::FileUtils::getInstance()->getStringFromFile("zlother/versions.txt"));
    const int current = store->getIntegerForKey("currentBuildNumber", 0);
    if (last == 0 || current == 0 || current == last || !parent) return false;
    // Stored before the alert is made, so a build is announced at most once, and the method
    // returns true even when the alert cannot be created.
    store->setIntegerForKey("lastNotificatedBuildNumber", current);
    store->flush();
    AlertDialog2* alert = AlertDialog2::create(parent, downloadUpgrade, tr["GAME_UPDATED_DIALOG"], Translator::Result(""));
    if (!alert) return true;
    alert->showOKButton(kTeal);
    alert->setOKText(tr["GAME_UPDATED_DOWNLOAD"]);
    alert->show(false);
    return true;
}

// Opens this game's store page from the bundled list. A missing game, a missing link, an empty
// link or an entry of another type ends quietly without opening anything.
void IntroDialog::downloadUpgrade(bool accepted) {
    if (!accepted) return;
    // Kept in a local variable because the iterators and the entry reference below point into it.
    const engine::ValueMap games = engine::FileUtils::getInstance()->getValueMapFromFile("zllists/DiplomaData.plist");
    const auto game = games.find(Shared::getGameId());
    if (game == games.end() || game->second.getType() != engine::Value::Type::MAP) return;
    const engine::ValueMap& entry = game->second.asValueMap();
    const auto link = entry.find(NativeManager::shared()->isAmazon() ? "amz_store" : "and_store");
    if (link == entry.end() || link->second.getType() != engine::Value::Type::STRING) return;
    if (!link->second.asString().empty()) NativeManager::shared()->openUrl(link->second.asString());
}

} // namespace zl
