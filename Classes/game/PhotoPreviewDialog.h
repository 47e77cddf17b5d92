#pragma once

#include "core/BackKeyController.h"
#include "engine/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace engine
namespace zl {
class MMenu;
class StandardButtons;
} // namespace zl
class Egg;

// The free-painting photo's preview: a transparent overlay (tag 21) over the
// scene with a bar of two buttons, home (to the level-pack selection) and
// play next (back to painting). It never registers as back-key delegate.
class PhotoPreviewDialog : public engine::LayerColor, public zl::BackKeyDelegate {
public:
    static constexpr int kTag = 21;
    static constexpr int kZOrder = 999;

    [[nodiscard]] static PhotoPreviewDialog* create(Egg* egg);
    ~PhotoPreviewDialog() override;
    bool initWithArray(Egg* egg);

    void show(engine::Node* parent);
    void dismiss(engine::Node* parent);
    void disableOther(bool disable);
    void hidePhotoButton();
    void showPhotoButton();
    void keyBackClicked(engine::Ref* sender);
    void keyForwardClicked(engine::Ref* sender);
    static void goToFakeMenuScene_PhotoPreviewDialog();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    [[nodiscard]] zl::StandardButtons* getButtons() const { return buttons; }

private:
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    zl::MMenu* menu = nullptr;
    zl::StandardButtons* buttons = nullptr;
};
