/*
 * Implements a horizontal slider with minus and plus buttons, and two sliders built on it for
 * effects and music volume. Drags, button taps and setValue all end in changeValueAndExecuteEvent,
 * which clamps the value, moves the thumb and then calls the listeners. The volume sliders
 * register a change listener that passes the value on to the sound controller as a 0-1 volume.
 * They build the base first, then the caption and icon, then the listener, and only then load the
 * current volume, so that the first change already reaches the icon.
 */
#include "ui/Slider.h"

#include <algorithm>

#include "audio/SoundsController.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/DialogTools.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/MenuItemText.h"
#include "ui/StandardButtons.h"

namespace zl {

namespace {

const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kDarkGrey(85, 85, 85);
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
// These are private-use code points, so they show as icons only in kIconFont.
constexpr const char* kGlyphMinus = "\xef\x81\xa8";    // U+F068
constexpr const char* kGlyphPlus = "\xef\x81\xa7";     // U+F067
constexpr const char* kGlyphVolume = "\xef\x80\xa8";   // U+F028
constexpr const char* kGlyphSilent = "\xef\x80\xa6";   // U+F026
constexpr const char* kGlyphMusic = "\xef\x80\x81";    // U+F001

bool phone() { return NativeManager::shared()->isPhone(); }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

} // namespace

Slider::~Slider() = default;

// The device type picks the layout; the argument is passed along but has no effect.
Slider* Slider::create(bool unused) {
    auto* slider = new Slider();
    if (!(phone() ? slider->initPhone(unused) : slider->init(unused))) {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

bool Slider::init(bool) { return build(false); }

bool Slider::initPhone(bool) { return build(true); }

bool Slider::build(bool isPhone) {
    if (!engine::Node::init()) return false;
    thumbSprite_ = engine::Sprite::create(isPhone ? "images/settings/circle_track_volume_sound_phone.png"
                                                  : "images/settings/circle_track_volume_sound.png");
    if (!thumbSprite_) return false;
    thumb_ = engine::Node::create();
    // The thumb node is larger than its picture, 1.25 times on phones and 2.5 times elsewhere,
    // because touchBegan tests this node's box: a small knob stays easy to grab.
    thumb_->setContentSize(thumbSprite_->getContentSize() * (isPhone ? 1.25f : 2.5f));
    thumb_->setAnchorPoint({0.5f, 0.5f});
    thumbSprite_->setAnchorPoint({0.5f, 0.5f});
    thumbSprite_->setPosition(thumb_->getContentSize().width / 2, thumb_->getContentSize().height / 2);
    thumb_->addChild(thumbSprite_);

    const engine::Size trackSize = isPhone ? engine::Size(680.f, 5.f) : engine::Size(364.f, 2.5f);
    track_ = DialogTools::ColoredRect::create(trackSize, {0.6f, 0.6f, 0.6f, 1.f}, true);
    if (!track_) return false;
    addChild(track_);
    // Added after the track so that the thumb is drawn over it.
    addChild(thumb_);
    // This width is the base for turning values into positions and back, so it must be set before
    // the first value change below.
    size_ = track_->getContentSize();

    // Puts the thumb in place for the starting value. The sliders below add their listeners after
    // this, so nothing is notified yet.
    changeValueAndExecuteEvent(value_);

    const float glyphSize = isPhone ? 70.f : 35.f;
    const float gap = isPhone ? 80.f : 19.f;
    const std::string font = getFont(kIconFont);
    minus_ = MenuItemText::create(std::string(kGlyphMinus), [this](engine::Ref* s) { onMinus(s); }, glyphSize, kTeal,
                                  font);
    plus_ = MenuItemText::create(std::string(kGlyphPlus), [this](engine::Ref* s) { onPlus(s); }, glyphSize, kTeal,
                                 font);
    if (!minus_ || !plus_) return false;
    const float w = size_.width;
    // Right-to-left layouts swap the buttons by mirroring x. With a track 364 wide, a gap of 19
    // and a button 30 wide, minus sits at -(182 + 19 + 15) = -216 and plus at 216, or the reverse
    // when mirrored.
    const float mirror = Shared::rtlActive ? -1.f : 1.f;
    minus_->setPosition(mirror * (-(w / 2) - gap - minus_->getContentSize().width / 2), 0.f);
    plus_->setPosition(mirror * (w / 2 + gap + plus_->getContentSize().width / 2), 0.f);
    menu_ = MMenu::create(minus_, plus_, nullptr);
    menu_->setPosition(engine::Vec2::ZERO);
    addChild(menu_);
    name_ = "default";

    MenuItemText* right = Shared::rtlActive ? minus_ : plus_;
    // The width runs from the slider's origin to the outer edge of the right-hand button, 216 + 15
    // = 231 in the example above; the part left of the origin is not counted.
    setContentSize({right->getPositionX() + right->getContentSize().width / 2, right->getContentSize().height});
    return true;
}

void Slider::onEnter() {
    engine::Node::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    // Other listeners still get the touches that the slider uses.
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegan(t, e); };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnded(t, e); };
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { touchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Slider::onExit() {
    engine::Node::onExit();
    if (listener_) getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
    // A drag cut off by leaving must not go on at the next visit.
    touching_ = false;
}

// Saves the old value before changing it. Drags call changeValueAndExecuteEvent directly, so
// getPrevValue gives the value before the last setValue or button step, not before the last drag.
void Slider::setValue(int value) {
    DataStorage::set<int>(prevValueKey(), value_, PersistentData);
    changeValueAndExecuteEvent(value);
}

// Falls back to the current value when nothing has been saved.
int Slider::getPrevValue() const { return DataStorage::get<int>(prevValueKey(), PersistentData, value_); }

// Clamps here for every caller, so they may pass values out of range. The listeners run even if
// the value has not changed, and onMaximum_ runs again on each call that ends at the maximum.
void Slider::changeValueAndExecuteEvent(int value, bool) {
    value_ = std::clamp(value, min_, max_);
    engine::Vec2 point;
    // The argument is ignored: the position comes from value_ through getPercentage, so value_ has
    // to be assigned first.
    pointFromValue(value_, point);
    if (thumb_) thumb_->setPosition(point);
    if (onChange_) onChange_(value_);
    if (value_ == max_ && onMaximum_) onMaximum_();
}

// The listener runs before the step, while value_ is still the old one. A step that would pass the
// minimum stops there: with a minimum of 0, 4 goes to 0.
void Slider::onMinus(engine::Ref* sender) {
    if (onMinus_) onMinus_(sender);
    setValue(value_ - 10 < min_ ? min_ : value_ - 10);
}

void Slider::onPlus(engine::Ref* sender) {
    if (onPlus_) onPlus_(sender);
    setValue(value_ + 10 > max_ ? max_ : value_ + 10);
}

// Gives a fraction from 0 to 1, not a number up to 100; max_ must be greater than min_.
float Slider::getPercentage() const {
    return static_cast<float>(value_ - min_) / static_cast<float>(max_ - min_);
}

void Slider::pointFromValue(int, engine::Vec2& out) const {
    const float w = size_.width;
    const float p = Shared::rtlActive ? 1.f - getPercentage() : getPercentage();
    // Value 25 in a range of 0 to 100, on a track 364 wide centred at 0, gives -182 + 91 = -91.
    // Right-to-left uses 1 - 0.25 and gives 91.
    out = {trackCentre_.x - w / 2 + w * p, trackCentre_.y};
}

int Slider::valueFromPercent(float p) const {
    // The cast cuts off the fraction: 0.559 of a range of 0 to 100 is 55.
    return min_ + static_cast<int>(p * static_cast<float>(max_ - min_));
}

// Inverse of pointFromValue: x = -91 on that track gives 91 / 364 = 0.25. A point beyond the track
// ends gives a fraction below 0 or above 1, which changeValueAndExecuteEvent later clamps. A zero
// width counts as fraction 0 instead of dividing by it.
int Slider::valueFromPoint(const engine::Vec2& point) const {
    const float w = size_.width;
    float p = w > 0.f ? (point.x - (trackCentre_.x - w / 2)) / w : 0.f;
    if (Shared::rtlActive) p = 1.f - p;
    return valueFromPercent(p);
}

// Changes the picture only: the touch area keeps the size it got in build, and a picture that
// fails to load leaves the old one.
void Slider::setSliderBtnImage(const std::string& path) {
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path)) {
        if (thumbSprite_) thumbSprite_->setTexture(texture);
    }
}

void Slider::setSliderBgImage(const std::string& path) {
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path)) {
        size_ = texture->getContentSize();
    }
}

