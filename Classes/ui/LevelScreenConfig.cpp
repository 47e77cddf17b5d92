/*
 * Builds a level-select screen from a property list into two nodes owned by the caller. `apply`
 * lays the backgrounds out from left to right, puts the buttons into the menu node and the loose
 * sprites into the content node, then returns the total width and the arrow image path. An entry
 * of the wrong type, or one whose main picture gives no sprite, is passed over, so the rest of the
 * screen still appears.
 */
#include "ui/LevelScreenConfig.h"

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Value.h"
#include "ui/MenuItemSprite.h"
#include "ui/SelectLevelScene.h"

namespace zl {

namespace {

// A missing key reads as empty text, the same as a key that is present but empty.
std::string text(const engine::ValueMap& entry, const char* key) {
    const auto it = entry.find(key);
    return it == entry.end() ? std::string() : it->second.asString();
}

// The entries of a dictionary-valued key that are dictionaries themselves.
template <class F>
void forEachEntry(const engine::ValueMap& config, const char* key, F&& f) {
    const auto it = config.find(key);
    if (it == config.end() || it->second.getType() != engine::Value::Type::MAP) return;
    for (const auto& [name, value] : it->second.asValueMap()) {
        if (value.getType() == engine::Value::Type::MAP) f(value.asValueMap());
    }
}

} // namespace

LevelScreenConfig::Result LevelScreenConfig::apply(const std::string& path, const Target& target) {
    Result result;
    if (!target.content || !target.levelMenu) return result;
    const engine::ValueMap config = engine::FileUtils::getInstance()->getValueMapFromFile(path);

    uint16_t x = 0;
    if (auto it = config.find("background"); it != config.end() && it->second.getType() == engine::Value::Type::VECTOR) {
        for (const engine::Value& name : it->second.asValueVector()) {
            engine::Sprite* sprite = engine::Sprite::create(name.asString());
            if (!sprite) continue;
            sprite->setAnchorPoint({0.f, 0.f});
            sprite->setPosition(x, 0.f);
            target.content->addChild(sprite);
            // Each width is cut to whole points before it is added: widths of 480.5 and 320 put
            // the second picture at 480 and give a total of 800.
            x = static_cast<uint16_t>(x + static_cast<uint16_t>(sprite->getContentSize().width));
        }
    }
    result.contentWidth = x;

    const std::string& ext = target.imageExtension;
    forEachEntry(config, "buttons", [&](const engine::ValueMap& entry) {
        const std::string image = text(entry, "path");
        const std::string name = text(entry, "callback");
        const auto levelIt = entry.find("level");
        const int level = levelIt == entry.end() ? 0 : levelIt->second.asInt();
        engine::Sprite* normal = engine::Sprite::create(image + ext);
        if (!normal) return;
        // The button's lambda holds its own copy of the callback, because it runs long after this
        // call and must not refer to `target`.
        auto onButton = target.onButton;
        MenuItemSprite* item = MenuItemSprite::create(
            normal, engine::Sprite::create(image + "_hover" + ext), engine::Sprite::create(image + "_locked" + ext),
            [onButton, name, level](engine::Ref*) {
                if (onButton) onButton(name, level);
            });
        // Signed on both sides, so that a negative level is not turned into a huge unsigned number
        // by the comparison. With an index of 3, levels 0 to 3 are enabled and 4 is not; an entry
        // without "level" counts as 0.
        const int current = static_cast<int>(target.currentIndex);
        item->setEnabled(current >= level);
        // Only the level the player has reached pulses, and none does once everything is done.
        if (current == level && !target.allDone) {
            item->runAction(pulseForever(1.2f, 1.f));
        }
        item->setTag(level);
        item->setPosition(SelectLevelScene::strToPoint(text(entry, "pos").c_str()));
        target.levelMenu->addChild(item);
    });
    forEachEntry(config, "other", [&](const engine::ValueMap& entry) {
        if (engine::Sprite* sprite = engine::Sprite::create(text(entry, "path"))) {
            sprite->setPosition(SelectLevelScene::strToPoint(text(entry, "pos").c_str()));
            target.content->addChild(sprite);
        }
    });
    // Left unset when the key is absent, so the caller can tell that from an empty path.
    if (auto it = config.find("ArrowPath"); it != config.end()) result.arrowPath = it->second.asString();
    return result;
}

} // namespace zl
