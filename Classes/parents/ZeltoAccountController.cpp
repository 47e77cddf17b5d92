/*
 * Shows the children of an account as a stack or a row of items in a screen corner and keeps the
 * selected one in line with a JSON document on disk. A successful server answer leads to a rebuild
 * from that file: the document is parsed, items are made, and a placing step lays them out and
 * settles the selection. A ready flag blocks input and rebuilds during the animation; a rebuild
 * asked for meanwhile is noted and run afterwards. A static pointer to the current chooser lets
 * static functions refresh it or do without it. An MD5 fingerprint of the document saves
 * rebuilding the same content.
 */
#include "parents/ZeltoAccountController.h"

#include <memory>

#include <rapidjson/document.h>

#include "audio/SoundsController.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "parents/AccountFileName.h"
#include "parents/AccountRequest.h"
#include "parents/AchievementsQueue.h"
#include "parents/DialogLogin.h"
#include "parents/MD5.h"
#include "parents/ScreenFader.h"
#include "parents/ZeltoAccountItem.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "ui/Label.h"
#include "ui/MenuItemSprite.h"
#include "ui/ParentalLock.h"
#include "ui/StandardDialog.h"

namespace zl {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters at..at+1 read as base 16 up to the first non-digit; a pair that
// starts with no digit, or lies past the end, reads 0.
std::uint32_t hexPair(const std::string& text, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 2 && i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        // Digits read so far are kept: "1G" gives 1, not 16.
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// A missing member and one of another type both read as empty. The object must really be a JSON
// object, which FindMember() takes for granted. The length is passed on because a JSON string may
// contain a NUL.
std::string stringMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// The member, when present and not null.
const rapidjson::Value* present(const rapidjson::Value& object, const char* name) {
    // Tests the type itself, unlike stringMember(), so calls can be chained down a path whose
    // levels may be of another type.
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && !it->value.IsNull() ? &it->value : nullptr;
}

} // namespace

std::string ZeltoAccountController::gtwStoreUrl = "https://play.google.com/store/search?q=Zelto&c=apps";

// A function-local static exists from its first use, whatever the order in which other statics are
// initialised.
ZeltoAccountController::Callback& ZeltoAccountController::gotoMenu() {
    static Callback callback;
    return callback;
}

void ZeltoAccountController::setGotoMenuCallback(const Callback& callback) { gotoMenu() = callback; }

ZeltoAccountController::Callback ZeltoAccountController::getGotoMenuCallback() { return gotoMenu(); }

// An open chooser makes the request and rebuilds itself. Without one a request still goes out, and
// its answer only checks the profile again; that callback captures nothing, so it does not depend
// on a chooser.
void ZeltoAccountController::reloadIfExistsSomeInstanceOnline() {
    checkIfProfileChanged();
    if (instance) {
        instance->regenerateFromServer();
        return;
    }
    AccountRequest::create([](AccountRequest*, const std::string&, long) { checkIfProfileChanged(); },
                           AccountRequest::CHILDS_RELOAD);
}

void ZeltoAccountController::reloadIfExistsSomeInstance(bool animated) {
    if (instance) instance->generateChildrens(animated);
}

// Compares the platform's login with the one remembered in TempData. The current values are also
// the defaults, so the first call, with nothing remembered, sees no change.
void ZeltoAccountController::checkIfProfileChanged() {
    auto* bridge = NativeManager::shared();
    const std::string email = bridge->getLoginEmail();
    const std::string password = bridge->getLoginPassword();
    const std::string seenEmail = DataStorage::get<std::string>("profileLoginEmail", TempData, email);
    const std::string seenPassword = DataStorage::get<std::string>("profileLoginPassword", TempData, password);
    if (email != seenEmail || password != seenPassword) {
        // Only without a chooser does a change lead to the menu callback. The new login is stored
        // either way, so the same change is not reported again.
        if (!instance) {
            engine::log("state changed");
            if (const Callback callback = getGotoMenuCallback()) callback();
        }
        DataStorage::set<std::string>("profileLoginEmail", email, TempData);
        DataStorage::set<std::string>("profileLoginPassword", password, TempData);
    }
    const Kid selected = getKidStructForUUID(Shared::getSelectedProfileId());
    // An empty uuid means that the selected id is not in the stored document. An open chooser is
    // left alone, since reposition() picks a new selection there.
    if (selected.uuid.empty() && AccountRequest::isLoggedIn() && Shared::getProfileNumberOfChilds() > 0 && !instance) {
        engine::log("no selected child");
        if (const Callback callback = getGotoMenuCallback()) callback();
    }
}

// Reads and parses the file at each call, so it is costly in a loop. A result with an empty uuid
// stands for an unknown id, an unreadable document or an e-mail that gives no path.
Kid ZeltoAccountController::getKidStructForUUID(const std::string& uuid) {
    const std::string path = AccountFileName::dataFile(Shared::getLoginEmail());
    if (path.empty()) return {};
    const std::string text = AccountRequest::getFromFile(path);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return {};
    const auto children = document.FindMember("children");
    if (children == document.MemberEnd() || !children->value.IsArray()) return {};
    for (const auto& child : children->value.GetArray()) {
        if (!child.IsObject()) continue;
        const auto id = child.FindMember("uuid");
        if (id == child.MemberEnd() || !id->value.IsString()) continue;
        // The first match wins, and its points are not written to the local store: a lookup must
        // not change them.
        if (std::string(id->value.GetString(), id->value.GetStringLength()) == uuid)
            return getKidStructFromJson(child, false);
    }
    return {};
}

Kid ZeltoAccountController::getKidStructFromJson(const rapidjson::Value& child, bool savePoints) {
    Kid kid;
    if (!child.IsObject()) return kid;
    kid.uuid = stringMember(child, "uuid");
    kid.name = stringMember(child, "name");
    if (savePoints) {
        const auto points = child.FindMember("points");
        if (points != child.MemberEnd() && points->value.IsInt()) Shared::setPointsForUUID(points->value.GetInt(), kid.uuid);
    }
    const auto color = child.FindMember("color");
    // Same byte order as stringColorToUint32(): alpha FF, blue 00, green FF, red FF, so a child
    // without a colour text gets opaque yellow.
    kid.color = color != child.MemberEnd() && color->value.IsString()
                    ? stringColorToUint32(std::string(color->value.GetString(), color->value.GetStringLength()))
                    : 0xFF00FFFFu;
    // Read after the optional write above, so the item carries the document's number when it was
    // taken and the local one otherwise.
    kid.points = Shared::getPointsForUUID(kid.uuid);
    // An avatar object rules out avatarId even if it has no 280x280 address; avatarId counts only
    // when avatar is missing or null.
    if (const rapidjson::Value* avatar = present(child, "avatar")) {
        const rapidjson::Value* instances = present(*avatar, "instances");
        const rapidjson::Value* size = instances ? present(*instances, "280x280") : nullptr;
        const rapidjson::Value* url = size ? present(*size, "url") : nullptr;
        if (url && url->IsString()) kid.avatarUrl.assign(url->GetString(), url->GetStringLength());
    } else {
        const auto avatarId = child.FindMember("avatarId");
        if (avatarId != child.MemberEnd() && avatarId->value.IsInt()) kid.avatarId = avatarId->value.GetInt();
    }
    kid.birthDay = stringMember(child, "birthDay");
    kid.gender = stringMember(child, "gender");
    return kid;
}

// Red ends up in the lowest byte: "FF8000" reads as 255, 128 and 0 and gives 0xFF0080FF. The
// digits must start at the first character, as no "#" is skipped.
std::uint32_t ZeltoAccountController::stringColorToUint32(const std::string& text) {
    const std::uint32_t red = hexPair(text, 0);
    const std::uint32_t green = hexPair(text, 2);
    const std::uint32_t blue = hexPair(text, 4);
    return 0xFF000000u | blue << 16 | green << 8 | red;
}

// An empty text equals no digest, so the next generateChildrens() gets past its test for an
// unchanged document.
void ZeltoAccountController::invalidateData() {
    if (instance) instance->hash_.clear();
}

std::string ZeltoAccountController::getDataHash() { return instance ? instance->hash_ : std::string(); }

bool ZeltoAccountController::hasGtw() { return NativeManager::shared()->canOpenUrl(kGtwScheme); }

// path is used only when the app is there; the store page opens without it.
void ZeltoAccountController::openGtw(const std::string& path) {
    if (hasGtw()) {
        NativeManager::shared()->openUrl(kGtwScheme + path);
    } else {
        NativeManager::shared()->openUrl(gtwStoreUrl);
    }
}

// --- the chooser --------------------------------------------------------------

ZeltoAccountController* ZeltoAccountController::instance = nullptr;
// Holds a reference of its own, taken in getGhostButton(), so the label outlives its button until
// the next one replaces it.
engine::Label* ZeltoAccountController::ghostIncrement = nullptr;

namespace {

constexpr const char* kSignInPicture = "accounts/creat_new_account.png";
constexpr const char* kSignInPressed = "accounts/creat_new_account_hover.png";
constexpr int kLoginGateSection = 8;
constexpr int kGatewayGateSection = 1;
// Actions of the chooser's own timing, so a rebuild can replace them.
constexpr int kRepositionTag = 3501;
constexpr int kReadyTag = 3502;
constexpr int kSelectTag = 3503;

} // namespace

// Returns null without a parent. The chooser is autoreleased and not yet attached, so the caller
// has to call show() before the pool lets it go.
ZeltoAccountController* ZeltoAccountController::create(engine::Node* parent, SelectCallback onSelect,
                                                       SelectCallback second, SelectCallback gatewayImpossible) {
    if (!parent) return nullptr;
    auto* chooser = new ZeltoAccountController();
    if (!chooser->initWithParent(parent, std::move(onSelect), std::move(second), std::move(gatewayImpossible))) {
        delete chooser;
        return nullptr;
    }
    chooser->autorelease();
    // Set before the first build, because checkIfProfileChanged() runs inside it and would call
    // the menu callback if it saw no chooser. The stored document is used first and a fresh one
    // asked for after that.
    instance = chooser;
    chooser->generateChildrens(true);
    chooser->regenerateFromServer();
    return chooser;
}

bool ZeltoAccountController::initWithParent(engine::Node* parent, SelectCallback onSelect, SelectCallback second,
                                            SelectCallback gatewayImpossible) {
    if (!engine::Layer::init()) return false;
    parent_ = parent;
    onSelect_ = std::move(onSelect);
    second_ = std::move(second);
    gatewayImpossible_ = std::move(gatewayImpossible);
    setTag(kTag);
    // With no size and a position in the middle of the visible area, (0, 0) inside the chooser is
    // the screen's centre; corner() and the fader's offset rely on this.
    setContentSize(engine::Size::ZERO);
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    setPosition({visible.getMidX(), visible.getMidY()});
    auto* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 10);
    buttons_ = menu;
    return true;
}

