/*
 * Puts together the diploma screen when the layer enters the stage, drawing on the game list, the
 * selected profile and the sprite frame cache. The current game's list entry is copied into a
 * member, and the helpers that build the promotion button and the extra pictures read from it. Two
 * flows then run through callbacks: a photo goes from capture to saving to a message and back to
 * visible buttons, and a promotion tap goes through the parental lock to a link. Both hold a
 * reference to the layer while they wait for an answer.
 */
#include "parents/DiplomaScene.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "audio/SoundsController.h"
#include "core/Shared.h"
#include "core/StopWatch.h"
#include "core/TextureUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/InstantActions.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "parents/AccountFileName.h"
#include "parents/ZeltoAccountController.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/Label.h"
#include "ui/ParentalLock.h"
#include "ui/StandardButtons.h"

namespace zl {
namespace {

constexpr const char* kFont = "zlfonts/DAVirIror-Regular.ttf";
const engine::Color3B kGrey(109, 108, 108);

engine::Vec2 centre() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMidY()};
}

std::string text(const std::string& key) { return tr[key].text; }

// A missing key and a value of the wrong type both give null, so callers need one test only. The
// pointer leads into the map and is valid only as long as that map lives.
const engine::Value* find(const engine::ValueMap& map, const std::string& key, engine::Value::Type type) {
    const auto found = map.find(key);
    return found != map.end() && found->second.getType() == type ? &found->second : nullptr;
}

// Missing or non-string entries become an empty string, which callers treat as "not given".
std::string stringOf(const engine::ValueMap& map, const std::string& key) {
    const engine::Value* value = find(map, key, engine::Value::Type::STRING);
    return value ? value->asString() : std::string();
}

// Digits only, 1 to `most` of them.
bool number(const std::string& text, size_t& at, size_t most, int& out) {
    const size_t start = at;
    // The digit limit also keeps the sum small: with a limit of 4, "20155" yields 2015 and leaves
    // `at` on the last 5, where the caller's check for a dash fails.
    out = 0;
    while (at < text.size() && at - start < most && text[at] >= '0' && text[at] <= '9') out = out * 10 + (text[at++] - '0');
    return at > start;
}

engine::Label* label(const std::string& string, float size, const engine::Color3B& colour) {
    engine::Label* made = Label::create(string, getFont(kFont), size);
    if (made) made->setColor(colour);
    return made;
}

