/*
 * Shows a centre toggle with site petals round it and sends a fixed post when a petal is pressed.
 * toggleState() opens and closes the flower; shareContent() acts only while it is open, disables
 * the petals and starts the share. The kit answers through a static handler that has no object of
 * its own, so selfPointer carries the button across to it. The app's settings must be filled in
 * before init(), which opens the kit with its key.
 */
#include "parents/ShareButton.h"

#include "audio/SoundsController.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "parents/ShareKit.h"
#include "platform/FlurryAnalytics.h"
#include "platform/InstagramShareManager.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/AlertDialog2.h"

namespace zl {
namespace {

const engine::Color3B kTeal(0, 167, 181);
constexpr const char* kInstagramAlert =
    "Thank you, you're almost there! Just install the Instagram app on your device & share your Zelto experience "
    "in no time!";
constexpr const char* kPinterestAlert =
    "Thank you, you're almost there! Just install the Pinterest app on your device & share your Zelto experience "
    "in no time!";

// An alert over the running scene whose answer enables the running button's petals.
void alert(const std::string& message) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    AlertDialog2* dialog = AlertDialog2::create(
        scene,
        [](bool) {
            // Looked up when the alert is answered, not captured when it is shown, since the
            // button may be destroyed in between; its destructor then leaves null here.
            if (ShareButton::selfPointer) ShareButton::selfPointer->setPetalsEnabled(true);
        },
        Translator::Result(message), Translator::emptyResult);
    if (!dialog) return;
    dialog->showOKButton(kTeal);
    dialog->show(false);
}

std::string image(const char* name) {
    const bool phone = NativeManager::shared()->isPhone();
    return std::string("images/share/") + (phone ? "phone/" : "") + name;
}

engine::MenuItemSprite* imageItem(const std::string& file, const engine::MenuItem::Callback& callback) {
    // Each state needs a sprite of its own, as a node can have only one parent. All three use the
    // same picture, so a disabled petal looks no different.
    engine::Sprite* normal = engine::Sprite::create(file);
    engine::Sprite* pressed = engine::Sprite::create(file);
    engine::Sprite* disabled = engine::Sprite::create(file);
    if (!normal || !pressed || !disabled) return nullptr;
    return engine::MenuItemSprite::create(normal, pressed, disabled, callback);
}

} // namespace

ShareButton* ShareButton::selfPointer = nullptr;

ShareButton::Settings& ShareButton::settings() {
    static Settings value;
    return value;
}

ShareButton* ShareButton::create() { return engine::createAutoreleased<ShareButton>(); }

// Clears the pointer only if it is this button's own, because another button may have started a
// share since.
ShareButton::~ShareButton() {
    // A kit answer after the button went must not reach it.
    if (selfPointer == this) selfPointer = nullptr;
}

bool ShareButton::init() {
    if (!engine::Node::init()) return false;
    ShareKit::current()->open(settings().kitKey);
    // Phones spread the petals wider: the top one moves from y 60 to 74.4.
    const float k = NativeManager::shared()->isPhone() ? 1.24f : 1.f;

    petals_ = engine::Menu::create();
    petals_->setPosition(engine::Vec2(0, 0));
    // The petals stand about 60 units from the centre, a fifth of a turn apart, each rotated by
    // its clockwise angle from the top: mail at (57, 19) is turned by 72 degrees. The last column
    // is the tag that shareContent() switches on and getPetal() looks up, so the two must change
    // together.
    const struct {
        const char* file;
        float x, y, rotation;
        int tag;
    } petals[] = {
        {"facebook.png", 0, 60, 0, 1},       {"instagram.png", 36, -48, 143, 4}, {"pinterest.png", -57, 19, -72, 3},
        {"twitter.png", -36, -48, -143, 2}, {"mail.png", 57, 19, 72, 5},
    };
    for (const auto& petal : petals) {
        engine::MenuItemSprite* item = imageItem(image(petal.file), [this](engine::Ref* sender) { shareContent(sender); });
        // A missing picture costs only its own petal; getPetal() then returns null for that tag.
        if (!item) continue;
        item->setPosition(engine::Vec2(petal.x * k, petal.y * k));
        item->setRotation(petal.rotation);
        item->setTag(petal.tag);
        petals_->addChild(item);
    }
    petals_->setScale(kClosedScale);
    // With a zero size the anchor falls on the origin whatever its value, so scaling keeps the
    // petals centred on the middle button.
    petals_->setContentSize(engine::Size(0, 0));
    addChild(petals_);

    engine::MenuItemSprite* share = imageItem(image("share.png"), nullptr);
    engine::MenuItemSprite* face = imageItem(image("face.png"), nullptr);
    if (share && face)
        centre_ = engine::MenuItemToggle::createWithCallback([this](engine::Ref*) { toggleState(); }, share, face, nullptr);
    centreMenu_ = engine::Menu::create();
    centreMenu_->setPosition(engine::Vec2(0, 0));
    if (centre_) centreMenu_->addChild(centre_);
    // The higher order draws the centre button over the petals.
    addChild(centreMenu_, 1);
    return true;
}

engine::MenuItem* ShareButton::getPetal(int tag) const {
    return petals_ ? dynamic_cast<engine::MenuItem*>(petals_->getChildByTag(tag)) : nullptr;
}

void ShareButton::setTouchEnabled(bool enabled) {
    if (petals_) petals_->setEnabled(enabled);
    if (centreMenu_) centreMenu_->setEnabled(enabled);
}

void ShareButton::enableCenter() {
    if (centre_) centre_->setEnabled(true);
}

void ShareButton::setPetalsEnabled(bool enabled) {
    if (petals_) petals_->setEnabled(enabled);
}