// Covers a chooser that was never shown and so had no onExit(). The request's callback captures
// this and must be silenced before the object goes. instance may already belong to a newer
// chooser, hence the comparison.
ZeltoAccountController::~ZeltoAccountController() {
    silenceChilds();
    if (instance == this) instance = nullptr;
}

void ZeltoAccountController::show() {
    // parent_ was only remembered at creation and the attaching happens here; a second call finds
    // a parent and does nothing.
    if (parent_ && !getParent()) parent_->addChild(this, kZOrder, kTag);
}

void ZeltoAccountController::dismiss() { removeFromParent(); }

void ZeltoAccountController::onEnter() { engine::Layer::onEnter(); }

// Leaving the screen ends the chooser's life: a later opening needs a new one. The raw pointers
// are cleared before the children they point to are removed, and stopping the actions cancels
// delayed steps that capture this.
void ZeltoAccountController::onExit() {
    silenceChilds();
    if (instance == this) instance = nullptr;
    items_.clear();
    order_.clear();
    fader_ = nullptr;
    loginButton_ = nullptr;
    addChildButton_ = nullptr;
    buttons_ = nullptr;
    stopAllActions();
    removeAllChildren();
    engine::Layer::onExit();
}

std::string ZeltoAccountController::documentPath() const { return AccountFileName::dataFile(Shared::getLoginEmail()); }

