#include "parents/ForParentsWebView.h"

#include "parents/ZeltoAccountController.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace zl {

namespace {

// Returns to the menu through the go-to-menu callback once on screen.
class BackToMenu : public engine::Layer {
public:
    static BackToMenu* create() { return engine::createAutoreleased<BackToMenu>(); }
    void onEnterTransitionDidFinish() override {
        engine::Layer::onEnterTransitionDidFinish();
        scheduleOnce(
            [](float) {
                if (auto goToMenu = ZeltoAccountController::getGotoMenuCallback()) goToMenu();
            },
            0.f, "ForParentsWebView::back");
    }
};

} // namespace

engine::Scene* ForParentsWebView::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (BackToMenu* layer = BackToMenu::create()) scene->addChild(layer);
    return scene;
}

} // namespace zl
