// The game's list readers on arbitrary property-list text (a downloaded asset
// set overrides the packaged lists): the level list, the sticker list, the
// flight paths and the tap heat map's regions.  Reading never fails; once a level list has been written and
// read back, writing and reading it again changes no level.
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "game/Heatmap.h"
#include "game/LevelDescManager.h"
#include "game/Preloader.h"
#include "game/SpecialObjectsManager.h"

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

bool sameLevels(const engine::Vector<LevelDesc*>& a, const engine::Vector<LevelDesc*>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const LevelDesc* x = a.at(i);
        const LevelDesc* y = b.at(i);
        if (!x || !y || x->type != y->type || x->color1 != y->color1 || x->color2 != y->color2 ||
            x->color3 != y->color3)
            return false;
    }
    return true;
}

void levelList(const engine::ValueMap& root) {
    const engine::Vector<LevelDesc*> levels = LevelDescManager::readLevels(root);
    // No more levels than the rows' items can hold.
    size_t items = 0;
    const auto rows = root.find("rows");
    if (rows != root.end())
        for (const auto& [key, row] : rows->second.asValueMap()) {
            const auto found = row.asValueMap().find("items");
            if (found != row.asValueMap().end()) items += found->second.asValueMap().size();
        }
    if (levels.size() > items) std::abort();

    // The first trip may drop values the writer leaves out; the second must not change a level.
    engine::ValueMap once, twice;
    if (!engine::FileUtils::parseValueMap(engine::FileUtils::valueMapToXml(root), once)) std::abort();
    if (!engine::FileUtils::parseValueMap(engine::FileUtils::valueMapToXml(once), twice)) std::abort();
    if (!sameLevels(LevelDescManager::readLevels(once), LevelDescManager::readLevels(twice))) std::abort();
}

// Every catalogue position exists; a filled one carries its storage key.
void stickerList(const engine::ValueMap& root) {
    const auto entries = SpecialObjectsManager::parseList(root);
    if (entries.size() != static_cast<size_t>(SpecialObjectsManager::kStickerCount)) std::abort();
    for (const auto& entry : entries)
        if (entry && entry->name.empty()) std::abort();
}

// One point per element of "0", every coordinate a number.
void pathFile(const engine::ValueMap& root) {
    const auto points = Preloader::readPath(root);
    if (!points) return;
    if (points->size() != root.at("0").asValueVector().size()) std::abort();
    for (const engine::Vec2& p : *points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
}

// The tap heat map's regions: one per dictionary entry of a scene, no more.
void heatmapList(const engine::ValueMap& root) {
    Heatmap::reset();
    Heatmap::readRegions(root);
    const auto scenes = root.find("scenes");
    for (const auto& [scene, regions] : Heatmap::regions()) {
        if (scenes == root.end()) std::abort();
        const engine::Value& list = scenes->second.asValueMap().at(scene);
        if (regions.size() > list.asValueMap().size()) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ValueMap root;
    if (!engine::FileUtils::parseValueMap(text, root)) return 0;
    levelList(root);
    stickerList(root);
    pathFile(root);
    heatmapList(root);
    // The records are autoreleased, as the engine's frame would release them.
    engine::AutoreleasePool::current().clear();
    return 0;
}
