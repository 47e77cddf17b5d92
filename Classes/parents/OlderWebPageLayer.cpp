/*
 * Shows a packaged web page on a white background while the layer is on stage. Entering resolves
 * the page to a file in the package, builds a web view of the frame's size and registers for the
 * back key. Leaving gives up the back key, hides the progress wheel, brings the game's sound back
 * and clears the stored "inHTML" flag.
 */
#include "parents/OlderWebPageLayer.h"

#include <filesystem>

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "parents/WebViewNode.h"
#include "platform/ProgressWheel.h"
#include "ui/GLPDo.h"

namespace zl {
OlderWebPageLayer::~OlderWebPageLayer() {
    // Covers a layer destroyed while still registered; after a normal onExit the flag is false and
    // nothing is removed twice.
    if (backKeyRegistered_) BackKeyController::shared()->removeDelegate(this);
}

std::string OlderWebPageLayer::packagedFile(const std::string& page) {
    const std::string relative = GLPDo::packagedName(page);
    if (relative.empty()) return {};
    const std::filesystem::path root = engine::FileUtils::getInstance()->getPackageRoot();
    // The path is tidied as text only, without a look at the disk: "a/../b" becomes "b".
    return (root / relative).lexically_normal().string();
}

void OlderWebPageLayer::onEnter() {
    engine::Layer::onEnter();
    addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    ProgressWheel::show(false);

    const std::string file = packagedFile(page_);
    if (file.empty()) engine::log("web page %s is not in the package", page_.c_str());
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Director::getInstance()->getVisibleSize();
    node_ = WebViewNode::createWithFile(frame, file);
    node_->setPosition(engine::Vec2(0, 0));
    node_->setScroll(true);
    addChild(node_);

    if (!backKeyRegistered_) {
        BackKeyController::shared()->addDelegate(this, 0);
        backKeyRegistered_ = true;
    }
}

void OlderWebPageLayer::onExit() {
    engine::Layer::onExit();
    if (backKeyRegistered_) {
        BackKeyController::shared()->removeDelegate(this);
        backKeyRegistered_ = false;
    }
    ProgressWheel::hide();
    SoundsController::shared()->resumeBackgroundMusic();
    // Effects return at the stored volume, or at full volume when none is stored.
    if (Shared::audioType == 0)
        SoundsController::shared()->setEffectsVolume(
            engine::UserDefault::getInstance()->getFloatForKey("EffectsVolume", 1.0f), false);
    engine::UserDefault::getInstance()->setBoolForKey("inHTML", false);
    engine::UserDefault::getInstance()->flush();
}

} // namespace zl