// Counted from the screen's centre: the top left corner, or the top right one for right-to-left
// languages.
engine::Vec2 ZeltoAccountController::corner() const {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float x = visible.width / 2 - kCornerInset;
    return {Shared::rtlActive ? x : -x, visible.height / 2 - kCornerInset};
}

// Delivery is switched off before the reference is given up, since the request may live on
// elsewhere and would call into a chooser that is gone. With the pointer null, a further call does
// nothing.
void ZeltoAccountController::silenceChilds() {
    if (!childsRequest_) return;
    childsRequest_->setDeliver(false);
    childsRequest_->release();
    childsRequest_ = nullptr;
}

void ZeltoAccountController::removeAllItems(bool animated) {
    for (const auto& [uuid, item] : items_) {
        (void)uuid;
        if (!animated) {
            item->removeFromParent();
            continue;
        }
        // Out to the corner, then gone.
        item->setPressable(false);
        // The action runs on the item itself and its parent holds the item until the last step, so
        // the raw pointer in the callback stays valid.
        item->runAction(engine::Sequence::create(engine::MoveTo::create(0.8f, corner()),
                                                 engine::CallFunc::create([item] { item->removeFromParent(); })));
    }
    // Emptied at once, although animated items remain children for another 0.8 s; reposition() no
    // longer finds them.
    items_.clear();
    order_.clear();
}

