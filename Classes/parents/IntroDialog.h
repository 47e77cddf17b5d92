#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/AppLifeListener.h"
#include "core/BackKeyDelegate.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace zl {

class MenuItemText;
class MMenu;
class ScissorNode;

// The empty sprite that holds the nodes of one slide.
class SlidePage : public engine::Sprite {
public:
    static SlidePage* create();
};

// The first-run introduction: a dimmed layer with three slides presenting
// the maker's gateway app for parents, a gated button that opens or
// downloads it and a button that goes straight to the game.  Once it has
// been shown, the same entry point announces a newer build of the game once.
class IntroDialog : public engine::LayerColor, public BackKeyDelegate, public AppLifeListener {
public:
    using Callback = std::function<void(engine::Ref*)>;

    struct Settings {
        std::string gatewayAmazonStore = "https://www.amazon.com/gp/mas/dl/android?s=Zelto";
        std::string gatewayGooglePlayStore = "https://play.google.com/store/search?q=Zelto&c=apps";
    };
    static Settings& settings();

    static constexpr float kPageWidth = 817;
    static constexpr float kPageHeight = 759;
    static constexpr int kGateSection = 1;

    // The dialog (shown 1.2 s later), or null when the update notice ran instead.
    static IntroDialog* show(engine::Node* parent, const Callback& onShown, const Callback& onClose);
    void show();
    ~IntroDialog() override;

    void onEnter() override;
    void onExit() override;
    void enteredBackground() override {}
    bool backPressed() override { return true; }

    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded();

    void nextSlide(engine::Ref* sender);
    void previousSlide(engine::Ref* sender);
    void dismiss();
    void closeCallback();
    void onClickGtw();
    void onParentalLock(bool passed);
    void onGoToGame();
    static void downloadUpgrade(bool accepted);
    void enableButton();
    void showProgressWheel();
    void hideProgressWheel();

    // The build the versions file names: its text split at "\r\n", each
    // line trimmed, the last line starting with "b" read as "build: %i";
    // 0 when none reads.
    [[nodiscard]] static int buildFromVersions(std::string_view text);
    // The notice of a newer build; true when it was shown.
    static bool showUpdateNotice(engine::Node* parent);

    [[nodiscard]] int getCurrentSlide() const { return current_; }
    [[nodiscard]] engine::Node* getSlide(int index) const;
    [[nodiscard]] MenuItemText* getNextButton() const { return next_; }
    [[nodiscard]] MenuItemText* getPreviousButton() const { return previous_; }
    [[nodiscard]] MenuItemText* getCloseButton() const { return close_; }
    [[nodiscard]] bool isPressed() const { return pressed_; }

private:
    IntroDialog() = default;
    void initDialog();
    void buildSlide(int index, engine::Node* page);
    void revealButton(MenuItemText* button);

    engine::Node* parent_ = nullptr;
    Callback onClose_;
    ScissorNode* pageArea_ = nullptr;
    MMenu* menu_ = nullptr;
    MenuItemText* previous_ = nullptr;
    MenuItemText* next_ = nullptr;
    MenuItemText* close_ = nullptr;
    std::map<int, SlidePage*> slides_;
    std::map<int, engine::Sprite*> dots_;
    engine::Sprite* activeDot_ = nullptr;
    int current_ = 0;
    int highest_ = 0;
    float spinnerDelay_ = 0;
    float fadeTime_ = 0.05f;
    bool pressed_ = false;
    engine::Vec2 pressedAt_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    bool selfHeld_ = false;
};

} // namespace zl
