/*
 * Declares a level screen that works with three partners: its caller, which hands in a loader and
 * a back callback; the loader, which reads and fills the scene through the public accessors; and
 * the engine, which drives the overridden enter, exit, touch and update methods. The loader is
 * called from within init, so whatever it sets is in place before the scene is entered. Menu, bar
 * and arrow pointers refer to child nodes and are null after onExit.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/BackKeyDelegate.h"
#include "ui/SlidableScene2.h"

namespace engine {
class Action;
class Sprite;
} // namespace engine

namespace zl {

class Interface_SelectLevelLoader;
class MMenu;
class StandardButtons;

// The loader-built level selection: a loader fills the scene once while it
// initialises and is asked every frame whether it has finished; until then
// the view waits off to the side and no arrow hints are shown.
class SelectLevelScene2 : public SlidableScene2, public BackKeyDelegate {
public:
    using ButtonCallback = std::function<void(const std::string&, int)>;
    using BackCallback = std::function<void()>;

    // The scene on stage, or null.
    static SelectLevelScene2* instance;

    // Gives null when init fails; otherwise the layer is autoreleased and returned inside a scene.
    [[nodiscard]] static engine::Scene* scene(Interface_SelectLevelLoader* loader, const BackCallback& back,
                                              const std::string& arrowPath);

    SelectLevelScene2();
    ~SelectLevelScene2() override;

    using SlidableScene2::init;
    // False without a loader.
    bool init(Interface_SelectLevelLoader* loader, const BackCallback& back, const std::string& arrowPath);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    bool backPressed() override;

    void centerViewToButton(engine::Node* node);
    void setMenuEnabled(bool enabled);
    void backButtonCallback();
    void univesralButtonCallback(const std::string& name, int level);

    // What loaders fill and read.
    [[nodiscard]] MMenu* getLevelMenu() const { return levelMenu; }
    [[nodiscard]] MMenu* getExtraMenu() const { return extraMenu; }
    [[nodiscard]] unsigned getCurrentIndex() const { return currentIndex; }
    [[nodiscard]] bool isAllDone() const { return allDone; }
    [[nodiscard]] float getBackgroundWidth() const { return backgroundWidth; }
    void setBackgroundWidth(float width) { backgroundWidth = width; }
    [[nodiscard]] uint16_t getFirstBackground() const { return firstBackground; }
    [[nodiscard]] uint16_t getLastBackground() const { return lastBackground; }
    // Stored for the loader only; the scene's own code does not read the range.
    void setBackgroundRange(uint16_t first, uint16_t last) {
        firstBackground = first;
        lastBackground = last;
    }
    void setArrowPath(const std::string& path) { arrowPath = path; }
    // scene and init take no level callback, so button taps have no effect until this is set.
    void setButtonCallback(const ButtonCallback& callback) { buttonCallback = callback; }
    [[nodiscard]] Interface_SelectLevelLoader* getLoader() const { return loader; }
    [[nodiscard]] engine::Sprite* getArrow() const { return arrow; }

protected:
    // Null when the menu is gone or holds no such tag, so callers must check.
    [[nodiscard]] engine::Node* buttonTagged(unsigned tag) const;
    void hookMenu(MMenu* menu);

    engine::EventListenerTouchAllAtOnce* ownTouchListener = nullptr;
    // True while no arrow is shown and a new one may be made.
    bool arrowReady = true;
    std::string arrowPath;
    // Owned by the overlay, not retained here; it must be nulled whenever the arrow is removed.
    engine::Sprite* arrow = nullptr;
    ButtonCallback buttonCallback;
    BackCallback backCallback;
    // Number of finished levels, or the last index when all are finished.
    uint32_t currentIndex = 0;
    // Child of the content, so it scrolls; extraMenu sits on the overlay and stays put.
    MMenu* levelMenu = nullptr;
    MMenu* extraMenu = nullptr;
    StandardButtons* buttonBar = nullptr;
    // Both action slots hold a reference, which stopAndReleaseAction or the destructor gives back.
    engine::Action* retryAction = nullptr;
    engine::Action* moveAction = nullptr;
    uint16_t firstBackground = 0;
    uint16_t lastBackground = 0;
    // Points per second: a button 900 points off centre is reached in 3 s.
    float scrollSpeed = 300.f;
    // Seconds to wait before centring is tried again during a glide.
    float retryDelay = 5.f;
    bool allDone = false;
    float backgroundWidth = 1366.f;
    Interface_SelectLevelLoader* loader = nullptr;  // retained
    // Set between onEnter and onExit, so that the delegate is removed once.
    bool backKeyRegistered = false;
};

} // namespace zl