// Testing in the node's own space lets its scale, anchor and position count without extra
// arithmetic. Edges belong to the node, and a null node is never hit.
bool inside(engine::Node* node, engine::Touch* touch) {
    if (!node) return false;
    const engine::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

// One shared, changeable object, made on first use. A new makerSite must be set before a layer's
// init(), which copies it.
DiplomaScene::Settings& DiplomaScene::settings() {
    static Settings value;
    return value;
}

engine::Scene* DiplomaScene::scene(Callback nextGame) {
    engine::Scene* scene = engine::Scene::create();
    DiplomaScene* layer = create();
    if (layer) {
        // The callback is moved in before the layer joins the scene, so it is in place by the time
        // the layer can be entered. Without a layer the scene is returned empty.
        layer->setNextGameCallback(std::move(nextGame));
        scene->addChild(layer);
    }
    return scene;
}

DiplomaScene* DiplomaScene::create() { return engine::createAutoreleased<DiplomaScene>(); }

DiplomaScene::~DiplomaScene() = default;

bool DiplomaScene::init() {
    // The starting link is the fallback; buildNextGame() replaces it only when the list gives a
    // usable target.
    link_ = settings().makerSite;
    return initWithColor(engine::Color4B(255, 255, 255, 255));
}

void DiplomaScene::onEnter() {
    engine::LayerColor::onEnter();
    const engine::Vec2 c = centre();
    // The frames must be loaded before the skill picture and the promotion icon are looked up by
    // name further down.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/icons/icons.plist");

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // This listener only logs taps. It reads the sprites at touch time, so one that was not
    // created counts as not hit.
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (inside(buttonGame_, touch)) FlurryAnalytics::logEvent("DIPLOM - CROSS PROMO");
        if (inside(profile_, touch)) FlurryAnalytics::logEvent("DIPLOM - PROFILE ICON");
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);

    colour_ = Shared::getSelectedProfileColorAsColor3B();
    const engine::ValueMap list = engine::FileUtils::getInstance()->getValueMapFromFile(kGameList);
    // The entry is copied because `list` ends with this method while entry_ is a member. If the
    // game has no entry, entry_ is left as it was and the lookups below find nothing new.
    if (const engine::Value* own = find(list, Shared::getGameId(), engine::Value::Type::MAP)) entry_ = own->asValueMap();

    buttons_ = StandardButtons::create();
    buttons_->setSoundEnabled(true);
    playNext_ = buttons_->addButton(StandardButtons::PlayNext, [this](engine::Ref* sender) { menuHandler(sender); });
    buttons_->addButton(StandardButtons::Photo, [this](engine::Ref*) { takePhoto(); });
    addChild(buttons_, 99);

    // Offsets count from the centre of the visible area. Null nodes are skipped, so a picture that
    // fails to load leaves a gap instead of stopping the screen.
    auto place = [&](engine::Node* node, const engine::Vec2& offset, int z) {
        if (!node) return;
        node->setPosition(c + offset);
        addChild(node, z);
    };
    place(engine::Sprite::create("images/diploma/diploma.png"), {0, 0}, 0);
    if (engine::Sprite* tinted = engine::Sprite::create("images/diploma/diploma-to-color.png")) {
        tinted->setColor(colour_);
        place(tinted, {0, 0}, 1);
    }

    icon_ = engine::Sprite::create("icon.webp");
    if (!icon_) icon_ = engine::Sprite::create("icon.png");
    if (icon_) {
        icon_->setScale(0.4f);
        place(icon_, {-200, 100}, 0);
        // The caption follows the scaled height: an icon 200 high is drawn 80 high at 0.4, which
        // puts the caption at 100 + 20 - 80 = 40 above the centre.
        place(label(getGameIconLabel(), 20, colour_),
              {-200, 100 + 20 - icon_->getContentSize().height * icon_->getScale()}, 0);
    }

    const std::string skillFrame = stringOf(entry_, "skill_image");
    // Looking the frame up first leaves skill_ null for an unknown name, and then the picture and
    // its caption are both left out.
    if (!skillFrame.empty() && engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(skillFrame))
        skill_ = engine::Sprite::createWithSpriteFrameName(skillFrame);
    if (skill_) {
        place(skill_, {200, 120}, 0);
        place(label(getSkillIconLabel(), 20, colour_),
              {200 + 10, 120 + 45 - skill_->getContentSize().height * skill_->getScale()}, 0);
    }

    // The chosen child's picture, as the chooser stored it beside the account.
    const std::string avatar = AccountFileName::dataFile(Shared::getSelectedProfileId());
    // With an error code, is_regular_file() answers false on a file system error instead of
    // throwing.
    std::error_code error;
    if (!avatar.empty() && std::filesystem::is_regular_file(avatar, error)) {
        if (engine::Texture2D* round = getRoundTexture(avatar, 4, colour_)) {
            profile_ = engine::Sprite::createWithTexture(round);
            // Drops the reference that came with the round texture, after the sprite has been made
            // from it.
            round->release();
            // The lower bound of 1 prevents a division by zero. A picture 280 wide gets the scale
            // 140 / 280 = 0.5, so the drawn width is 140 whatever the source size.
            const float side = std::max(profile_->getContentSize().width, 1.f);
            profile_->setScale(140 / side);
            place(profile_, {-3, 113}, 0);
        }
    }

    place(label(getNameAndAgeLabel(), 46, colour_), {0, -20}, 0);
    place(label(text("DIPLOMA_LABEL_CONGRATULATIONS"), 48, kGrey), {0, -100}, 0);
    const std::string sizeText = text("diploma_text_size");
    // The font size comes from the translations and must be a whole number from 1 to 499 with
    // nothing after it. "30" is used as it stands, while "30px" stops strtol at the "p" and falls
    // back to 24.
    char* end = nullptr;
    const long size = std::strtol(sizeText.c_str(), &end, 10);
    const bool numeric = !sizeText.empty() && end && *end == '\0' && size > 0 && size < 500;
    if (engine::Label* game = Label::create(text("DIPLOMA_LABEL_GAME_TEXT"), getFont(kFont), numeric ? size : 24,
                                            engine::Size(900, 200), engine::TextHAlignment::CENTER,
                                            engine::TextVAlignment::CENTER)) {
        game->setColor(kGrey);
        place(game, {0, -240}, 0);
    }

    medal_ = engine::Sprite::create("images/diploma/diploma-medaile.png");
    place(medal_, {0, -300}, 10);
    buttonGame_ = engine::Sprite::create("images/diploma/button-game.png");
    if (buttonGame_) {
        // With this anchor the sprite's position is its lower right corner, and buildNextGame()
        // computes the icon's place from that.
        buttonGame_->setAnchorPoint(engine::Vec2(1, 0));
        place(buttonGame_, {490, -370}, 10);
    }
    // Has to follow the creation of buttonGame_, whose size and position it reads.
    buildNextGame(list);
    buildElements();
}

