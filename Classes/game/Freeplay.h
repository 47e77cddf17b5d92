#pragma once

#include <string>

#include "core/BackKeyDelegate.h"
#include "core/StopWatch.h"
#include "engine/Action.h"
#include "engine/Boxed.h"
#include "engine/TableView.h"
#include "engine/Vector.h"
#include "game/Retained.h"
#include "ui/GameScene.h"

namespace engine {
class MenuItem;
class Scene;
class Sprite;
} // namespace engine

namespace zl {
class ContextMenu;
class MMenu;
} // namespace zl

class Bird;
class Duster;
class Egg;
class FreePlayEggMask;
class FreePlayObject;
class MyDialog;
class Paint;

// Free painting: the child paints a big egg with the pots and the cloth,
// never judged, switches among the egg shapes unlocked by solving levels and
// decorates the egg with the stickers won, dragged from a shelf at the right.
class PhotoPreviewDialog;

class Freeplay : public zl::GameScene,
                 public engine::TableViewDataSource,
                 public engine::TableViewDelegate,
                 public zl::BackKeyDelegate {
public:
    static constexpr int kBackPriority = 9999;
    static constexpr int kEggTag = 10;
    static constexpr int kBackwardTag = 101;
    static constexpr int kForwardTag = 102;
    static constexpr int kEggMaskTag = 500;
    static constexpr int kEggMaskZ = 1500;
    static constexpr int kHelpDialogTag = 2020;
    static constexpr int kHelpDialogZ = 1000001;
    static constexpr int kContextMenuZ = 1000000;
    static constexpr int kSceneCode = 1;
    static constexpr float kIdleInterval = 5.f;
    static constexpr double kIdleMillis = 4500.0;
    static constexpr float kBirdFlight = 3.2f;
    static constexpr float kBusyLock = 0.05f;
    static constexpr const char* kTimedEvent = "CRAZY EGG duration";

    // Null when the layer cannot be initialised.
    [[nodiscard]] static engine::Scene* scene();
    [[nodiscard]] static Freeplay* create();
    ~Freeplay() override;

    bool init() override;
    void loadScene();
    void readObjects();
    void changeEggTo(int type);
    void menuUpDownCallback(engine::Ref* sender);
    void changeIsClicked();
    void onEggPaint();
    void sendBirdIn();
    void sendBirdInEnd();
    void checkIdle(float dt);
    void menuCallback(engine::Ref* sender);
    void onTutorialCallbackClick(bool outside);
    void onCloseCallback(engine::Ref* sender);
    void muteFlurryCallback();

    // The table view's delegate and data source.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    bool backPressed() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    // The photo of the painted egg (no control of the game starts it).
    void saveEgg(engine::Ref* sender);
    void afterCapture(bool succeeded, const std::string& file);
    void afterSavingScreenShoot(bool succeeded);
    void onSaveEggSuccess(bool succeeded);
    // The home button back, not busy, and the scene running again.
    void enableMenuItem();
    void soundClick(engine::Ref* sender);
    void soundOnOff(bool off);
    Retained<PhotoPreviewDialog> photoPreview;
    engine::Sprite* photoLogo = nullptr;

    Retained<engine::Action> birdInAction;
    Retained<MyDialog> helpDialog;
    engine::Vector<engine::BoxedInteger*> eggTypes;
    zl::MMenu* arrowMenu = nullptr;
    engine::MenuItem* backwardArrow = nullptr;
    engine::MenuItem* forwardArrow = nullptr;
    bool busy = false;
    int eggIndex = 0;
    Egg* bigEgg = nullptr;
    Paint* yellowPot = nullptr;
    Paint* bluePot = nullptr;
    Paint* redPot = nullptr;
    Duster* duster = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Vector<FreePlayObject*> stickers;
    FreePlayEggMask* eggMask = nullptr;
    engine::TableView* shelf = nullptr;
    Bird* bird = nullptr;
    WallClockDate lastActivity;
    zl::ContextMenu* contextMenu = nullptr;

    // A scene change of this visit has been asked for.
    [[nodiscard]] bool isLeaving() const { return leaving_; }

    Freeplay() = default;
    Freeplay(const Freeplay&) = delete;
    Freeplay& operator=(const Freeplay&) = delete;

private:
    bool leaving_ = false;
    bool registered_ = false;
    bool birdWasPlaying_ = false;
};

// The level-pack selection, without a transition.
void goBack();
