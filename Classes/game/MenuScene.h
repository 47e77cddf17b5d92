#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BackKeyDelegate.h"
#include "core/KeyDelegate.h"
#include "core/StopWatch.h"
#include "engine/Layer.h"

namespace engine {
class Action;
class EventListenerTouchAllAtOnce;
class Scene;
} // namespace engine

namespace zl {
class MMenu;
class StandardButtons;
} // namespace zl

class Bird;

// Leaves the menu for the game: the level-pack selection once the tutorial
// has been played, the tutorial before that.
void goToGame();

// The main menu: the painted branch, the mother bird flying in and idling,
// the logo sliding in and the standard button bar with play, settings, more
// games and for parents.  A new one is built for every visit.
class MenuScene : public engine::Layer, public zl::BackKeyDelegate, public zl::KeyDelegate {
public:
    static constexpr int kBackKeyPriority = 1;
    static constexpr int kKeyPriority = 0;
    static constexpr float kIdleCheckSeconds = 5.f;
    static constexpr int kIdleAfterMilliseconds = 4500;
    static constexpr float kLeaveDelay = 0.5f;

    [[nodiscard]] static engine::Scene* scene();
    [[nodiscard]] static MenuScene* create();
    ~MenuScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    bool backPressed() override;
    bool keyPressed(engine::KeyCode keyCode) override;

    // The game's progress reset: every level, sticker, unlocked egg type
    // and the unlimited counter of the selected profile.
    static void reset();
    // The exit question's answer: yes ends the application.
    void exit(bool yes);
    // The bar's play and settings buttons.
    void menuCallback(engine::Ref* sender);
    void onLogoClicked(engine::Ref* sender);

    void loadScene();
    void sendBirdIn();
    void sendBirdInEnd();
    void showLogo();
    void checkIdle(float dt);

    // Kept for the remote control and older flows; nothing calls them.
    void setFocus(int index);
    void showDialog(int id);
    void sendBirdAway();
    void pauseAnimations();
    void resumeAnimations();
    void muteFlurryCallback(engine::Ref* sender);
    void onForParentsCallbackClose();

    // The scenery tap's analytics event, or null where nothing is.
    [[nodiscard]] static const char* sceneryEventAt(const engine::Vec2& point);
    // None when the menu starts no content update for the language;
    // otherwise the update's first flag: the language changed since the
    // menu's last entry.
    [[nodiscard]] static std::optional<bool> contentUpdateFor(const std::string& language, const std::string& last);
    // The language the menu was last entered with (empty at process start).
    static std::string& lastMenuLanguage();

    [[nodiscard]] Bird* getBird() const { return bird; }
    [[nodiscard]] zl::StandardButtons* getButtons() const { return buttons; }
    [[nodiscard]] zl::MMenu* getLogoMenu() const { return logoMenu; }
    [[nodiscard]] bool isPlayPressed() const { return playPressed; }
    // The last scenery tap's event ("" when none was hit yet).
    [[nodiscard]] const std::string& getLastSceneryEvent() const { return lastSceneryEvent_; }

protected:
    MenuScene() = default;
    void removeTouchListener();
    void runAfter(float seconds, std::function<void()> then);

    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;  // retained while on screen
    Bird* bird = nullptr;
    engine::Action* birdArrival = nullptr;  // retained
    zl::StandardButtons* buttons = nullptr;
    zl::MMenu* logoMenu = nullptr;
    WallClockDate lastIdleTime;
    bool playPressed = false;
    engine::Node* focusMarker = nullptr;
    std::vector<int> focusTypes;
    std::string lastSceneryEvent_;
};
