/*
 * Fills the level-selection screen in two stages. loadResources works out which backgrounds
 * surround the current level; delayedLoad builds those and up to four buttons at once, then queues
 * the other images in the texture cache. Completions lower a counter, one for backgrounds and one
 * for button textures, and the completion that brings it to zero builds what is still absent. The
 * loaded flags and the node tags together keep a node from being added twice. The scene pointer is
 * set by loadResources, and the later steps do nothing without it.
 */
#include "ui/AsyncLoader.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/NativeManager.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSprite.h"
#include "ui/SelectLevelScene2.h"

namespace zl {

// Queued completions hold shares of this record, so it can outlive the loader it points to.
AsyncLoader::AsyncLoader() : alive(std::make_shared<Alive>(Alive{this})) {}

AsyncLoader::~AsyncLoader() {
    // Completions that arrive later find null here and return instead of calling into a deleted
    // loader.
    alive->loader = nullptr;
    for (engine::MenuItem* item : extraItems) item->release();
    for (engine::Sprite* sprite : sprites) sprite->release();
}

AsyncLoader* AsyncLoader::create(std::vector<ButtonInfo>& buttonList, std::vector<BackgroundInfo>& backgroundList,
                                 std::vector<engine::MenuItem*>& extraList, std::vector<engine::Sprite*>& spriteList,
                                 FlurryPic& areaList, const std::string& extension) {
    auto* loader = new AsyncLoader();
    if (!loader->init(buttonList, backgroundList, extraList, spriteList, areaList, extension)) {
        delete loader;
        return nullptr;
    }
    loader->autorelease();
    return loader;
}

bool AsyncLoader::init(std::vector<ButtonInfo>& buttonList, std::vector<BackgroundInfo>& backgroundList,
                       std::vector<engine::MenuItem*>& extraList, std::vector<engine::Sprite*>& spriteList,
                       FlurryPic& areaList, const std::string& extension) {
    // loadResources relies on this minimum too: it indexes buttons[k - 4], and with fewer than
    // five entries k - 4 would wrap below zero. Testing before the first retain leaves a failed
    // loader nothing to give back.
    if (buttonList.size() < 5) {
        engine::log("AsyncLoader: %i buttons, at least 5 needed", static_cast<int>(buttonList.size()));
        return false;
    }
    buttons = buttonList;
    backgrounds = backgroundList;
    for (engine::MenuItem* item : extraList) {
        // Nulls are dropped here, so the later loops over the stored lists need no check.
        if (!item) continue;
        item->retain();
        extraItems.push_back(item);
    }
    for (engine::Sprite* sprite : spriteList) {
        if (!sprite) continue;
        sprite->retain();
        sprites.push_back(sprite);
    }
    areas = areaList;
    imageExtension = extension;
    readyCount = 1;
    return true;
}

int AsyncLoader::deviceModel() const { return NativeManager::shared()->getDeviceModel(); }

void AsyncLoader::loadResources(SelectLevelScene2* target) {
    scene = target;
    if (!scene || !scene->getContent()) return;
    // This has to come before the loads are queued, or it would throw out images just fetched.
    engine::TextureCache::getInstance()->removeAllTextures();

    const unsigned current = scene->getCurrentIndex();
    // k is the right end of a window of five buttons. With 20 buttons and current 7 the window is
    // 3 to 7; below 4, or when all is done, it is 0 to 4.
    const size_t k = std::min<size_t>(scene->isAllDone() || current < 4 ? 4 : current, buttons.size() - 1);
    const float width = scene->getBackgroundWidth();
    // Dividing by the width turns a position into a background index: x 2500 at width 1000 lies in
    // background 2.
    auto first = static_cast<uint16_t>(buttons[k - 4].position.x / width);
    auto last = static_cast<uint16_t>(buttons[k].position.x / width);
    // The range comes from button positions; keep it inside the list.
    if (!backgrounds.empty()) {
        last = std::min(last, static_cast<uint16_t>(backgrounds.size() - 1));
        first = std::min(first, last);
    }
    scene->setBackgroundRange(first, last);

    for (engine::Sprite* sprite : sprites) {
        // A sprite that already has a parent stays where it is, so a repeated call does not add it
        // again.
        if (!sprite->getParent()) scene->getContent()->addChild(sprite);
    }
    delayedLoad();
}

// The callback captures the shared record, not this. It ignores the texture it is given: a
// completion just counts, and the sprites are created from their paths afterwards.
void AsyncLoader::loadAsync(const std::string& path, bool button) {
    engine::TextureCache::getInstance()->addImageAsync(path, [alive = alive, button](engine::Texture2D*) {
        AsyncLoader* loader = alive->loader;
        if (!loader) return;
        if (button) loader->asyncLoadButtons(nullptr);
        else loader->asyncLoadBackgrounds(nullptr);
    });
}

// Reads back the range that loadResources stored in the scene, so that call must come first.
void AsyncLoader::delayedLoad() {
    if (!scene || !scene->getContent()) return;
    const uint16_t first = scene->getFirstBackground();
    const uint16_t last = scene->getLastBackground();
    if (!backgrounds.empty()) {
        for (unsigned i = first; i <= last; ++i) {
            generateBackgroundWithIndex(i);
            // Marked after the build, because the generator skips a marked entry. A missing image
            // is marked too, which keeps it out of the queue below.
            backgrounds[i].loaded = true;
        }
    }
    // A provisional width up to the last built background, at least 1195: last 2 at width 1000
    // gives 3000, last 0 gives 1195. asyncLoadBackgrounds widens it later.
    scene->setContentWidth(wholePoints(std::max((last + 1) * scene->getBackgroundWidth(), 1195.f)));

    const unsigned current = scene->getCurrentIndex();
    unsigned from = 0, to = 3;
    // The four buttons end at the current one: current 7 builds 4 to 7, while current 3 keeps 0 to
    // 3.
    if (current > 3 && !scene->isAllDone()) {
        from = current - 3;
        to = current;
    }
    for (unsigned i = from; i <= to && i < buttons.size(); ++i) {
        generateButtonWithIndex(i);
        buttons[i].loaded = true;
    }

    std::vector<std::string> backgroundLoads, buttonLoads;
    for (const BackgroundInfo& b : backgrounds) {
        if (!b.loaded) backgroundLoads.push_back(b.image);
    }
    for (const ButtonInfo& b : buttons) {
        if (b.loaded) continue;
        // Four textures per button still to come: 20 buttons with 4 built make 64 loads.
        for (const char* suffix : {"", "_hover", "_disabled", "_disabled_hover"})
            buttonLoads.push_back(b.image + suffix + imageExtension);
    }
    // Counted from the loads actually started, so short lists cannot wrap.
    pendingBackgrounds = static_cast<uint16_t>(backgroundLoads.size());
    pendingButtonTextures = static_cast<uint16_t>(buttonLoads.size());

    if (deviceModel() == 11) {
        if (pendingBackgrounds) {
            // Nothing is queued on this model. With the counter at one, the direct call takes it
            // to zero and builds the rest on the spot.
            pendingBackgrounds = 1;
            asyncLoadBackgrounds(nullptr);
        }
        if (pendingButtonTextures) {
            pendingButtonTextures = 1;
            asyncLoadButtons(nullptr);
        }
    } else {
        for (const std::string& path : backgroundLoads) loadAsync(path, false);
        for (const std::string& path : buttonLoads) loadAsync(path, true);
    }

    if (!scene) return;
    const float centre = engine::Director::getInstance()->getVisibleRect().getMidX();
    if (scene->isAllDone()) {
        scene->getContent()->setPosition(centre, 0.f);
    } else if (engine::Node* b = buttonTagged(current <= 2 ? 3 : current - 2)) {
        // The button looked up is among the four tried above: current 7 takes 5 out of 4 to 7,
        // current 2 takes 3 out of 0 to 3. With the centre at 500 and the button at 1500, the
        // content moves to -1000.
        scene->getContent()->setPosition(centre - b->getPositionX(), 0.f);
    }
    if (MMenu* menu = scene->getExtraMenu()) {
        for (engine::MenuItem* item : extraItems) {
            if (!item->getParent()) menu->addChild(item);
        }
    }
}

engine::Node* AsyncLoader::buttonTagged(unsigned tag) const {
    MMenu* menu = scene ? scene->getLevelMenu() : nullptr;
    return menu ? menu->getChildByTag(static_cast<int>(tag)) : nullptr;
}

void AsyncLoader::asyncLoadBackgrounds(engine::Ref*) {
    // The zero test stops a surplus call from wrapping the unsigned counter round to 65535.
    if (!scene || pendingBackgrounds == 0) return;
    if (--pendingBackgrounds != 0) return;
    for (unsigned i = 0; i < backgrounds.size(); ++i) generateBackgroundWithIndex(i);
    scene->setContentWidth(wholePoints(static_cast<float>(backgrounds.size()) * scene->getBackgroundWidth()));
}

void AsyncLoader::asyncLoadButtons(engine::Ref*) {
    if (!scene || pendingButtonTextures == 0) return;
    if (--pendingButtonTextures != 0) return;
    // Goes from 1 to 2 when the last texture is in, which is what isLoaded waits for.
    ++readyCount;
    if (readyCount > 1) addAsyncButtons();
}

// Runs over the whole list and lets the generator skip what exists. The current button starts to
// pulse here, not in delayedLoad, so the pulse waits for the full set.
void AsyncLoader::addAsyncButtons() {
    for (unsigned i = 0; i < buttons.size(); ++i) generateButtonWithIndex(i);
    if (scene && !scene->isAllDone()) {
        if (engine::Node* b = buttonTagged(scene->getCurrentIndex())) {
            b->runAction(pulseForever(1.2f, 1.f));
        }
    }
}

void AsyncLoader::generateButtonWithIndex(unsigned i) {
    // The tag test matters beside the flag, because addAsyncButtons builds buttons without marking
    // them loaded.
    if (!scene || !scene->getLevelMenu() || i >= buttons.size() || buttons[i].loaded || buttonTagged(i)) return;
    const ButtonInfo& info = buttons[i];
    const std::string normal = info.image + imageExtension;
    engine::Sprite* normalSprite = engine::Sprite::create(normal);
    if (!normalSprite) {
        engine::log("AsyncLoader: no image %s", normal.c_str());
        return;
    }
    MenuItemSprite* item = MenuItemSprite::create(normalSprite, engine::Sprite::create(info.image + "_hover" + imageExtension),
                                                  engine::Sprite::create(info.image + "_disabled" + imageExtension),
                                                  info.callback);
    item->setPosition(info.position);
    item->setTag(static_cast<int>(i));
    // Levels up to and including the current one can be pressed: current 7 enables 0 to 7 and
    // disables 8.
    item->setEnabled(scene->getCurrentIndex() >= i);
    scene->getLevelMenu()->addChild(item);
}

void AsyncLoader::generateBackgroundWithIndex(unsigned i) {
    if (!scene || !scene->getContent() || i >= backgrounds.size() || backgrounds[i].loaded) return;
    engine::Node* content = scene->getContent();
    if (content->getChildByTag(static_cast<int>(i * 1000))) return;
    engine::Sprite* sprite = engine::Sprite::create(backgrounds[i].image);
    if (!sprite) {
        engine::log("AsyncLoader: no image %s", backgrounds[i].image.c_str());
        return;
    }
    // The measured width is stored before it is used to place the sprite, so background 2 at width
    // 1024 starts at 2048. The row is flush only if the images share one width.
    scene->setBackgroundWidth(sprite->getContentSize().width);
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(static_cast<float>(i) * scene->getBackgroundWidth(), 0.f);
    sprite->setTag(static_cast<int>(i * 1000));
    content->addChild(sprite, 10);
}

} // namespace zl
