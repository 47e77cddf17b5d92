/*
 * Fills a level-selection scene from data copied in at create. loadResources does the whole build
 * in a fixed order: background and mesh shapes, then the saved editor trees, then the menu
 * buttons, and last the scroll limits and the loaded flag. A file or picture that cannot be had is
 * logged and skipped, so the rest of the screen still appears.
 */
#include "ui/EditorSceneLoader.h"

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "json/Errors.h"
#include "ui/BlendMode.h"
#include "ui/DataLoader.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSpriteBlended.h"
#include "ui/SelectLevelScene2.h"
#include "ui/TriSprite.h"

namespace zl {

namespace {

struct TriPlacement {
    const char* file;
    float x, y;
    int z;
};

// The z value is 6 minus the first number in the file name: 1_x gets 5, 4 gets 2, 5_x gets 1.
// Editor trees go into the same content node with z 0, 1, 2 and so on, so the first tree has a
// lower z than every shape here.
constexpr TriPlacement kTriSprites[] = {
    {"TriSprites/1_1.tri", 1439.019f, 0.f, 5},    {"TriSprites/1_2.tri", 1891.568f, 0.f, 5},
    {"TriSprites/1_3.tri", 2588.592f, 0.f, 5},    {"TriSprites/1_4.tri", 2943.657f, 0.f, 5},
    {"TriSprites/1_5.tri", 3504.239f, 0.f, 5},    {"TriSprites/2_1.tri", 0.f, 0.f, 4},
    {"TriSprites/2_2.tri", 2321.202f, 0.f, 4},    {"TriSprites/2_3.tri", 2775.f, 0.f, 4},
    {"TriSprites/2_4.tri", 4166.187f, 0.f, 4},    {"TriSprites/3_1.tri", 0.f, 0.f, 3},
    {"TriSprites/3_2.tri", 1995.993f, 0.f, 3},    {"TriSprites/3_3.tri", 3368.203f, 10.f, 3},
    {"TriSprites/4.tri", 1589.578f, 10.f, 2},     {"TriSprites/5_1.tri", 0.f, 33.929f, 1},
    {"TriSprites/5_2.tri", 1436.859f, 0.f, 1},
};

} // namespace

EditorSceneLoader* EditorSceneLoader::create(const std::vector<std::string>& editorScenes,
                                             const std::vector<ButtonInfo>& buttons, const engine::Vec2& bounds) {
    auto* loader = new EditorSceneLoader();
    loader->editorScenes = editorScenes;
    loader->buttons = buttons;
    loader->bounds = bounds;
    // The autorelease pool holds the one reference, so a caller that needs the loader for longer
    // must retain it.
    loader->autorelease();
    return loader;
}

// Needs a scene whose content node and level menu already exist; otherwise it returns without
// adding anything and leaves the loaded flag as it was. Each call adds a full set of nodes, so
// call it once per scene.
void EditorSceneLoader::loadResources(SelectLevelScene2* target) {
    scene = target;
    if (!scene || !scene->getContent() || !scene->getLevelMenu()) return;
    loadTriSprites();
    engine::Node* content = scene->getContent();
    for (size_t i = 0; i < editorScenes.size(); ++i) {
        // The z is the index in the list, so a scene that fails to load leaves a gap and does not
        // shift the ones after it.
        if (engine::Node* tree = createEditorNode(editorScenes[i])) content->addChild(tree, static_cast<int>(i));
    }

    const BlendOverlay pressed(engine::Color4F(0.4f, 0.1f, 0.1f, 1.f));
    const BlendDesaturate locked(1.f);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ButtonInfo& info = buttons[i];
        MenuItemSpriteBlended* item =
            MenuItemSpriteBlended::create(engine::Sprite::create(info.image), info.callback, pressed, locked);
        if (!item) {
            engine::log("EditorSceneLoader: no image %s", info.image.c_str());
            continue;
        }
        item->setPosition(info.position);
        // The tag is the index in the button list, not a count of items made: if button 1 has no
        // picture, the tags run 0, 2, 3.
        item->setTag(static_cast<int>(i));
        // With a current index of 2, buttons 0, 1 and 2 are enabled and those from 3 on are
        // locked.
        item->setEnabled(scene->getCurrentIndex() >= i);
        scene->getLevelMenu()->addChild(item, 10);
    }

    scene->setLeftLimit(wholePoints(bounds.x));
    scene->setContentWidth(wholePoints(bounds.y));
    // Set last, so isLoaded turns true after the full pass, even if some pictures were skipped.
    loaded = true;
}

void EditorSceneLoader::loadTriSprites() {
    if (!scene || !scene->getContent()) return;
    // The background hangs on the scene and not on the content node, so moving the content leaves
    // it in place.
    scene->addChild(engine::LayerColor::create(engine::Color4B(121, 231, 237, 255)), -10);
    for (const TriPlacement& p : kTriSprites) {
        TriSprite* sprite = TriSprite::create(p.file, 1.f);
        if (!sprite) {
            engine::log("EditorSceneLoader: no shape %s", p.file);
            continue;
        }
        sprite->setPosition(p.x, p.y);
        scene->getContent()->addChild(sprite, p.z);
    }
}

engine::Node* EditorSceneLoader::createEditorNode(const std::string& path) {
    DataResult data;
    // Both exception types end the same way, before the root node exists, so a bad file yields
    // null and never a half-filled tree. Other exceptions pass on to the caller.
    try {
        data = DataLoader::parseJsonFile(path);
    } catch (const json::error& e) {
        engine::log("EditorSceneLoader: cannot read %s: %s", path.c_str(), e.what());
        return nullptr;
    } catch (const json::bad_cast& e) {
        engine::log("EditorSceneLoader: cannot read %s: %s", path.c_str(), e.what());
        return nullptr;
    }
    engine::Node* root = engine::Node::create();
    for (const ObjectsData::StaticObject& object : data.staticObjects) {
        engine::Sprite* sprite = engine::Sprite::create(object.path);
        if (!sprite) {
            engine::log("EditorSceneLoader: no image %s", object.path.c_str());
            continue;
        }
        sprite->setAnchorPoint({object.anchorX, object.anchorY});
        sprite->setPosition(object.x, object.y);
        sprite->setScaleX(object.scaleX);
        sprite->setScaleY(object.scaleY);
        sprite->setRotation(object.rotation);
        sprite->setColor(object.color);
        sprite->setFlippedX(object.flipX);
        root->addChild(sprite);
    }
    // Objects in these four lists get no picture here: each becomes an empty node with the
    // object's name, position, scale and rotation. They are added after the sprites, list by list,
    // and which list a node came from is not recorded.
    for (const auto* list : {&data.idleObjects, &data.idleTouchObjects, &data.idleDelayTouchObjects,
                             &data.delayTouchObjects}) {
        for (const ObjectsData::AnimatedObject& object : *list) {
            engine::Node* node = engine::Node::create();
            node->setName(object.name);
            node->setPosition(object.x, object.y);
            node->setScaleX(object.scaleX);
            node->setScaleY(object.scaleY);
            node->setRotation(object.rotation);
            root->addChild(node);
        }
    }
    return root;
}

} // namespace zl