bool Slider::touchBegan(engine::Touch* touch, engine::Event*) {
    // Thumb and track are children of this node, so their boxes can be compared with a point in
    // its space.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if ((thumb_ && thumb_->getBoundingBox().containsPoint(point)) ||
        (track_ && track_->getBoundingBox().containsPoint(point))) {
        touching_ = true;
        // The value jumps to the touched spot at once, so a plain tap on the track works without a
        // drag.
        changeValueAndExecuteEvent(valueFromPoint(point));
        // Claiming the touch is what makes its later move and end events arrive here.
        return true;
    }
    return false;
}

void Slider::follow(engine::Touch* touch) {
    if (!touching_) return;
    changeValueAndExecuteEvent(valueFromPoint(convertToNodeSpace(touch->getLocation())));
}

void Slider::touchMoved(engine::Touch* touch, engine::Event*) { follow(touch); }

void Slider::touchEnded(engine::Touch* touch, engine::Event*) { follow(touch); }

// A cancelled touch keeps its last position; the value from before the drag is not restored.
void Slider::touchCancelled(engine::Touch* touch, engine::Event*) { follow(touch); }

// Must run after build, because the caption is placed relative to the minus button. The subclasses
// treat a missing icon_ as failure.
void Slider::buildCaption(const char* key, const char* glyph, float gap, bool flipIcon) {
    const bool isPhone = phone();
    const bool rtl = Shared::rtlActive;
    caption_ = Label::create(Translator::Result(key), getFont("zlfonts/NotoSans-Bold.ttf"), isPhone ? 35.f : 16.f);
    icon_ = Label::create(std::string(glyph), getFont(kIconFont), isPhone ? 50.f : 25.f);
    if (!caption_ || !icon_) return;
    caption_->setColor(kDarkGrey);
    const float shift = isPhone ? 200.f : 100.f;
    const engine::Vec2 minusPos = minus_->getPosition();
    if (rtl) {
        caption_->setAnchorPoint({1.f, 0.5f});
        caption_->setPosition(minusPos.x + shift, minusPos.y);
    } else {
        caption_->setAnchorPoint({0.f, 0.5f});
        // The left edge of the text starts this far outside the minus button's centre: -216 - 100
        // = -316 off phones. Right-to-left anchors the right edge at 316 instead.
        caption_->setPosition(minusPos.x - shift, minusPos.y);
    }
    addChild(caption_);

    icon_->setColor(kTeal);
    const float iconGap = isPhone ? gap * 2.f : gap;
    if (rtl) {
        if (flipIcon) icon_->setScaleX(-1.f);
        icon_->setAnchorPoint({0.f, 0.5f});
        // A negative x scale flips the icon about its left anchor, so it extends to the left.
        // Moving it right by its own width puts it back beyond the gap instead of over the
        // caption.
        const float width = flipIcon ? icon_->getContentSize().width : 0.f;
        icon_->setPosition(caption_->getPositionX() + width + iconGap, caption_->getPositionY());
    } else {
        icon_->setAnchorPoint({1.f, 0.5f});
        icon_->setPosition(caption_->getPositionX() - iconGap, caption_->getPositionY());
    }
    addChild(icon_);
}