void ZeltoAccountController::hideButtons() {
    // Goes over the addresses of the two fields, so that the field itself becomes null and not a
    // copy of it.
    for (engine::MenuItem** button : {&loginButton_, &addChildButton_}) {
        if (!*button) continue;
        (*button)->removeFromParent();
        *button = nullptr;
    }
}

// Both buttons share the pictures and the corner; login only picks the handler and the field.
// Removing the old one first means that at most one is shown.
void ZeltoAccountController::showButton(bool login) {
    hideButtons();
    engine::Sprite* normal = engine::Sprite::create(kSignInPicture);
    engine::Sprite* pressed = engine::Sprite::create(kSignInPressed);
    // buttons_ is null once onExit() has run.
    if (!normal || !pressed || !buttons_) return;
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed, [this, login](engine::Ref*) {
        if (login) {
            onLoginButton();
        } else {
            onAddChildButton();
        }
    });
    if (!button) return;
    button->setPosition(corner());
    // The pulse is relative to the button's own scale: from 1 it grows to 1.1 in 0.4 s and shrinks
    // back in another 0.4 s.
    const float scale = button->getScale();
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.4f, scale * 1.1f), engine::ScaleTo::create(0.4f, scale))));
    buttons_->addChild(button);
    (login ? loginButton_ : addChildButton_) = button;
}

