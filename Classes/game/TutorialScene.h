#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Touch.h"
#include "game/BirdColor.h"
#include "game/LevelDesc.h"
#include "game/MainGame.h"
#include "game/Retained.h"

namespace engine {
class FiniteTimeAction;
class Scene;
class Sprite;
} // namespace engine

class Paint;

// The tutorial before a profile's first game: a drawn hand plays two
// demonstration levels with the very pots and cloth the child uses later,
// feeding them synthetic touches.  The child's own touches on them do
// nothing here.  At the end the profile's tutorial flag is stored and the
// level scene follows.  Its per-frame update replaces the gameplay-scene
// base's, so the daily limit is not enforced while the clock still runs.
class TutorialScene : public MainGame {
public:
    static constexpr int kHandZ = 17;
    static constexpr float kLeaveFlight = 2.f;
    static constexpr const char* kHandImage = "tutorial/tutorial_hand.png";
    static constexpr const char* kDoneKey = "tuturialDone";

    // Null when the layer cannot be initialised.
    [[nodiscard]] static engine::Scene* scene(const std::vector<BirdColor>& birds, bool toUnlimited);
    [[nodiscard]] static TutorialScene* create();

    void loadScene() override;
    void checkEgg() override;
    void levelDone() override;
    void initNewLevel() override;
    void toNextScene() override;
    bool backPressed() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    void prepareSmallEgg();
    void pulseSmallEgg();
    void runTutorialScript();
    void runTutorialScript2();
    [[nodiscard]] engine::FiniteTimeAction* handTouch();
    [[nodiscard]] engine::FiniteTimeAction* handMoveTo(const engine::Vec2& point);
    [[nodiscard]] engine::FiniteTimeAction* handRelease();

    // The profile's tutorial flag, through the framework's storage ("1"/"0").
    [[nodiscard]] static bool isDone();

    Retained<LevelDesc> demoLevel;
    bool secondDemo = false;
    engine::Sprite* hand = nullptr;
    Retained<engine::Touch> demoTouch;
    engine::EventTouch demoEvent;
    bool handPressed = false;
    std::vector<Paint*> demoTools;
    std::vector<BirdColor> nextBirds;
    bool toUnlimited = false;

private:
    TutorialScene() = default;
    // The hand's point as a touch: (hand x, 768 - hand y) in view coordinates.
    void touchAtHand();
    [[nodiscard]] engine::Scene* makeNextScene() const;
};

// Shows the scene in place of the running one, without a transition.
void leaveTutorial(engine::Scene* next);
