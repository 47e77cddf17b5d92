#pragma once

#include <string>
#include <vector>

#include "core/BackKeyDelegate.h"
#include "core/KeyDelegate.h"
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

// The level scene: the sixty levels are played here one after another
// without leaving the scene.  The mother bird flies in, a white egg drops
// into the nest, the sample egg is shown in the speech bubbles, the child
// paints with the three pots and the cloth until the egg matches, a chick
// in the egg's colours hatches and the next egg drops in; after the fifth
// level of a pack the reward scene opens.
//
// One scene change per visit: the first of the back key, the pause menu's
// home button and the pack's end wins, later requests are ignored.
class MainGame : public zl::GameScene, public zl::BackKeyDelegate, public zl::KeyDelegate {
public:
    static constexpr int kBackPriority = 9999;
    static constexpr int kKeyPriority = 0;
    static constexpr int kEggTag = 10;
    static constexpr int kChickTag = 1024;
    static constexpr int kHelpButtonTag = 123;
    static constexpr int kHelpDialogTag = 2020;
    static constexpr int kHelpDialogZ = 1000001;
    static constexpr int kContextMenuZ = 1000000;
    static constexpr int kSceneCode = 1;
    static constexpr float kIdleInterval = 5.f;
    static constexpr double kIdleMillis = 4500.0;
    static constexpr float kBirdFlight = 3.2f;
    static constexpr const char* kChickFile = "animations/mlade-recolor.qma";

    // Null when the layer cannot be initialised.
    [[nodiscard]] static engine::Scene* scene(const std::vector<BirdColor>& birds);
    [[nodiscard]] static MainGame* create();
    ~MainGame() override;

    bool init() override;
    void readLevels();

    virtual SoundQueue* getSoundQueue();
    bool backPressed() override;
    virtual void loadScene();
    virtual void checkEgg();
    bool keyPressed(engine::KeyCode keyCode) override;
    virtual void levelDone();
    virtual void initNewLevel();
    virtual void toNextScene();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // --- controls --------------------------------------------------------
    void enableControl(bool enabled);
    void enableButtons(bool enabled);
    void enableButtonsToTrue() { enableButtons(true); }
    [[nodiscard]] std::string getGroupOfLevels() const;

    // --- arrival of bird and egg, the bubbles -------------------------------
    void sendBirdIn();
    void sendBirdInEnd();
    void sendEggIn();
    void changeBg();
    void changeBgBack();
    void prepareSmallEgg(int level);
    void showBubbleOne();
    void hideBubbleOne();
    void showBubbleThree();
    void hideBubbleThree();
    void showSmallEgg();
    void hideSmallEgg();
    void showAllBubbles();
    void hideAllBubbles();

    // --- the bird's reactions -------------------------------------------------
    void onEggPaint();
    void onEggPaintStart(engine::Ref* part);
    void startIdle();
    void stopIdle();
    void checkIdle(float dt);

    // --- help ---------------------------------------------------------------
    void showTutorialIfNeeded();
    void menuCallback(engine::Ref* sender);
    void onTutorialCallbackClick(bool outside);
    void onCloseCallback(engine::Ref* sender);
    void muteFlurryCallback();

    // --- level flow and hatching -----------------------------------------------
    void saveItemToFreePlay();
    void actionNextLevel();
    void actionBonus();
    void runBirdBonusEffect();
    void sendEggCrock();
    void sendEggAway(engine::Node* sender);
    void playAnimation();
    void sendEggCrock2();
    void destroyEgg();
    void destroyBirdie();
    void preloadNextScene();
    // Back a pack: a new level scene at the level five before (nothing calls it).
    static void restartLevel();

    // --- what nothing in this game runs -----------------------------------------
    void sendBirdAway();
    void changeScene();
    void buildFocusList();
    void setFocus(int index);
    void simulatePressButton(int index);
    void resetDuster();

    // --- state ----------------------------------------------------------------
    SoundQueue* soundQueue = nullptr;  // retained
    bool newSticker = false;
    engine::Sprite* crack = nullptr;
    Retained<engine::Action> packEndAction;
    Retained<engine::Action> nextLevelAction;
    Retained<engine::Action> birdInAction;
    Retained<engine::Action> birdOutAction;
    Retained<engine::Action> eggInMove;
    Retained<engine::Action> eggInAction;
    Retained<engine::Action> showBubblesAction;
    Retained<engine::Action> hideBubblesAction;
    Retained<engine::Action> levelDoneAction;
    Retained<engine::Action> helpButtonAction;
    Egg* bigEgg = nullptr;
    Paint* yellowPot = nullptr;
    Paint* bluePot = nullptr;
    Paint* redPot = nullptr;
    Duster* duster = nullptr;
    zl::MMenu* helpMenu = nullptr;
    Bird* bird = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* bubbleOne = nullptr;
    engine::Sprite* bubbleThree = nullptr;
    ChameleonBird* chick = nullptr;
    Egg* smallEgg = nullptr;
    int currentLevel = 0;
    bool controlDisabled = true;
    engine::Vector<LevelDesc*> levels;
    WallClockDate lastActivity;
    bool eggOnScreen = false;
    bool hideNextEgg = false;
    bool crackOnScreen = false;
    bool hideNextCrack = false;
    zl::ContextMenu* contextMenu = nullptr;
    std::string timedEventName;
    std::vector<BirdColor> birds;
    std::vector<engine::Node*> focusList;
    engine::Node* focusMarker = nullptr;
    int selectedPot = -1;
    int dusterInUse = -1;
    int firstEggSlot = 3;
    int eggSlots = 0;
    bool lastCheckSolved = false;
    engine::Vec2 dusterHome;

    // A scene change of this visit has been asked for.
    [[nodiscard]] bool isLeaving() const { return leaving_; }
    // The level on screen has a record in the level list.
    [[nodiscard]] bool hasLevel() const;

    MainGame() = default;
    MainGame(const MainGame&) = delete;
    MainGame& operator=(const MainGame&) = delete;

protected:
    // Claims this visit's one scene change; false when one was claimed before.
    bool claimLeave();
    // The level-pack selection after `delay` seconds with the given slide;
    // fade instead of a slide from the top when `fade` is set.
    void leaveToSelection(float delay, float duration, bool fade);
    // Runs an action kept for re-use on a node (from its start).
    static void rerun(engine::Node* node, engine::Action* action);
    [[nodiscard]] const LevelDesc* levelAt(int level) const;
    // Builds the big egg for the current level (hidden when asked) at its
    // place above the screen; null when the level has no record.
    Egg* createBigEgg();
    void birdClip(int clip);

private:
    engine::EventListenerTouchAllAtOnce* touchListener_ = nullptr;  // retained while on screen
    Retained<engine::Action> effectsPause_;
    bool leaving_ = false;
    bool birdWasPlaying_ = false;
    engine::Vec2 bubbleThreeAt_;  // the big bubble's place, where the sample shows
    bool registered_ = false;
};