// Brings the items in line with the stored document. It returns early while an animation runs,
// while nobody is logged in, without a document and when the document is unchanged.
void ZeltoAccountController::generateChildrens(bool animated) {
    if (!ready_) {
        // setReadyLater() runs the noted rebuild. Several requests merge into one, and the last
        // one decides whether it is animated.
        pendingRebuild_ = true;
        pendingAnimated_ = animated;
        return;
    }
    if (!AccountRequest::isRealLoggedIn()) {
        removeAllItems(animated);
        showButton(true);
        // Forgetting the fingerprint makes the next login rebuild the items even from the very
        // same document.
        hash_.clear();
        return;
    }
    const std::string path = documentPath();
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) {
        // An e-mail that cannot name a file never gets a document: asking
        // for one would only repeat with every answer.
        if (!path.empty()) AccountRequest::create(nullptr, AccountRequest::CHILDS);
        // With empty values remembered, a later checkIfProfileChanged() takes the current login
        // for a new one.
        DataStorage::set<std::string>("profileLoginEmail", "", TempData);
        DataStorage::set<std::string>("profileLoginPassword", "", TempData);
        removeAllItems(animated);
        showButton(true);
        return;
    }
    checkIfProfileChanged();
    const std::string text = AccountRequest::getFromFile(path);
    const std::string fingerprint = MD5(text).hexdigest();
    // An unchanged document leaves the items, the selection and the points as they are, and
    // nothing is placed again.
    if (fingerprint == hash_) {
        engine::log("There is no need to reload data - md5 is same");
        return;
    }
    removeAllItems(animated);
    hideButtons();
    hash_ = fingerprint;
    // The document's points replace the local ones only if no achievement is waiting and this
    // document has not served before. With three achievements still queued the server's total may
    // lack them, so the local numbers stay and the queue is sent instead.
    bool takePoints = false;
    if (AchievementsQueue::shared()->getSize() > 0) {
        engine::log("points are not sync with server, try to sync");
        AccountRequest::doUnsendedAchievements();
    } else {
        // Remembered outside the chooser, so opening another one on the same document does not
        // overwrite points earned since.
        if (DataStorage::get<std::string>("accountsLastSyncedPointsMD5", PersistentData, "") == fingerprint) {
            engine::log("this points are already synced...");
        } else {
            takePoints = true;
        }
        DataStorage::set<std::string>("accountsLastSyncedPointsMD5", fingerprint, PersistentData);
        engine::log("points are maybe sync with server, show it");
    }

    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    const rapidjson::Value* children = nullptr;
    if (!document.HasParseError() && document.IsObject()) {
        const auto member = document.FindMember("children");
        if (member != document.MemberEnd() && member->value.IsArray()) children = &member->value;
    }
    if (!children) {
        // Without a child to select, the account's e-mail serves as the profile id.
        Shared::setSelectedProfileId(Shared::getLoginEmail());
        return;
    }
    // Counts the entries of the array, not the items made from them; skipped entries are included.
    const int count = static_cast<int>(children->Size());
    Shared::setProfileNumberOfChilds(count);
    if (count == 0) {
        Shared::setSelectedProfileId(Shared::getLoginEmail());
        showButton(false);
        return;
    }
    for (const auto& child : children->GetArray()) {
        Kid kid = getKidStructFromJson(child, takePoints);
        // The first child with a uuid becomes the selection when none is stored. An id that no
        // item has is replaced later in reposition().
        if (Shared::getSelectedProfileId().empty() && !kid.uuid.empty()) Shared::setSelectedProfileId(kid.uuid);
        if (items_.count(kid.uuid)) continue;  // a uuid listed twice shows once
        ZeltoAccountItem* item =
            ZeltoAccountItem::create(kid, [this](const std::string& uuid) { onItemSelected(uuid); });
        if (!item) continue;
        // With a single child there is nothing to switch to, so its item takes no taps.
        if (count == 1) item->setPressable(false);
        item->setPosition(corner());
        addChild(item, 1);
        items_[kid.uuid] = item;
        // items_ finds an item by uuid, while order_ keeps the order of the document, which
        // decides the places in the row.
        order_.push_back(kid.uuid);
    }
    // A placing step still waiting from an earlier rebuild would run on the new items too soon.
    stopActionByTag(kRepositionTag);
    if (animated) {
        // The 1.2 s let the old items finish their 0.8 s way into the corner before the new ones
        // spread out.
        engine::Action* later = engine::Sequence::create(engine::DelayTime::create(1.2f),
                                                         engine::CallFunc::create([this] { reposition(true); }));
        later->setTag(kRepositionTag);
        runAction(later);
    } else {
        reposition(false);
    }
}