// Works in two independent halves, first the visible button and then the link behind it. Without a
// "next_game" map neither is touched, so no button appears.
void DiplomaScene::buildNextGame(const engine::ValueMap& list) {
    const engine::Value* next = find(entry_, "next_game", engine::Value::Type::MAP);
    if (!next) return;
    const engine::ValueMap& game = next->asValueMap();
    nextGameName_ = stringOf(game, "name");

    const std::string frame = stringOf(game, "icon");
    auto* frames = engine::SpriteFrameCache::getInstance();
    if (!frame.empty() && frames->getSpriteFrameByName(frame) && buttonGame_) {
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
        engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(frame);
        // The pressed look is the same picture under a black copy at about half opacity. Anchoring
        // the copy at (0, 0) lays it exactly over its parent.
        engine::Sprite* shade = engine::Sprite::createWithSpriteFrameName(frame);
        shade->setColor(engine::Color3B(0, 0, 0));
        shade->setOpacity(128);
        shade->setAnchorPoint(engine::Vec2(0, 0));
        pressed->addChild(shade);
        auto* item = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { onNextGameCallback(); });
        item->setScale(0.7f);
        const engine::Size area = buttonGame_->getContentSize();
        const engine::Vec2 corner = buttonGame_->getPosition();
        // Centres the icon on the button and lowers it by 5. With a button 200 by 100 whose corner
        // is at (490, -370) from the centre, the icon lands at (390, -325).
        item->setPosition(engine::Vec2(corner.x - area.width / 2, corner.y + area.height / 2 - 5));
        if (engine::Label* caption = label(nextGameName_, 20, kGrey)) {
            caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            caption->setPosition(engine::Vec2(item->getContentSize().width / 2, -15));
            item->addChild(caption);
        }
        engine::Menu* menu = engine::Menu::create();
        // A menu at the origin lets the item use the layer's coordinates directly.
        menu->setPosition(engine::Vec2(0, 0));
        menu->addChild(item);
        addChild(menu, 11);
    }

    const std::string id = stringOf(game, "id");
    // An id of "0" counts as no game, just like an empty one, and the link stays at the fallback.
    if (id.empty() || id == "0") return;
    const engine::Value* target = find(list, id, engine::Value::Type::MAP);
    if (!target) return;
    NativeManager* native = NativeManager::shared();
    const engine::ValueMap& promoted = target->asValueMap();
    const std::string store = stringOf(promoted, native->isAmazon() ? "amz_store" : "and_store");
    // The store page goes in first so that the scheme below can override it when the game can be
    // opened on this device.
    if (!store.empty()) link_ = store;
    const std::string scheme = stringOf(promoted, "urlscheme");
    if (!scheme.empty() && native->canOpenUrl(scheme)) {
        // The flag and the link change together: it decides whether later log events speak of
        // opening or of downloading.
        installed_ = true;
        link_ = scheme;
    }
}

