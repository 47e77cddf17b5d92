/*
 * Loads named regions per scene once, on the first shared() call, and tests logged points against
 * them. A hit adds the region's name to flags_, the map that setDisableTouch() also writes, so an
 * entry there means touched, flagged or both.
 */
#include "ui/Heatmap.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace zl {

Heatmap* Heatmap::shared() {
    static Heatmap* instance = [] {
        auto* heatmap = new Heatmap();
        heatmap->load();
        return heatmap;
    }();
    return instance;
}

void Heatmap::load() {
    // Regions are dropped even if the file then fails to load; flags_ survives a reload.
    scenes_.clear();
    const engine::ValueMap file = engine::FileUtils::getInstance()->getValueMapFromFile(kFileName);
    const auto scenes = file.find("scenes");
    if (scenes == file.end() || scenes->second.getType() != engine::Value::Type::MAP) {
        engine::log("Heatmap: no scenes in %s", kFileName);
        return;
    }
    for (const auto& [scene, regions] : scenes->second.asValueMap()) {
        if (regions.getType() != engine::Value::Type::MAP) continue;
        std::vector<HeatObject> list;
        for (const auto& [key, region] : regions.asValueMap()) {
            if (region.getType() != engine::Value::Type::MAP) continue;
            const engine::ValueMap& r = region.asValueMap();
            // A missing field is read from a default Value, so it does not drop the region.
            auto field = [&](const char* name) {
                const auto it = r.find(name);
                return it == r.end() ? engine::Value() : it->second;
            };
            list.push_back({field("name").asString(), field("x").asInt(), field("y").asInt(), field("width").asInt(),
                            field("height").asInt()});
        }
        scenes_[scene] = std::move(list);
    }
}

void Heatmap::log(const std::string& scene, engine::Vec2 point) {
    const auto regions = scenes_.find(scene);
    if (regions == scenes_.end()) return;
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // Regions are placed from the centre: with a visible area of 480 x 320 at the origin, x -50, y
    // 20, width 100 and height 40 cover 190 to 290 across and 180 to 220 up.
    const float cx = visible.getMidX(), cy = visible.getMinY() + visible.size.height / 2.f;
    for (const HeatObject& region : regions->second) {
        const engine::Rect rect(cx + static_cast<float>(region.x), cy + static_cast<float>(region.y),
                                static_cast<float>(region.width), static_cast<float>(region.height));
        // emplace leaves an existing entry alone, so a touch does not clear a flag set by
        // setDisableTouch().
        if (rect.containsPoint(point)) flags_.emplace(region.name, false);
    }
}

void Heatmap::setDisableTouch(const std::string& name, bool disabled) {
    flags_[name] = disabled;
}

} // namespace zl
