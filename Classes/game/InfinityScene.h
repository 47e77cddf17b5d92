#pragma once

#include <vector>

#include "core/BackKeyDelegate.h"
#include "core/StopWatch.h"
#include "engine/Action.h"
#include "engine/Vec2.h"
#include "engine/Vector.h"
#include "game/BirdColor.h"
#include "game/LevelDesc.h"
#include "game/Retained.h"
#include "ui/GameScene.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class MenuItem;
class Node;
class Scene;
class Sprite;
} // namespace engine

namespace zl {
class ContextMenu;
class MMenu;
} // namespace zl

class Bird;
class ChameleonBird;
class Duster;
class Egg;
class Paint;
class SoundQueue;

// The unlimited mode: endless random eggs (a random shape in three random
// palette colours), painted like the levels.  A forward arrow deals a new egg
// at any time; only a running count is stored, and the reward scene opens
// whenever the raised count is a multiple of five.  The back key leaves at
// once to the level-pack selection.
class InfinityScene : public zl::GameScene, public zl::BackKeyDelegate {
public:
    static constexpr int kBackPriority = 9999;
    static constexpr int kEggTag = 10;
    static constexpr int kChickTag = 1024;
    static constexpr int kCrackTag = -101;
    static constexpr int kHelpDialogTag = 58948;
    static constexpr int kHelpDialogZ = 1000001;
    static constexpr int kContextMenuZ = 1000000;
    static constexpr int kSceneCode = 1;
    static constexpr float kIdleInterval = 5.f;
    static constexpr double kIdleMillis = 4500.0;
    static constexpr float kBirdFlight = 3.2f;
    static constexpr const char* kChickFile = "animations/mlade-recolor.qma";

    // One random level dealt; null when the layer cannot be initialised.
    [[nodiscard]] static engine::Scene* scene(const std::vector<BirdColor>& birds);
    [[nodiscard]] static InfinityScene* create();
    ~InfinityScene() override;

    bool init() override;
    // Deals a random level and appends it to `levels`.
    void readLevels();
    // The random level of the generator's next draws (seeded by the caller).
    [[nodiscard]] static LevelDesc* randomLevel();

    virtual SoundQueue* getSoundQueue();
    bool backPressed() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    void loadScene();
    void enableControl(bool on);
    void enableButtons(bool on);
    void enableButtonsToTrue() { enableButtons(true); }

    // --- arrival, bubbles ------------------------------------------------------
    void sendBirdIn();
    void sendBirdInEnd();
    void changeBg();
    void changeBgBack();
    void prepareSmallEgg();
    void showBubbleOne();
    void hideBubbleOne();
    void showBubbleThree();
    void hideBubbleThree();
    void showSmallEgg();
    void hideSmallEgg();
    void showAllBubbles();
    void hideAllBubbles();

    // --- reactions -------------------------------------------------------------
    void onEggPaint();
    void onEggPaintEnd(engine::Ref* part);
    void checkIdle(float dt);

    // --- the flow --------------------------------------------------------------
    void checkEgg();
    void levelDone();
    void initNewLevel();
    void initNewEgg();
    void preloadNextScene();
    void toNextScene();
    void sendEggCrock();
    void sendEggAway(engine::Ref* sender);
    void playAnimation();
    void sendEggCrock2();
    void destroyEgg();
    void destroyBirdie();

    // --- help, sound, the arrow ------------------------------------------------
    void menuCallback(engine::Ref* sender);
    void onTutorialCallbackClick(bool outside);
    void onCloseCallback(engine::Ref* sender);
    void muteFlurryCallback();
    void menuUpDownCallback(engine::Ref* sender);

    // --- what nothing in this game runs -----------------------------------------
    void sendBirdAway();
    void changeScene();
    void birdLookUp();
    void soundClick();
    void soundOnOff();
    void changeEggTo(int type);
    void enableArrow();

    // --- state -----------------------------------------------------------------
    SoundQueue* soundQueue = nullptr;  // retained
    Egg* bigEgg = nullptr;
    Paint* yellowPot = nullptr;
    Paint* bluePot = nullptr;
    Paint* redPot = nullptr;
    Duster* duster = nullptr;
    Bird* bird = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* bubbleOne = nullptr;
    engine::Sprite* bubbleThree = nullptr;
    Egg* smallEgg = nullptr;
    ChameleonBird* chick = nullptr;
    engine::Sprite* crack = nullptr;
    int counter = 0;
    bool controlDisabled = true;
    engine::Vector<LevelDesc*> levels;
    WallClockDate lastActivity;
    std::vector<BirdColor> birds;
    zl::ContextMenu* contextMenu = nullptr;
    zl::MMenu* arrowMenu = nullptr;
    engine::MenuItem* forwardArrow = nullptr;
    bool eggOnScreen = false;
    bool hideNextEgg = false;
    Retained<engine::Action> birdInAction;
    Retained<engine::Action> birdOutAction;
    Retained<engine::Action> eggInMove;
    Retained<engine::Action> eggInAction;
    Retained<engine::Action> showBubblesAction;
    Retained<engine::Action> hideBubblesAction;

    // A scene change of this visit has been asked for.
    [[nodiscard]] bool isLeaving() const { return leaving_; }

    InfinityScene() = default;
    InfinityScene(const InfinityScene&) = delete;
    InfinityScene& operator=(const InfinityScene&) = delete;

private:
    // The big egg of the last dealt level at `at`, with both listeners, z 1.
    Egg* createBigEgg(const engine::Vec2& at);
    void pointToolsAtEgg();
    void birdClip(int clip);
    bool claimLeave();

    engine::EventListenerTouchAllAtOnce* touchListener_ = nullptr;  // retained while on screen
    engine::Vec2 bubbleThreeAt_;
    bool leaving_ = false;
    bool registered_ = false;
    bool birdWasPlaying_ = false;
};