// --- effects -----------------------------------------------------------------

VolumeSlider* VolumeSlider::create() { return engine::createAutoreleased<VolumeSlider>(); }

bool VolumeSlider::init() {
    // The base init needs its class name, since the init without arguments declared here hides it.
    if (!(phone() ? initPhone(false) : Slider::init(false))) return false;
    buildCaption("LABEL_SETTINGS_SOUNDS_2", kGlyphVolume, 10.f, true);
    if (!icon_) return false;
    setOnChangeListener([this](int v) { onChange(v); });
    // The change listener is already set, so this also picks the right icon and writes the volume
    // back in whole hundredths: 0.555 becomes 55 and returns as 0.55.
    setValue(static_cast<int>(SoundsController::shared()->getEffectsVolume() * 100.f));
    setOnMinusListener([this](engine::Ref* s) { onMinusTapped(s); });
    setOnPlusListener([this](engine::Ref* s) { onPlusTapped(s); });
    name_ = "volume";
    return true;
}

bool VolumeSlider::touchBegan(engine::Touch* touch, engine::Event* event) { return Slider::touchBegan(touch, event); }

void VolumeSlider::onChange(int value) {
    SoundsController::shared()->setEffectsVolume(static_cast<float>(value) / 100.f, true);
    if (!icon_) return;
    if (value != 0) {
        icon_->setString(std::string(kGlyphVolume));
        icon_->setColor(kTeal);
    } else {
        icon_->setString(std::string(kGlyphSilent));
        icon_->setColor(kDarkGrey);
    }
}