void DiplomaScene::buildElements() {
    const engine::Value* elements = find(entry_, "elements", engine::Value::Type::VECTOR);
    if (!elements) return;
    const engine::Vec2 c = centre();
    for (const engine::Value& element : elements->asValueVector()) {
        // An entry that is not a map ends the whole list, whereas a picture that cannot be made is
        // merely skipped.
        if (element.getType() != engine::Value::Type::MAP) break;
        const engine::ValueMap& map = element.asValueMap();
        // Only a picture by its file name: the list names nothing else.
        engine::Sprite* sprite = engine::Sprite::create(stringOf(map, "image"));
        if (!sprite) continue;
        // A coordinate that is absent or not stored as an integer counts as 0, which is the centre
        // on that axis.
        const engine::Value* x = find(map, "pos_x", engine::Value::Type::INTEGER);
        const engine::Value* y = find(map, "pos_y", engine::Value::Type::INTEGER);
        sprite->setPosition(c + engine::Vec2(x ? static_cast<float>(x->asInt()) : 0.f,
                                             y ? static_cast<float>(y->asInt()) : 0.f));
        addChild(sprite, 0);
    }
}

void DiplomaScene::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    // Timing starts once the transition is over. onExit() ends it under the same event name, so
    // the two strings must stay equal.
    FlurryAnalytics::logEvent("Diplom duration", true);
}

void DiplomaScene::onExit() {
    engine::LayerColor::onExit();
    FlurryAnalytics::endTimedEvent("Diplom duration");
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
}

bool DiplomaScene::backPressed() {
    // The sender is null on this path, so the callback has to cope with a null argument.
    if (nextGame_) nextGame_(nullptr);
    return true;
}

void DiplomaScene::menuHandler(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item || item->getTag() != StandardButtons::PlayNext) return;
    FlurryAnalytics::logEvent("DIPLOM - NEXT");
    if (nextGame_) {
        nextGame_(sender);
        // Disabling the button after the call keeps a second tap from asking for the next game
        // again.
        if (playNext_) playNext_->setEnabled(false);
    }
}

// capturing_ blocks further photos until afterScreenshotCallback() clears it, so each way through
// the photo flow has to end there.
void DiplomaScene::takePhoto() {
    if (capturing_) return;
    capturing_ = true;
    FlurryAnalytics::logEvent("DIPLOM - CAMERA");
    // The buttons are hidden before the capture to keep them out of the picture.
    if (buttons_) buttons_->setVisible(false);
    SoundsController::shared()->playEffect("zlsounds/photo.mp3", nullptr, 128, false);
    retain();  // the capture answers on a later frame
    // The callback's release() pairs with the retain() above and must come last, since it may drop
    // the final reference to this layer.
    engine::utils::captureScreen(
        [this](bool succeeded, const std::string& file) {
            afterCapture(succeeded, file);
            release();
        },
        "screenshot.png");
}

void DiplomaScene::afterCapture(bool succeeded, const std::string& file) {
    if (!succeeded) {
        // A failed capture takes the same route as a failed save, so the user gets the error
        // message and the buttons come back.
        afterSavingScreenShoot(false);
        return;
    }
    // The white flash is added only after the capture, so it is not in the photo. It fades in 0.3
    // seconds and then removes itself.
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    addChild(flash, 9999);
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); }), nullptr));

    auto* image = new engine::Image();
    if (!image->initWithImageFile(file)) {
        image->release();
        afterSavingScreenShoot(false);
        return;
    }
    // The outcome arrives in afterSavingScreenShoot() through the member pointer, which continues
    // the flow.
    NativeManager::shared()->saveImageToLibrary(
        image, false, this, static_cast<NativeManager::SaveSelector>(&DiplomaScene::afterSavingScreenShoot), file);
    // Gives up the reference held since `new`; the failure branch above does the same for itself.
    image->release();
}

