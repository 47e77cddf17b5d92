/*
 * Lays out the site buttons and turns a tap into a post. A tapped button calls shareContent, which
 * reads the sender's tag, picks the matching site object and hands it to the one share object that
 * also collects the image, title and text. shareClicked reaches the same method through a parental
 * lock. The share and the site objects are created and retained in init and released in the
 * destructor.
 */
#include "parents/ShareMenu.h"

#include "audio/SoundsController.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "parents/Facebook.h"
#include "parents/Mail.h"
#include "parents/Twitter.h"
#include "parents/ZeltoShare.h"
#include "ui/ParentalLock.h"

#include <memory>

namespace zl {
namespace {

constexpr int kGateSection = 6;
// Written by init and read back by shareContent and getButton. They are not the site types listed
// in SiteConfig: mail is 5 here and 1 there.
enum Tag { kFacebook = 1, kTwitter = 2, kMail = 5 };

engine::MenuItemSprite* button(const char* name, const engine::MenuItem::Callback& callback) {
    const std::string folder = "images/share/menu/";
    engine::Sprite* normal = engine::Sprite::create(folder + name + ".png");
    engine::Sprite* pressed = engine::Sprite::create(folder + name + "_hover.png");
    // Both pictures are needed; without either there is no button, and init leaves that site out
    // of the row.
    if (!normal || !pressed) return nullptr;
    return engine::MenuItemSprite::create(normal, pressed, callback);
}

// Takes a reference and passes null through, so init can create every object first and test them
// together at the end.
template <class T>
T* kept(T* object) {
    if (object) object->retain();
    return object;
}

} // namespace

ShareMenu::Settings& ShareMenu::settings() {
    static Settings value;
    return value;
}

ShareMenu* ShareMenu::create(const std::string& name) { return engine::createAutoreleased<ShareMenu>(name); }

ShareMenu::~ShareMenu() {
    // A share still in its gate or dialog keeps its own reference.
    if (share_) share_->release();
    // Null when init stopped early or a create failed, hence the checks.
    if (facebook_) facebook_->release();
    if (twitter_) twitter_->release();
    if (mail_) mail_->release();
}

bool ShareMenu::init(const std::string& name) {
    if (!engine::Node::init()) return false;
    setName(name);
    menu_ = engine::Menu::create();
    menu_->setPosition(engine::Vec2(0, 0));
    const auto share = [this](engine::Ref* sender) { shareContent(sender); };
    engine::MenuItemSprite* facebook = button("facebook", share);
    engine::MenuItemSprite* twitter = button("twitter", share);
    engine::MenuItemSprite* mail = button("mail", share);
    if (facebook) {
        facebook->setPosition(engine::Vec2(0, 0));
        facebook->setTag(kFacebook);
        menu_->addChild(facebook);
    }
    if (twitter) {
        twitter->setPosition(engine::Vec2(54, 0));
        twitter->setTag(kTwitter);
        menu_->addChild(twitter);
    }
    if (mail) {
        // Mail starts where Twitter's width ends: a Twitter button 50 wide at 54 puts it at 104.
        // Without Twitter it takes the place at 54.
        const float x = twitter ? twitter->getPositionX() + twitter->getContentSize().width : 54;
        mail->setPosition(engine::Vec2(x, 0));
        mail->setTag(kMail);
        menu_->addChild(mail);
    }
    addChild(menu_);

    // The menu keeps its share for as long as it lives.
    share_ = kept(ZeltoShare::create());
    // The menu's own reference is already taken by kept, so the order of these two steps matters.
    if (share_) share_->releaseSelfReference();
    facebook_ = kept(ZeltoSocial::Facebook::create());
    twitter_ = kept(ZeltoSocial::Twitter::create());
    mail_ = kept(ZeltoSocial::Mail::create());
    if (facebook_) facebook_->setAppId(settings().facebookAppId);
    // A missing button does not fail the menu, but a missing share or site object does.
    return share_ && facebook_ && twitter_ && mail_;
}

engine::MenuItem* ShareMenu::getButton(int tag) const {
    return menu_ ? dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(tag)) : nullptr;
}

void ShareMenu::setTouchEnabled(bool enabled) {
    if (menu_) menu_->setTouchEnabled(enabled);
}

void ShareMenu::setMenuEnabled(bool enabled) {
    if (menu_) menu_->setEnabled(enabled);
}

// These three use share_ unchecked, so they need a menu whose init succeeded.
void ShareMenu::setImagePath(const std::string& path, bool flag) { share_->addImage(path, flag); }
void ShareMenu::setTitle(const std::string& title) { share_->setTitle(title); }
void ShareMenu::setText(const std::string& text) { share_->setText(text); }

void ShareMenu::shareContent(engine::Ref* sender) {
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
    ZeltoSocial::SiteConfig* config = nullptr;
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        switch (node->getTag()) {
        case kFacebook:
            config = facebook_;
            break;
        case kTwitter:
            config = twitter_;
            break;
        case kMail:
            config = mail_;
            break;
        default:
            break;
        }
    }
    // A sender that is no node, or has another tag, still gets here, with a null config.
    share_->sharePost(config);
}

void ShareMenu::shareClicked(engine::Ref* sender) {
    // The gate may outlive the menu: its answer holds the menu until the gate goes.
    auto hold = std::make_shared<engine::RefGuard>(this);
    // The sender is captured as a plain pointer: a button lives on as a child of the menu, which
    // the guard holds. Copies of the callback share that one guard.
    ParentalLock* gate = ParentalLock::create(
        [this, sender, hold](bool passed) { shareParentalLock(passed, sender); }, kGateSection);
    if (gate) gate->open();
}

void ShareMenu::shareParentalLock(bool passed, engine::Ref* sender) {
    if (passed) shareContent(sender);
}

} // namespace zl
