#pragma once

#include <functional>
#include <string>

#include "engine/DrawNode.h"
#include "engine/Event.h"
#include "engine/Node.h"

namespace engine {
class DrawNode;
class EventListenerTouchOneByOne;
class Sprite;
} // namespace engine

namespace zl {

class Label;
class MMenu;
class MenuItemText;

// A horizontal track with a round thumb and minus and plus buttons, holding
// an integer value from 0 to 100.  Every change applies at once.
class Slider : public engine::Node {
public:
    using ChangeCallback = std::function<void(int)>;
    using Callback = std::function<void()>;
    using SenderCallback = std::function<void(engine::Ref*)>;

    [[nodiscard]] static Slider* create(bool unused = false);
    ~Slider() override;

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    virtual bool init(bool unused);
    virtual bool initPhone(bool unused);
    using engine::Node::init;
    void onEnter() override;
    void onExit() override;

    // Records the current value under the previous-value key first.
    void setValue(int value);
    [[nodiscard]] int getValue() const { return value_; }
    [[nodiscard]] int getPrevValue() const;
    void changeValueAndExecuteEvent(int value, bool unused = false);
    void onMinus(engine::Ref* sender);
    void onPlus(engine::Ref* sender);
    [[nodiscard]] float getPercentage() const;
    void pointFromValue(int unused, engine::Vec2& out) const;
    [[nodiscard]] int valueFromPercent(float p) const;
    [[nodiscard]] int valueFromPoint(const engine::Vec2& point) const;

    void setOnChangeListener(ChangeCallback callback) { onChange_ = std::move(callback); }
    void setOnZeroListener(Callback callback) { onZero_ = std::move(callback); }
    void setOnMaximumListener(Callback callback) { onMaximum_ = std::move(callback); }
    void setOnMinusListener(SenderCallback callback) { onMinus_ = std::move(callback); }
    void setOnPlusListener(SenderCallback callback) { onPlus_ = std::move(callback); }
    void setSliderBtnImage(const std::string& path);
    void setSliderBgImage(const std::string& path);
    void setTouchPriority(int priority) { touchPriority_ = priority; }

    [[nodiscard]] const std::string& getSliderName() const { return name_; }
    [[nodiscard]] std::string prevValueKey() const { return "prevValue_" + name_; }
    [[nodiscard]] engine::Node* getThumb() const { return thumb_; }
    [[nodiscard]] engine::Node* getTrack() const { return track_; }
    [[nodiscard]] MenuItemText* getMinusButton() const { return minus_; }
    [[nodiscard]] MenuItemText* getPlusButton() const { return plus_; }

    [[nodiscard]] Label* getIcon() const { return icon_; }

protected:
    Slider() = default;
    bool build(bool phone);
    // The caption and icon labels beside the minus button.
    void buildCaption(const char* key, const char* glyph, float gap, bool flipIcon);
    // Sets the value from a touch while the touch started on the slider.
    void follow(engine::Touch* touch);

    engine::EventListenerTouchOneByOne* listener_ = nullptr;
    int max_ = 100;
    int min_ = 0;
    int value_ = 0;
    ChangeCallback onChange_;
    Callback onZero_;
    Callback onMaximum_;
    SenderCallback onMinus_;
    SenderCallback onPlus_;
    engine::Node* thumb_ = nullptr;
    engine::DrawNode* track_ = nullptr;
    bool touching_ = false;
    engine::Size size_;
    engine::Vec2 trackCentre_;
    float spare_ = 0.f;
    MenuItemText* minus_ = nullptr;
    MenuItemText* plus_ = nullptr;
    MMenu* menu_ = nullptr;
    std::string name_ = "default";
    engine::Sprite* thumbSprite_ = nullptr;
    int touchPriority_ = 0;
    Label* caption_ = nullptr;
    Label* icon_ = nullptr;
};

// Sets and saves the sound-effects volume.
class VolumeSlider : public Slider {
public:
    [[nodiscard]] static VolumeSlider* create();
    bool init() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void onChange(int value);
    void onMinusTapped(engine::Ref* sender);
    void onPlusTapped(engine::Ref* sender);
};

// Sets and saves the music volume and drives the mute state every bar's
// mute button shows: down to 0 mutes, up from a mute unmutes.
class MuteSlider : public Slider {
public:
    [[nodiscard]] static MuteSlider* create();
    bool init() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void onChange(int value);
    void onZero();
    void onMinusTapped(engine::Ref* sender);
    void onPlusTapped(engine::Ref* sender);
};

} // namespace zl
