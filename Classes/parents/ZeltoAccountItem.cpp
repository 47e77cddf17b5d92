#include "parents/ZeltoAccountItem.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "audio/SoundsController.h"
#include "core/Shared.h"
#include "core/TextureUtils.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/InstantActions.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/Log.h"
#include "net/HttpClient.h"
#include "parents/AccountFileName.h"
#include "parents/AccountRequest.h"
#include "ui/Label.h"

namespace zl {
namespace {

constexpr const char* kLeaf = "\xef\x81\xac";  // U+F06C
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";

// Avatar downloads on their way, by uuid: each is asked for once, and the
// answer goes to whichever items of that child exist by then (a rebuild may
// have replaced the one that asked).
std::set<std::string>& avatarsInFlight() {
    static std::set<std::string> uuids;
    return uuids;
}

std::multimap<std::string, ZeltoAccountItem*>& liveItems() {
    static std::multimap<std::string, ZeltoAccountItem*> items;
    return items;
}

// Only an http or https address the HTTP client can read is fetched.
bool fetchable(const std::string& url) {
    try {
        (void)httpclient::Uri(url);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

engine::Sprite* textureSprite(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    texture->release();
    return sprite;
}

} // namespace

ZeltoAccountItem* ZeltoAccountItem::create(const Kid& kid, SelectCallback callback) {
    auto* item = new ZeltoAccountItem();
    if (!item->initWithKid(kid, std::move(callback), false)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

ZeltoAccountItem* ZeltoAccountItem::createBig(const Kid& kid, SelectCallback callback) {
    auto* item = new ZeltoAccountItem();
    if (!item->initWithKid(kid, std::move(callback), true)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

ZeltoAccountItem::~ZeltoAccountItem() {
    auto& live = liveItems();
    for (auto it = live.begin(); it != live.end(); ++it) {
        if (it->second != this) continue;
        live.erase(it);
        break;
    }
}

engine::Texture2D* ZeltoAccountItem::tintedTexture(const std::string& file, const engine::Color3B& colour,
                                                   float shade) {
    engine::Image picture;
    if (!picture.initWithImageFile(file) || !picture.getData()) return nullptr;
    const int w = picture.getWidth(), h = picture.getHeight(), bpp = picture.getBytesPerPixel();
    if (w <= 0 || h <= 0 || (bpp != 3 && bpp != 4)) return nullptr;
    const auto channel = [shade](std::uint8_t value) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(value) * shade, 0.f, 255.f));
    };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const unsigned char* source = picture.getData();
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        rgba[i * 4] = channel(colour.r);
        rgba[i * 4 + 1] = channel(colour.g);
        rgba[i * 4 + 2] = channel(colour.b);
        rgba[i * 4 + 3] = bpp == 4 ? source[i * 4 + 3] : 255;
    }
    auto* texture = new engine::Texture2D();
    if (!texture->initWithData(rgba.data(), rgba.size(), engine::Texture2D::PixelFormat::RGBA8888, w, h,
                               engine::Size(static_cast<float>(w), static_cast<float>(h)))) {
        texture->release();
        return nullptr;
    }
    return texture;
}

std::string ZeltoAccountItem::avatarFile(const Kid& kid) { return AccountFileName::dataFile(kid.uuid); }

engine::Sprite* ZeltoAccountItem::avatarSprite(const Kid& kid, float size) {
    std::string file;
    auto* files = engine::FileUtils::getInstance();
    if (kid.avatarId != -1) {
        const std::string packaged = "accounts/avatars/" + std::to_string(kid.avatarId) + ".png";
        if (files->isFileExist(packaged)) file = packaged;
    } else {
        const std::string downloaded = avatarFile(kid);
        if (!downloaded.empty() && files->isFileExist(downloaded)) file = downloaded;
    }
    engine::Sprite* sprite = file.empty() ? nullptr : textureSprite(getRoundTexture(file, 0.f, engine::Color3B::WHITE));
    if (!sprite) sprite = textureSprite(getRoundTexture("accounts/avatar.png", 0.f, engine::Color3B::WHITE));
    if (!sprite) return nullptr;
    const float width = sprite->getContentSize().width;
    if (width > 0) sprite->setScale(size / width);
    return sprite;
}

bool ZeltoAccountItem::initWithKid(const Kid& kid, SelectCallback callback, bool big) {
    if (!engine::Node::init()) return false;
    kid_ = kid;
    callback_ = std::move(callback);
    big_ = big;
    colour_ = uint32colorToRGB(kid.color);
    shownPoints_ = kid.points;
    const float side = big ? 150.f : 100.f;
    setContentSize({side, side});
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    const engine::Vec2 centre(side / 2, side / 2);
    const std::string disc = big ? "accounts/red_solid_big.png" : "accounts/red_solid.png";

    // The selection ring: a white disc a little larger than the badge.
    ring_ = textureSprite(tintedTexture(disc, engine::Color3B::WHITE));
    if (ring_) {
        ring_->setScale(side * 1.12f / std::max(1.f, ring_->getContentSize().width));
        ring_->setPosition(centre);
        ring_->setVisible(false);
        addChild(ring_, 0);
    }
    if (engine::Sprite* badge = textureSprite(tintedTexture(disc, colour_))) {
        badge->setScale(side / std::max(1.f, badge->getContentSize().width));
        badge->setPosition(centre);
        addChild(badge, 1);
    }
    showAvatar(avatarSprite(kid_, big ? 129.f : 86.f));
    highlight_ = textureSprite(tintedTexture(disc, colour_, 0.6f));
    if (highlight_) {
        highlight_->setScale(side / std::max(1.f, highlight_->getContentSize().width));
        highlight_->setPosition(centre);
        highlight_->setOpacity(110);
        highlight_->setVisible(false);
        addChild(highlight_, 3);
    }

    if (Label* name = Label::create(kid.name, getFont("zlfonts/NotoSans-Bold.ttf"), big ? 26.f : 18.f)) {
        name_ = name;
        name->resizeForLength(12, big ? 18.f : 13.f);
        name->setColor(engine::Color3B(85, 85, 85));
        name->setAnchorPoint({0.5f, 1.f});
        name->setPosition({side / 2, -4});
        addChild(name, 4);
    }
    pointsLabel_ = Label::create(std::to_string(shownPoints_), getFont("zlfonts/NotoSans-Bold.ttf"), big ? 24.f : 16.f);
    if (pointsLabel_) {
        pointsLabel_->setColor(engine::Color3B::WHITE);
        pointsLabel_->setAnchorPoint({1.f, 0.5f});
        pointsLabel_->setPosition({side - 4, side * 0.1f});
        addChild(pointsLabel_, 5);
    }
    leaf_ = Label::create(kLeaf, kIconFont, big ? 24.f : 16.f);
    if (leaf_) {
        leaf_->setColor(engine::Color3B(100, 167, 11));
        leaf_->setAnchorPoint({0.f, 0.5f});
        leaf_->setPosition({side, side * 0.1f});
        addChild(leaf_, 5);
    }
    liveItems().emplace(kid_.uuid, this);
    requestAvatar();
    return true;
}

void ZeltoAccountItem::showAvatar(engine::Sprite* avatar) {
    if (!avatar) return;
    if (avatar_) avatar_->removeFromParent();
    avatar_ = avatar;
    avatar_->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    addChild(avatar_, 2);
}

void ZeltoAccountItem::requestAvatar() {
    if (kid_.avatarId != -1 || kid_.avatarUrl.empty()) return;
    // A uuid that cannot name a file of the writable folder gets no file.
    const std::string path = avatarFile(kid_);
    if (path.empty() || engine::FileUtils::getInstance()->isFileExist(path)) return;
    if (!fetchable(kid_.avatarUrl)) {
        engine::log("accounts - avatar address refused");
        return;
    }
    if (!avatarsInFlight().insert(kid_.uuid).second) return;
    const std::string uuid = kid_.uuid;
    AccountRequest* request = AccountRequest::getpngRequest(
        [uuid](AccountRequest*, const std::string&, long status) {
            avatarsInFlight().erase(uuid);
            if (status != 200 && status != 0) return;
            const auto [first, last] = liveItems().equal_range(uuid);
            std::vector<ZeltoAccountItem*> items;
            for (auto it = first; it != last; ++it) items.push_back(it->second);
            for (ZeltoAccountItem* item : items) item->avatarArrived();
        },
        kid_.avatarUrl, path);
    if (!request) avatarsInFlight().erase(uuid);
}

void ZeltoAccountItem::avatarArrived() {
    const std::string file = avatarFile(kid_);
    if (!file.empty() && engine::FileUtils::getInstance()->isFileExist(file))
        showAvatar(avatarSprite(kid_, big_ ? 129.f : 86.f));
}

void ZeltoAccountItem::onEnter() {
    engine::Node::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!pressable_ || !isVisible() || (getParent() && !getParent()->isVisible())) return false;
        if (!hits(touch->getLocation())) return false;
        setPressed(true);
        return true;
    };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        setPressed(false);
        if (!hits(touch->getLocation())) return;
        SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
        setSelected(true);
        // The handler may rebuild the strip and drop this item.
        retain();
        if (const SelectCallback callback = callback_) callback(kid_.uuid);
        autorelease();
    };
    listener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { setPressed(false); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void ZeltoAccountItem::onExit() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }
    setPressed(false);
    engine::Node::onExit();
}