void ShareButton::toggleState() {
    // A press during the opening or closing animation is ignored, so open_ always matches the
    // scale the petals are heading for.
    if (!petals_ || petals_->getNumberOfRunningActions() > 0) return;
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
    if (centre_) centre_->setEnabled(false);
    if (open_) {
        FlurryAnalytics::logEvent("SHARING FLOWER open", "location", "FLOWER TITLE SCREEN", false);
        petals_->runAction(engine::ScaleTo::create(0.5f, kClosedScale));
        open_ = false;
    } else {
        FlurryAnalytics::logEvent("SHARING FLOWER closed", "location", "FLOWER TITLE SCREEN", false);
        petals_->runAction(engine::ScaleTo::create(0.5f, 1.f));
        open_ = true;
    }
    // The delay equals the 0.5 seconds of the scaling above and should change with it. The action
    // runs on this node, so it cannot fire after the button is destroyed.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { enableCenter(); }), nullptr));
}

void ShareButton::shareContent(engine::Ref* sender) {
    auto* petal = dynamic_cast<engine::MenuItem*>(sender);
    // Closed petals are only scaled down, not hidden or disabled, so a press on one can still
    // arrive here and is dropped.
    if (!open_ || !petal) return;
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
    // Stops a second share from starting while one is running.
    setPetalsEnabled(false);

    const Settings& s = settings();
    std::string site, picture, text;
    // These are the kit's platform numbers, not the petal tags. shareResultHandler() compares
    // against 18 (mail) and 30 (Pinterest), so those values must agree with it.
    int platform = 0;
    std::map<std::string, std::string> config;
    switch (petal->getTag()) {
    case 1:
        // The base is joined to the file name as it stands, so it must bring its own trailing
        // separator.
        site = "FACEBOOK", picture = s.imageBaseUrl + "faceboook.png", platform = 10, text = s.facebookText;
        config = {{"api_key", s.facebookApiKey}, {"app_secret", s.facebookAppSecret}};
        break;
    case 2:
        site = "TWITTER", picture = s.shortLink, platform = 11, text = s.twitterText;
        config = {{"consumer_key", s.twitterConsumerKey},
                  {"consumer_secret", s.twitterConsumerSecret},
                  {"redirect_uri", s.twitterRedirectUri}};
        break;
    case 3:
        site = "PINTEREST", picture = s.imageBaseUrl + "pinterest.png", platform = 30, text = s.pinterestText;
        config = {{"client_id", s.pinterestClientId}};
        break;
    case 5:
        site = "EMAIL", picture = s.imageBaseUrl + "mail.png", platform = 18, text = s.mailText;
        break;
    case 4:
        // Instagram bypasses the kit, so no result will come to the handler. selfPointer is not
        // set on this path either, which is why the petals are enabled here directly and not left
        // to the alert's answer.
        if (!InstagramShareManager::shared()->shareImgFromPathToInstagram("instagram")) {
            alert(kInstagramAlert);
            setPetalsEnabled(true);
        }
        return;
    default:
        setPetalsEnabled(true);
        return;
    }
    FlurryAnalytics::logEvent("PETAL click", "PETAL click", site, false);
    // Replaces whatever setContent() stored before.
    content_ = {{"content", engine::Value(text)},
                {"image", engine::Value(picture)},
                {"title", engine::Value(s.productTitle)},
                {"description", engine::Value(text)},
                {"type", engine::Value(2)}};
    ShareKit* kit = ShareKit::current();
    kit->setPlatformConfig(platform, config);
    // Set before share(), since the handler drops answers while this is null and the kit could
    // answer before share() returns.
    selfPointer = this;
    kit->share(platform, content_, &ShareButton::shareResultHandler);
    if (NativeManager::shared()->isPhone())
        runAction(engine::Sequence::create(engine::DelayTime::create(2.5f), engine::CallFunc::create([] {
                                               NativeManager::shared()->showShareClose();
                                           }),
                                           nullptr));
}

void ShareButton::shareResultHandler(int state, int platformType, const engine::ValueMap&,
                                     const engine::ValueMap& error) {
    // Comes before the null check, so the close control is hidden even when the button has gone.
    NativeManager::shared()->hideShareClose();
    // The button may be gone by the time the kit answers.
    if (!selfPointer) return;
    switch (state) {
    case ShareKit::Success:
        alert("Thank you for sharing!");
        break;
    case ShareKit::Fail: {
        engine::log("share fail!");
        std::string message;
        for (const auto& [key, value] : error) {
            engine::log("key = %s", key.c_str());
            if (value.getType() == engine::Value::Type::STRING)
                engine::log("value = %s", value.asString().c_str());
            else if (value.getType() == engine::Value::Type::INTEGER)
                engine::log("value = %i", value.asInt());
            else
                engine::log("value = no_value");
            // Only mail's error text is kept for the user; for other platforms the details go to
            // the log alone.
            if (key == "error_msg" && platformType == 18 && value.getType() == engine::Value::Type::STRING)
                message = value.asString();
        }
        if (!message.empty()) alert(message);
        // message can be filled only for platform 18, so the two alerts never appear together.
        // Where an alert is shown, its answer enables the petals; otherwise it is done at once, as
        // for a failed Facebook post (platform 10).
        if (platformType == 30)
            alert(kPinterestAlert);
        else if (message.empty())
            selfPointer->setPetalsEnabled(true);
        break;
    }
    case ShareKit::Cancel:
        selfPointer->setPetalsEnabled(true);
        break;
    default:
        break;
    }
}

void authorizeHandler(int, int, const engine::ValueMap&) {}

} // namespace zl
