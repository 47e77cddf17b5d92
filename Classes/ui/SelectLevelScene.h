#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Size.h"
#include "engine/Vec2.h"
#include "ui/SlidableScene.h"

namespace engine {
class Action;
class MenuItem;
class Sprite;
} // namespace engine

namespace zl {

class MMenu;
class StandardButtons;
class TouchableSpriteWithCallbacks;

// One level button: image path without extension, position in the content.
struct ButtonInfo {
    std::string image;
    engine::Vec2 position;
    std::function<void(engine::Ref*)> callback;
    bool loaded = false;
};

// One background picture (full path).
struct BackgroundInfo {
    std::string image;
    bool loaded = false;
};

// Invisible touch areas, four parallel lists.
struct FlurryPic {
    std::vector<engine::Size> sizes;
    std::vector<engine::Vec2> positions;
    std::vector<std::string> names;
    std::vector<bool> flags;
};

// Stops the action held in the slot (unless done) and releases it.
void stopAndReleaseAction(engine::Node* node, engine::Action*& slot);

// Scales to `up` over 0.5 s and back to `down` over 0.5 s, for ever.
[[nodiscard]] engine::Action* pulseForever(float up, float down);

// Runs `then` after `delay` seconds on `node`, replacing the action held in
// `slot`.
void retryAfter(engine::Node* node, engine::Action*& slot, float delay, const std::function<void()>& then);

// Slides `content` so that `node` comes to the screen centre at `speed`
// points per second; the move replaces the one held in `moveAction`.
void centreContentOn(engine::Node* content, const engine::Node* node, float speed, engine::Action*& moveAction);

// Where the arrow hint towards a button belongs: beyond the left or right
// edge (shown at `position`, turned by `rotation`), on screen (none), or
// exactly on an edge (leave it as it is).
struct ArrowHint {
    enum Side { Left, Right, OnScreen, OnEdge } side = OnEdge;
    engine::Vec2 position;
    float rotation = 0.f;
};
[[nodiscard]] ArrowHint arrowHintFor(const engine::Node* content, const engine::Node* button);

// The horizontally scrolling level selection: side-by-side backgrounds and
// one button per level.  Only what is around the current level is made at
// once; the rest appears when the texture cache has loaded its images.
class SelectLevelScene : public SlidableScene {
public:
    using ButtonCallback = std::function<void(const std::string&, int)>;
    using BackCallback = std::function<void()>;

    // The scene on stage, or null.
    static SelectLevelScene* instance;

    [[nodiscard]] static engine::Scene* scene(std::vector<ButtonInfo>& buttons, std::vector<BackgroundInfo>& backgrounds,
                                              std::vector<engine::MenuItem*>& extraItems,
                                              std::vector<engine::Sprite*>& sprites, const BackCallback& back,
                                              const char* arrowPath, FlurryPic& areas, const std::string& extension,
                                              int readyCount);
    [[nodiscard]] static engine::Scene* scene(const std::string& path, unsigned currentLevel,
                                              const ButtonCallback& buttonCallback, const BackCallback& back);
    [[nodiscard]] static engine::Scene* scene(const std::string& path, const ButtonCallback& buttonCallback,
                                              const BackCallback& back);

    SelectLevelScene();
    ~SelectLevelScene() override;

    using SlidableScene::init;
    bool init(std::vector<ButtonInfo>& buttons, std::vector<BackgroundInfo>& backgrounds,
              std::vector<engine::MenuItem*>& extraItems, std::vector<engine::Sprite*>& sprites,
              const BackCallback& back, const char* arrowPath, FlurryPic& areas);
    bool init(const std::string& path, unsigned currentLevel, const ButtonCallback& buttonCallback,
              const BackCallback& back);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    virtual void afterTransitionCallback() {}

    void initScreenConfig(const std::string& path);
    void delayedLoad();
    void generateButtonWithIndex(unsigned index);
    void generateBackgroundWithIndex(unsigned index);
    void addAsyncButtons();
    void asyncLoadButtons(engine::Ref* sender);
    void asyncLoadBackgrounds(engine::Ref* sender);
    void generateFlurry(unsigned index);
    void centerViewToButton(engine::Node* node);
    void setMenuEnabled(bool enabled);
    void backButtonCallback();
    void univesralButtonCallback(const std::string& name, int level);
    [[nodiscard]] static engine::Vec2 strToPoint(const char* text);
    void toggle(engine::Ref*) {}
    void asyncLoadOthers(engine::Ref*) {}

    [[nodiscard]] MMenu* getLevelMenu() const { return levelMenu; }
    [[nodiscard]] unsigned getCurrentIndex() const { return currentIndex; }
    [[nodiscard]] bool isAllDone() const { return allDone; }
    [[nodiscard]] int getReadyCount() const { return readyCount; }
    void addReady() { ++readyCount; }

protected:
    // Texture-cache completions for this visit; a late one from an earlier
    // visit (or after leaving) finds another serial and is dropped.
    void loadAsync(const std::string& path, bool button);
    [[nodiscard]] engine::Node* buttonTagged(unsigned tag) const;
    void hookMenu(MMenu* menu);

    engine::EventListenerTouchAllAtOnce* ownTouchListener = nullptr;
    bool arrowReady = true;
    std::string arrowPath;
    TouchableSpriteWithCallbacks* arrow = nullptr;
    ButtonCallback buttonCallback;
    BackCallback backCallback;
    uint32_t currentIndex = 0;
    MMenu* levelMenu = nullptr;
    MMenu* extraMenu = nullptr;
    StandardButtons* buttonBar = nullptr;
    engine::Action* retryAction = nullptr;
    engine::Action* moveAction = nullptr;
    FlurryPic areas;
    std::vector<ButtonInfo> buttons;
    std::vector<BackgroundInfo> backgrounds;
    std::vector<engine::MenuItem*> extraItems;
    uint16_t firstBackground = 0;
    uint16_t lastBackground = 0;
    uint16_t pendingBackgrounds = 0;
    uint16_t pendingButtonTextures = 0;
    int readyCount = 0;
    bool delayedLoadPending = false;
    float scrollSpeed = 300.f;
    float retryDelay = 5.f;
    bool allDone = false;
    std::string imageExtension = ".png";
    float backgroundWidth = 1366.f;
    uint64_t serial = 0;
};

} // namespace zl