bool ZeltoAccountItem::hits(const engine::Vec2& world) const {
    const engine::Vec2 centre = convertToWorldSpace({getContentSize().width / 2, getContentSize().height / 2});
    return world.distance(centre) <= kTouchRadius;
}

void ZeltoAccountItem::setSelected(bool selected) {
    selected_ = selected;
    if (ring_) ring_->setVisible(selected);
}

void ZeltoAccountItem::setDetailsVisible(bool visible) {
    for (engine::Node* node : {static_cast<engine::Node*>(name_), static_cast<engine::Node*>(pointsLabel_),
                               static_cast<engine::Node*>(leaf_)})
        if (node) node->setVisible(visible);
}

void ZeltoAccountItem::setPressed(bool pressed) {
    pressed_ = pressed;
    if (highlight_) highlight_->setVisible(pressed);
}

void ZeltoAccountItem::startPointsAnimation() {
    const int increment = Shared::lastIncrementedPoints;
    Shared::lastIncrementedPoints = 0;
    if (increment <= 0 || !pointsLabel_) return;
    auto* step = engine::Sequence::create(engine::DelayTime::create(0.05f), engine::CallFunc::create([this] {
                                              ++shownPoints_;
                                              if (pointsLabel_) pointsLabel_->setString(std::to_string(shownPoints_));
                                          }));
    runAction(engine::Repeat::create(step, static_cast<unsigned>(increment)));
}

} // namespace zl
