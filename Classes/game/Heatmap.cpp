/*
 * Matches taps against named rectangles of a scene and sends an analytics event for each rectangle
 * hit. One static table, keyed by scene name, serves all heat maps: the first create fills it from
 * the file, addToHeatmap appends to it, and log searches it. Rectangles are stored relative to the
 * centre of the visible area, so both adding and testing go through visibleCentre.
 */
#include "game/Heatmap.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Touch.h"
#include "engine/Value.h"
#include "platform/ZLocalytics.h"

bool Heatmap::loaded = false;

namespace {

engine::Vec2 visibleCentre() {
    // With a visible area that starts at (0, 84) and measures 1024 by 600, the centre is (512,
    // 384).
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMinY() + visible.size.height / 2.f};
}

// The list is outside input (a downloaded asset set overrides the package):
// fields of the wrong kind read as empty or 0.
std::string textOf(const engine::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && it->second.getType() == engine::Value::Type::STRING ? it->second.asString() : "";
}

int numberOf(const engine::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end()) return 0;
    switch (it->second.getType()) {
    case engine::Value::Type::INTEGER:
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE: return it->second.asInt();
    // A number written as text lands here too and reads as 0.
    default: return 0;
    }
}

} // namespace

std::map<std::string, std::vector<HeatObject>>& Heatmap::regions() {
    static std::map<std::string, std::vector<HeatObject>> table;
    return table;
}

void Heatmap::reset() {
    regions().clear();
    loaded = false;
}

Heatmap* Heatmap::create(const std::string& sceneName, int unused) {
    if (!loaded) {
        // Set before the load, so a missing or broken file is not read again by every later heat
        // map until reset is called.
        loaded = true;
        loadData();
    }
    auto* heatmap = new Heatmap();
    if (!heatmap->init()) {
        delete heatmap;
        return nullptr;
    }
    heatmap->sceneName = sceneName;
    heatmap->unused = unused;
    heatmap->autorelease();
    return heatmap;
}

void Heatmap::loadData() { readRegions(engine::FileUtils::getInstance()->getValueMapFromFile(kFileName)); }

void Heatmap::readRegions(const engine::ValueMap& file) {
    const auto scenes = file.find("scenes");
    if (scenes == file.end() || scenes->second.getType() != engine::Value::Type::MAP) return;
    for (const auto& [scene, list] : scenes->second.asValueMap()) {
        if (list.getType() != engine::Value::Type::MAP) continue;
        // Regions are appended to what the scene already has, so reading the same list twice
        // stores each region twice.
        std::vector<HeatObject>& objects = regions()[scene];
        for (const auto& [key, region] : list.asValueMap()) {
            // A malformed entry is passed over alone; its neighbours are still read.
            if (region.getType() != engine::Value::Type::MAP) continue;
            const engine::ValueMap& r = region.asValueMap();
            objects.push_back({textOf(r, "name"), textOf(r, "eventName"), numberOf(r, "x"), numberOf(r, "y"),
                               numberOf(r, "width"), numberOf(r, "height")});
        }
    }
}

void Heatmap::addToHeatmap(engine::Node* node, const std::string& name, const std::string& eventName) {
    if (sceneName.empty() || !node) return;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                                 : node->getPosition();
    // The position marks the anchor point, so the anchor's share of the size is taken off to reach
    // the lower-left corner. A 100 by 50 node at (300, 200) with a centred anchor has its corner
    // at (250, 175); with the visible centre at (512, 384) it is stored as x -262, y -209.
    const engine::Vec2 corner(world.x - node->getAnchorPoint().x * size.width,
                              world.y - node->getAnchorPoint().y * size.height);
    const engine::Vec2 centre = visibleCentre();
    std::vector<HeatObject>& objects = regions()[sceneName];
    objects.push_back({name, eventName, static_cast<int>(corner.x - centre.x), static_cast<int>(corner.y - centre.y),
                       static_cast<int>(size.width), static_cast<int>(size.height)});
    // std::unique compares neighbours only: names A, A, B, A become A, B, A. When a node is added
    // twice in a row under one name, the earlier rectangle stays even if the node has moved since.
    objects.erase(std::unique(objects.begin(), objects.end(),
                              [](const HeatObject& a, const HeatObject& b) { return a.name == b.name; }),
                  objects.end());
}

void Heatmap::log(engine::Vec2 point) {
    // find rather than the index operator, so that a tap in a scene without regions adds no empty
    // entry to the table.
    const auto found = regions().find(sceneName);
    if (found == regions().end()) return;
    const engine::Vec2 centre = visibleCentre();
    for (const HeatObject& region : found->second) {
        const engine::Rect rect(centre.x + static_cast<float>(region.x), centre.y + static_cast<float>(region.y),
                                static_cast<float>(region.width), static_cast<float>(region.height));
        // The search does not stop at the first hit: a tap where two regions overlap sends two
        // events.
        if (!rect.containsPoint(point)) continue;
        if (!region.eventName.empty())
            zl::ZLocalytics::tagEvent(region.eventName);
        else
            zl::ZLocalytics::tagEvent("In scene:" + sceneName + " on " + region.name + " click");
    }
}

void Heatmap::onEnter() {
    engine::Node::onEnter();
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        log(touch->getLocation());
        return false;  // only watches: the touch goes on to whoever wants it
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void Heatmap::onExit() {
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    engine::Node::onExit();
}