// Silences an earlier request first, so only the latest one can answer. Without a login no
// children are requested and only the display is refreshed.
void ZeltoAccountController::regenerateFromServer() {
    silenceChilds();
    if (!AccountRequest::isRealLoggedIn()) {
        generateChildrens(false);
        return;
    }
    childsRequest_ = AccountRequest::create(
        [this](AccountRequest*, const std::string&, long status) {
            silenceChilds();
            // After a failed request the items from the stored document stay.
            if (status != 200) return;
            // Before the first placing the rebuild is only noted; setReadyLater() picks it up once
            // that placing is done, so the opening animation is not cut off.
            if (builtOnce_) {
                generateChildrens(false);
            } else {
                pendingRebuild_ = true;
                pendingAnimated_ = false;
            }
        },
        AccountRequest::CHILDS_RELOAD);
    // Our own reference, so silenceChilds() can still reach the request later; it is given back
    // there.
    if (childsRequest_) childsRequest_->retain();
    AccountRequest::doUnsendedAchievements();
}

void ZeltoAccountController::setReadyLater() {
    stopActionByTag(kReadyTag);
    engine::Action* later = engine::Sequence::create(engine::DelayTime::create(0.4f), engine::CallFunc::create([this] {
                                                         // Must come before the rebuild, or
                                                         // generateChildrens() would only note the request
                                                         // again.
                                                         ready_ = true;
                                                         if (!pendingRebuild_) return;
                                                         // Cleared before the call, so that a request noted
                                                         // during the rebuild is not lost.
                                                         pendingRebuild_ = false;
                                                         generateChildrens(pendingAnimated_);
                                                     }));
    later->setTag(kReadyTag);
    runAction(later);
}

// Lays the items out for the current collapsed_ state and blocks the chooser until setReadyLater()
// opens it again. While it is blocked, a call changes nothing.
void ZeltoAccountController::reposition(bool animated) {
    if (!ready_) return;
    ready_ = false;
    builtOnce_ = true;
    if (!AccountRequest::isRealLoggedIn()) {
        Shared::setSelectedProfileId("");
    } else if (!items_.count(Shared::getSelectedProfileId())) {
        // A selection without an item falls back to the last child of the document, or to the
        // e-mail when there are no items.
        Shared::setSelectedProfileId(order_.empty() ? Shared::getLoginEmail() : order_.back());
    }
    const std::string selected = Shared::getSelectedProfileId();
    const float direction = Shared::rtlActive ? -1.f : 1.f;
    const auto place = [animated](ZeltoAccountItem* item, const engine::Vec2& at, float scale) {
        // A move still running from the previous layout would pull the item away from its new
        // place.
        item->stopAllActions();
        if (animated) {
            item->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.8f, at), 0.6f));
            item->runAction(engine::ScaleTo::create(0.3f, scale));
        } else {
            item->setPosition(at);
            item->setScale(scale);
        }
    };
    int behind = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        ZeltoAccountItem* item = items_[order_[i]];
        const bool isSelected = order_[i] == selected;
        item->setSelected(!collapsed_ && isSelected);
        item->setDetailsVisible(!collapsed_ || isSelected);
        if (!collapsed_) {
            item->setLocalZOrder(2);
            // The item with i = 2 stands two spacings from the corner, to the right, or to the
            // left when direction is -1.
            place(item, corner() + engine::Vec2(direction * kItemSpacing * static_cast<float>(i), 0),
                  ZeltoAccountItem::kNormalScale);
            continue;
        }
        if (isSelected) {
            item->setLocalZOrder(3);
            // Published only in the collapsed layout, so browsing the open row does not change the
            // colour.
            Shared::setSelectedProfileColor(item->getKid().color);
            place(item, corner(), ZeltoAccountItem::kNormalScale);
        } else {
            // Stacked behind the selected one, peeking out to the inside.
            ++behind;
            // The items behind get the orders 1, 0, -1 and so on, each beneath the one before, and
            // are shifted by 22, 44 and 66 units.
            item->setLocalZOrder(2 - behind);
            place(item, corner() + engine::Vec2(direction * 22.f * static_cast<float>(behind), -8.f),
                  ZeltoAccountItem::kReducedScale);
        }
    }
    setReadyLater();
}

