#pragma once

#include <functional>
#include <vector>

#include "engine/Size.h"
#include "ui/MenuItemToggle.h"
#include "ui/ScissorNode.h"

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

namespace zl {

class Label;
class MMenu;
class MenuItemSpriteInOut;

// The framework's mute button; sub-item 0 is sound on, 1 muted.
class MuteToggle : public MenuItemToggleInOut {
public:
    // The sub-item list ends with nullptr; the target is not used.
    [[nodiscard]] static MuteToggle* createWithTarget(engine::Ref* target, const Callback& callback,
                                                      engine::MenuItem* item, ...);
};

// The row of standard buttons a framework scene puts over its content: each
// button, added by type code, sits in a corner of the visible screen with its
// images, default action and extras.  Buttons that lock disable the whole bar
// on a tap; whatever the tap opens re-enables it through enableMenu.
class StandardButtons : public ScissorNode {
public:
    using Callback = std::function<void(engine::Ref*)>;

    enum Type : int {
        Home = 3001, Play = 3002, MoreGames = 3003, ForParents = 3004, Mute = 3005, MuteCorner = 3006, Help = 3007,
        Photo = 3009, PlayNext = 3010, Skip = 3011, Restart = 3013, FinalReward = 3014, Settings = 3015,
        TwoState = 3016, Pause = 3017, SoundWarning = 3018
    };
    static constexpr int kLabelTag = 54321;
    static constexpr int kPromoIconTag = 121221;

    [[nodiscard]] static StandardButtons* create();
    ~StandardButtons() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;

    engine::MenuItem* addButton(int type, const Callback& callback, const char* image1, const char* image2,
                                const char* image3, const char* image4, const char* image5, const char* image6);
    engine::MenuItem* addButton(int type, const Callback& callback);
    engine::MenuItem* addButton(int type, engine::Ref* target, const Callback& callback);
    engine::MenuItem* addButton(int type, const Callback& callback, const char* image1, const char* image2);
    engine::MenuItem* addButton(int type, const Callback& callback, const char* image1, const char* image2,
                                const char* image3);
    engine::MenuItem* addButton(int type, const Callback& callback, const char* image1, const char* image2,
                                const char* image4, const char* image5);

    void setButtonVisible(int type, bool visible);
    void setButtonEnabled(int type, bool enabled);
    void runPulsing(int type);
    void stopPulsing(int type);
    void simulatePressButton(int type);
    [[nodiscard]] engine::Vec2 getButtonPosition(int type) const;
    [[nodiscard]] engine::Size getButtonSize(int type) const;
    void setToggleStateIndex(unsigned index);
    [[nodiscard]] MMenu* getMenu() const { return menu_; }
    void enableMenu();
    void disableMenu();
    void setTouchEnabled(bool enabled);
    void setSoundEnabled(bool enabled);
    void moveIn();
    void moveOut();
    void moveOutNow();
    void pauseAllActions();
    void resumeAllActions();
    void setMuteButtonVertical();
    void setMuteButtonRightCornerDown();
    static void setPlayButtonOffset(const engine::Vec2& offset) { playButtonOffset = offset; }
    static void setForParentsOffset(const engine::Vec2& offset) { forParentsOffset = offset; }
    static void setMoreGamesIconOffset(const engine::Vec2& offset) { moreGamesIconOffset = offset; }
    void setProgressResetCallback(const Callback& callback) { progressResetCallback_ = callback; }
    void addStandardAccountControll(const Callback&, const Callback&, const Callback&) {}

    static void refreshAllMuteButtons();
    static void enableAllMutes(bool enabled);
    static void closeWebView();

    void showParentalLockForParents(engine::Ref* sender);
    void onParentalLockForParents(bool passed);
    void openForParents();
    void openMoreGames(engine::Ref* sender);
    // Cross-promotion, which this game never shows: the gate (section 2)
    // before a sibling app's store page or the app itself, chosen by the
    // promotion code; the maker's store search and web site.
    void lockParent(engine::Ref* sender);
    void onParentalLock(bool passed);
    // Takes the promotion code (1 or 2) from a response text and swaps the
    // pictures of the cross-promotion item (tag kCrossPromoTag).
    void promoAnimation(const std::string& response);
    void moreGamesWin(engine::Ref* sender);
    void forParentsWin(engine::Ref* sender);
    void addNewAppButton() {}
    static constexpr int kCrossPromoTag = 246810;
    [[nodiscard]] static int getPromotionCode() { return const_; }
    void buttonMuteCallback(engine::Ref* sender);
    void muteCallback(bool muted);
    // A sprite of the promoted app's icon named after its id; null when the
    // promotion list names no app.
    [[nodiscard]] engine::Sprite* pickMoreGamesIcon();

    // Places the item; (a, b) pick the corner, flags the slide-out axes.
    void initBtnPositions(engine::MenuItem* item, int a, int b, int flags, float c, float d);
    [[nodiscard]] static Label* createButtonLabel(const std::string& text, const std::string& font, float size,
                                                  float unused, float y);
    void addButtonLabel(const std::string& text, engine::Node* item, int zOrder);

    // The part of the 1366 x 768 design space a frame of that size shows.
    [[nodiscard]] static engine::Size visibleDesignSize(const engine::Size& frame);
    [[nodiscard]] const engine::Size& getSize() const { return size_; }
    [[nodiscard]] engine::MenuItem* getButton(int type) const;
    [[nodiscard]] static const std::vector<StandardButtons*>& getInstances() { return instances; }

    bool moveButtons = false;
    bool moveWithTransitions = true;

protected:
    StandardButtons();
    engine::MenuItem* buildItem(int type, const Callback& callback, const char* const images[6]);
    void addSoundWarning();
    void placeRestart(bool immediate);
    engine::Node* forParentsImage(bool pressed);

    MMenu* menu_ = nullptr;
    engine::Size size_;
    Callback spare1_, spare2_, spare3_;
    Callback progressResetCallback_;
    bool muteVertical_ = false;
    bool muteCornerDown_ = false;
    float labelOffsetY_ = 0.f;
    engine::MenuItem* soundWarning_ = nullptr;

    static std::vector<StandardButtons*> instances;
    static engine::Vec2 playButtonOffset;
    static engine::Vec2 forParentsOffset;
    static engine::Vec2 moreGamesIconOffset;
    static int const_;
};

} // namespace zl
