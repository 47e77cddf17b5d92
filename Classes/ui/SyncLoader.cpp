/*
 * Fills a level selection scene in a single call: it gives the scene the button callback,
 * describes the scene's nodes and state to LevelScreenConfig, and writes the resulting width and
 * arrow path back.
 */
#include "ui/SyncLoader.h"

#include "ui/LevelScreenConfig.h"
#include "ui/MMenu.h"
#include "ui/SelectLevelScene.h"
#include "ui/SelectLevelScene2.h"

namespace zl {

SyncLoader* SyncLoader::create(const std::string& path, const ButtonCallback& callback, const std::string& extension) {
    auto* loader = new SyncLoader();
    loader->configPath = path;
    loader->buttonCallback = callback;
    loader->imageExtension = extension;
    loader->autorelease();
    return loader;
}

void SyncLoader::loadResources(SelectLevelScene2* target) {
    scene = target;
    // A null scene changes nothing more, and isLoaded() stays false.
    if (!scene) return;
    scene->setButtonCallback(buttonCallback);
    LevelScreenConfig::Target config;
    config.content = scene->getContent();
    config.levelMenu = scene->getLevelMenu();
    config.currentIndex = scene->getCurrentIndex();
    config.allDone = scene->isAllDone();
    config.imageExtension = imageExtension;
    // The buttons live in the scene's menu, so they never outlive it.
    SelectLevelScene2* owner = scene;
    // Taps go through the scene and not straight to buttonCallback, and the lambda captures the
    // scene, so it doesn't depend on the loader staying alive.
    config.onButton = [owner](const std::string& name, int level) { owner->univesralButtonCallback(name, level); };
    const LevelScreenConfig::Result result = LevelScreenConfig::apply(configPath, config);
    scene->setContentWidth(result.contentWidth);
    // Without an arrow path in the result, the scene keeps the one it has.
    if (result.arrowPath) scene->setArrowPath(*result.arrowPath);
    loaded = true;
}

engine::Vec2 SyncLoader::strToPoint(const char* text) { return SelectLevelScene::strToPoint(text); }

} // namespace zl