void ZeltoAccountController::expand() {
    collapsed_ = false;
    if (!fader_) {
        // The fader's callback folds the row again through close(), which also removes the fader.
        fader_ = ScreenFader::create([this] { close(); });
        if (fader_) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            // Goes from the chooser's origin at the screen's centre to the bottom left corner:
            // (-683, -384) on 1366 by 768. Order 0 keeps it beneath the items of the open row,
            // which have 2.
            fader_->setPosition({-visible.width / 2, -visible.height / 2});
            addChild(fader_, 0);
        }
    }
    reposition(true);
}

void ZeltoAccountController::close() {
    // While an animation runs reposition() would return without moving anything, and collapsed_
    // would no longer match the screen.
    if (!ready_ || collapsed_) return;
    collapsed_ = true;
    if (fader_) {
        fader_->removeFromParent();
        fader_ = nullptr;
    }
    reposition(true);
}

// A tap has three meanings: on an only item it confirms that child, on the stack it opens the row,
// and in the open row it selects a child and folds the row.
void ZeltoAccountController::onItemSelected(const std::string& uuid) {
    const auto later = [this](float delay) {
        // At most one selection is pending; a new tap replaces the one before.
        stopActionByTag(kSelectTag);
        engine::Action* action = engine::Sequence::create(engine::DelayTime::create(delay),
                                                          engine::CallFunc::create([this] {
                                                              if (onSelect_) onSelect_();
                                                              generateChildrens(true);
                                                          }));
        action->setTag(kSelectTag);
        runAction(action);
    };
    if (items_.size() == 1) {
        Shared::setSelectedProfileId(uuid);
        later(0.1f);
        return;
    }
    if (!ready_) return;
    if (collapsed_) {
        FlurryAnalytics::logEvent("CURRENT ACCOUNT click");
        expand();
        return;
    }
    FlurryAnalytics::logEvent("CURRENT ACCOUNT switch");
    FlurryAnalytics::logEvent("CURRENT ACCOUNT number of items", "count", std::to_string(items_.size()), false);
    // Set before close(), because reposition() reads the selection to decide which item goes to
    // the front.
    Shared::setSelectedProfileId(uuid);
    close();
    // The 0.5 s are longer than the 0.4 s after which setReadyLater() opens the chooser, so the
    // rebuild can normally run at once instead of being noted.
    later(0.5f);
}

void ZeltoAccountController::onLoginButton() {
    FlurryAnalytics::logEvent("Add Child Clicked");
    FlurryAnalytics::logEvent("LOG IN - OPEN CLICK");
    // The gate's callback captures nothing, so it can be answered after the chooser has left the
    // screen.
    ParentalLock* gate = ParentalLock::create(
        [](bool passed) {
            if (!passed) return;
            if (StandardDialog* login = DialogLogin::create(1)) login->open();
        },
        kLoginGateSection);
    if (gate) gate->open();
}

void ZeltoAccountController::onAddChildButton() {
    FlurryAnalytics::logEvent("ADD CHILD_NC");
    // Without the gateway app no gate is shown; the creator's callback is told instead.
    if (!hasGtw()) {
        if (gatewayImpossible_) gatewayImpossible_();
        return;
    }
    ParentalLock* gate = ParentalLock::create(
        [](bool passed) {
            if (passed) openGtw("create-child");
        },
        kGatewayGateSection);
    if (gate) gate->open();
}

// Moves towards the side that holds the corner. The move is relative, so two calls go twice as
// far.
void ZeltoAccountController::moveAccountOut() {
    const float dx = Shared::rtlActive ? kMoveOut : -kMoveOut;
    runAction(engine::EaseBackInOut::create(engine::MoveBy::create(0.5f, {dx, 0})));
}

