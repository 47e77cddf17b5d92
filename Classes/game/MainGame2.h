#pragma once

#include <functional>
#include <vector>

#include "core/BackKeyDelegate.h"
#include "engine/Layer.h"
#include "game/BirdColor.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class MenuItem;
class Scene;
} // namespace engine

class FreePlayObject;
class Gift;

// The reward scene after every finished pack and every reward of the
// unlimited mode: the pack's chicks fly around the mother bird; when a new
// sticker is due a present is shown, four taps open it and the sticker flies
// to the free-painting button.  Then the next level, the unlimited mode or,
// after the last pack, the bonus video and the level-pack selection.
class MainGame2 : public engine::Layer, public zl::BackKeyDelegate {
public:
    static constexpr int kUnlimited = -1;
    static constexpr int kLastLevel = 60;
    static constexpr int kFreePaintLevel = 14;
    static constexpr int kButtonTag = 101;
    static constexpr int kRemainsTag = 0;
    static constexpr float kGiftDelaySeconds = 8.5f;
    static constexpr float kLeaveDelay = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr int kMaxDraws = 200;

    // Null when the layer cannot be built.  `level` is the level after the
    // finished pack (5, 10, ... 60) or kUnlimited.
    [[nodiscard]] static engine::Scene* scene(int level, bool giveReward, const std::vector<BirdColor>& birds);
    ~MainGame2() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Chooses the sticker inside the present; true when there is one.
    bool saveItemToFreePlay(bool give);
    // A random sticker not won yet for the unlimited mode, or null.
    [[nodiscard]] FreePlayObject* generateItemToFreePlay();

    void prepareItems();
    void runAnimation();
    void showGiftWithDelay();
    void showGift();
    void giftUnwrapped();
    void playJingle();
    void enableIcon();
    void destroyGift();
    void goNext();
    void goNextWithGiftDestroy();
    void goToNextScene();
    void goToNextLevel();
    void goToInfitityScene();
    void goToSelectScene();
    void goToCrazyEggCallback(engine::Ref* sender);

    [[nodiscard]] int getLevel() const { return level; }
    [[nodiscard]] FreePlayObject* getSticker() const { return sticker; }
    [[nodiscard]] Gift* getGift() const { return gift; }
    [[nodiscard]] engine::MenuItem* getFreePaintButton() const { return freePaintButton; }
    [[nodiscard]] bool isLeaving() const { return leaving; }

protected:
    MainGame2() = default;
    // The first way out of this visit wins; later ones are ignored.
    bool startLeaving();
    void replaceAfterDelay(std::function<engine::Scene*()> next);

    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;  // retained while on screen
    int level = 0;
    FreePlayObject* sticker = nullptr;          // retained
    Gift* gift = nullptr;                       // retained
    engine::MenuItem* freePaintButton = nullptr;  // retained
    void (engine::Ref::*showCallback)() = nullptr;
    std::vector<BirdColor> birds;
    bool leaving = false;
};