void VolumeSlider::onMinusTapped(engine::Ref*) {
    // Played before the step is applied, so going from 10 to 0 still starts the click ahead of the
    // volume dropping to zero.
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
}

void VolumeSlider::onPlusTapped(engine::Ref*) {
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
}

// --- music -------------------------------------------------------------------

MuteSlider* MuteSlider::create() { return engine::createAutoreleased<MuteSlider>(); }

bool MuteSlider::init() {
    if (!(phone() ? initPhone(false) : Slider::init(false))) return false;
    buildCaption("LABEL_SETTINGS_MUSIC_2", kGlyphMusic, 13.f, false);
    if (!icon_) return false;
    setOnZeroListener([this] { onZero(); });
    setOnChangeListener([this](int v) { onChange(v); });
    // Runs onChange at once, with its side effects: a volume above zero while soundEnabled is
    // false unmutes the music, and zero takes the onZero path.
    setValue(static_cast<int>(SoundsController::shared()->getBackgroundMusicVolume() * 100.f));
    setOnMinusListener([this](engine::Ref* s) { onMinusTapped(s); });
    setOnPlusListener([this](engine::Ref* s) { onPlusTapped(s); });
    name_ = "mute";
    return true;
}

bool MuteSlider::touchBegan(engine::Touch* touch, engine::Event* event) { return Slider::touchBegan(touch, event); }

void MuteSlider::onMinusTapped(engine::Ref*) {
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
}

void MuteSlider::onPlusTapped(engine::Ref*) {
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
}

void MuteSlider::onChange(int value) {
    // Read before anything below can change the setting, so it tells whether the music was off
    // when the slider moved.
    const bool enabled = store()->getBoolForKey("soundEnabled", true);
    if (value == 0) {
        onZero();
        return;
    }
    if (icon_) icon_->setColor(kTeal);
    // Moving the slider above zero counts as switching the music back on. The mute manager does
    // this if there is one; otherwise the setting, the saved volume and playback are updated here.
    if (!enabled) {
        if (Shared::muteManager) {
            Shared::muteManager->unmute();
        } else {
            store()->setBoolForKey("soundEnabled", true);
            // Kept as a 0-1 volume: that is what every unmute restores.
            store()->setFloatForKey("BackgroundMusicVolumeAtMute", static_cast<float>(value) / 100.f);
            SoundsController::shared()->resumeBackgroundMusic();
        }
        StandardButtons::refreshAllMuteButtons();
    }
    // Comes after the unmute, which restores a saved volume, so that the slider's value wins: 45
    // sets 0.45.
    SoundsController::shared()->setBackgroundMusicVolume(static_cast<float>(value) / 100.f, true);
    StandardButtons::enableAllMutes(true);
}

void MuteSlider::onZero() {
    if (icon_) icon_->setColor(kDarkGrey);
    // With a mute manager, muting is left to it entirely.
    if (Shared::muteManager) {
        Shared::muteManager->mute();
        return;
    }
    // A drag held at zero reports 0 again and again; once the music is off or silent the repeats
    // stop here.
    if (!store()->getBoolForKey("soundEnabled", true) ||
        SoundsController::shared()->getBackgroundMusicVolume() == 0.f) {
        return;
    }
    // soundEnabled is not changed on this path, so moving up from zero skips the unmute branch of
    // onChange and just sets the new volume.
    store()->setFloatForKey("BackgroundMusicVolumeAtMute", 0.f);
    SoundsController::shared()->setBackgroundMusicVolume(0.f, true);
    StandardButtons::enableAllMutes(false);
}

} // namespace zl