void DiplomaScene::afterSavingScreenShoot(bool succeeded) {
    // Both messages share this handler, so the screen recovers after success and failure alike
    // once the message is answered.
    auto done = [this] { afterScreenshotCallback(); };
    if (succeeded)
        NativeManager::shared()->showDialog(text("LABEL_PHOTODIALOG_TEXT"), "", text("LABEL_PHOTODIALOG_OK"), done);
    else
        NativeManager::shared()->showDialog(text("LABEL_PHOTODIALOG_ERROR_TITLE"), text("LABEL_PHOTODIALOG_ERROR_TEXT"),
                                            text("LABEL_PHOTODIALOG_ERROR_OK"), done);
}

void DiplomaScene::afterScreenshotCallback() {
    if (buttons_) {
        buttons_->enableMenu();
        buttons_->setVisible(true);
    }
    capturing_ = false;
}

void DiplomaScene::onNextGameCallback() {
    FlurryAnalytics::logEvent(installed_ ? "GATING - OPEN" : "GATING - DOWNLOAD", "DIPLOM", nextGameName_, false);
    // Keeps the layer alive while the adult answers the lock. The reference is dropped in the
    // answer, or below when no lock could be made and no answer will come.
    retain();
    ParentalLock* gate = ParentalLock::create(
        [this](bool passed) {
            goToStoreCallbackParentalLock(passed);
            release();
        },
        kGateSection);
    if (gate)
        gate->open();
    else
        release();
}

// Both answers are logged, but the link is opened only after a pass.
void DiplomaScene::goToStoreCallbackParentalLock(bool passed) {
    const char* event = installed_ ? (passed ? "GATING - OPEN - SUCCESSFUL" : "GATING - OPEN - UNSUCCESSFUL")
                                   : (passed ? "GATING - DOWNLOAD - SUCCESSFUL" : "GATING - DOWNLOAD - UNSUCCESSFUL");
    FlurryAnalytics::logEvent(event, "DIPLOM", nextGameName_, false);
    if (passed) NativeManager::shared()->openUrl(link_);
}

std::string DiplomaScene::getGameIconLabel() const {
    return text("DIPLOMA_LABEL_GAME_PREFIX") + " " + Shared::getGameName();
}

std::string DiplomaScene::getSkillIconLabel() const {
    return text("DIPLOMA_LABEL_SKILL_PREFIX") + " " + text("FP2_TEACHES_VALUE");
}

// Leading zeros are optional: "2015-3-7T10:00" gives 2015, 3 and 7. The day is checked against 31
// whatever the month, and the outputs may already be changed when the result is false.
bool DiplomaScene::parseBirthday(const std::string& text, int& year, int& month, int& day) {
    size_t at = 0;
    if (!number(text, at, 4, year) || at >= text.size() || text[at++] != '-') return false;
    if (!number(text, at, 2, month) || at >= text.size() || text[at++] != '-') return false;
    if (!number(text, at, 2, day)) return false;
    if (at < text.size() && text[at] != 'T' && text[at] != ' ') return false;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<int> DiplomaScene::ageOn(const std::string& birthday, int year, int month, int day) {
    int bornYear = 0, bornMonth = 0, bornDay = 0;
    if (!parseBirthday(birthday, bornYear, bornMonth, bornDay) || bornYear == year) return std::nullopt;
    int age = std::abs(year - bornYear);
    // One year comes off while the birthday is still ahead: for 2015-09-10, the day 2024-06-01
    // gives 9 - 1 = 8, and 2024-09-10 gives 9.
    if (month < bornMonth || (month == bornMonth && day < bornDay)) --age;
    return age;
}

std::string DiplomaScene::nameAndAge(const std::string& name, const std::string& birthday, int year, int month,
                                     int day) {
    const std::optional<int> age = ageOn(birthday, year, month, day);
    // Without a usable age the name stands alone, with no comma after it.
    if (!age) return name;
    return name + ", " + std::to_string(*age) + " " + text("DIPLOMA_LABEL_YEARS");
}

std::string DiplomaScene::getNameAndAgeLabel() const {
    const Kid kid = ZeltoAccountController::getKidStructForUUID(Shared::getSelectedProfileId());
    const WallClockDate now;
    const std::time_t seconds = now.seconds;
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 5 become 2024 and 6, the form
    // that parseBirthday() also yields.
    return nameAndAge(kid.name, kid.birthDay, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace zl