void ZeltoAccountController::moveAccountOutNow() {
    const float dx = Shared::rtlActive ? kMoveOut : -kMoveOut;
    setPosition(getPosition() + engine::Vec2(dx, 0));
}

void ZeltoAccountController::moveAccountIn() {
    // Half of 1366 by 768. Being an absolute point, it undoes any number of relative moves out.
    const engine::Vec2 home(683.f, 384.f);
    if (getPosition() == home) return;
    runAction(engine::EaseBackInOut::create(engine::MoveTo::create(0.5f, home)));
}

void ZeltoAccountController::startGhostAnim() {
    const int increment = Shared::lastIncrementedPoints;
    // Taken and reset together, so one gain is counted up only once, and it is dropped when there
    // is no label.
    Shared::lastIncrementedPoints = 0;
    if (increment <= 0 || !ghostIncrement) return;
    engine::Label* label = ghostIncrement;
    // With 120 points and an increment of 5 the label counts from 115 and reaches 120 after five
    // steps of 0.05 s.
    const int from = Shared::getPoints() - increment;
    // The steps run after this function has returned, so the callback shares ownership of the
    // counter.
    auto shown = std::make_shared<int>(from);
    auto* step = engine::Sequence::create(engine::DelayTime::create(0.05f), engine::CallFunc::create([label, shown] {
                                              ++*shown;
                                              label->setString(std::to_string(*shown));
                                          }));
    label->runAction(engine::Repeat::create(step, static_cast<unsigned>(increment)));
}

// Returns an item without a parent, or null when the stored document lacks the uuid. Its callback
// captures this chooser, so the item must not be pressed once the chooser is gone.
ZeltoAccountItem* ZeltoAccountController::getItemFromUUID(const std::string& uuid, bool big) {
    const Kid kid = getKidStructForUUID(uuid);
    if (kid.uuid.empty()) return nullptr;
    const auto select = [this](const std::string& id) { onItemSelected(id); };
    return big ? ZeltoAccountItem::createBig(kid, select) : ZeltoAccountItem::create(kid, select);
}

engine::Sprite* ZeltoAccountController::getSpriteFromUUID(const std::string& uuid, float size) {
    // An unknown uuid passes a default Kid on to avatarSprite().
    return ZeltoAccountItem::avatarSprite(getKidStructForUUID(uuid), size);
}

// Returns a node in every case; without the picture it is empty and ghostIncrement stays as it
// was.
engine::Node* ZeltoAccountController::getGhostButton(bool animated) {
    engine::Node* button = engine::Node::create();
    engine::Sprite* ghost = engine::Sprite::create("accounts/ghost_account.png");
    if (!ghost) return button;
    const engine::Size size = ghost->getContentSize();
    button->setContentSize(size);
    button->setAnchorPoint({0.5f, 0.5f});
    ghost->setPosition({size.width / 2, size.height / 2});
    button->addChild(ghost);
    // An animated button starts lower by the last gain, the same number from which
    // startGhostAnim() counts up.
    const int points = Shared::getPoints() - (animated ? Shared::lastIncrementedPoints : 0);
    Label* label = Label::create(std::to_string(points), getFont("zlfonts/NotoSans-Bold.ttf"), 20.f);
    if (label) {
        label->setColor(engine::Color3B::WHITE);
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition({size.width + 4, size.height / 2});
        button->addChild(label);
        // Held, so a later count never reaches a freed label.
        label->retain();
        if (ghostIncrement) ghostIncrement->release();
        ghostIncrement = label;
    }
    if (Label* leaf = Label::create("\xef\x81\xac", "zlfonts/fontawesome-webfont.ttf", 20.f)) {
        leaf->setColor(engine::Color3B::WHITE);
        leaf->setAnchorPoint({1.f, 0.5f});
        leaf->setPosition({-4, size.height / 2});
        button->addChild(leaf);
    }
    // Comes last: it needs ghostIncrement to point to the new label, and it resets the gain that
    // the starting text was computed from.
    if (animated) startGhostAnim();
    return button;
}

} // namespace zl
