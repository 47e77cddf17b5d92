/*
 * Turns the sticker list into optional records and builds sticker objects from them, once into the
 * shared `arr` and anew for a list of won stickers. Sticker n sits at index n - 1 both in the
 * parsed list and in `arr`, so gaps are kept as nulls. The won flags live in the user defaults,
 * under keys that contain the selected profile, and not in the objects. The pack functions go from
 * pack count to sticker number to catalogue object to flag, and so need `arr` filled, which
 * shared() does on first use.
 */
#include "game/SpecialObjectsManager.h"

#include <algorithm>

#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "game/FreePlayObject.h"

// Static, so it does not belong to one manager object. Until readObjects() has run it is empty and
// getLevelSticker() answers null.
engine::Vector<FreePlayObject*> SpecialObjectsManager::arr;

namespace {

// Sticker numbers by finished packs k = 0 to 12.
constexpr std::array<int, 13> kLevelStickers = {4, 30, 53, 60, 5, 29, 47, 57, 9, 25, 51, 55, 32};

bool isScalar(const engine::Value& value) {
    const auto type = value.getType();
    return type != engine::Value::Type::NONE && type != engine::Value::Type::VECTOR &&
           type != engine::Value::Type::MAP;
}

// The zero in the key is fixed text, not padding: n = 7 looks up "object07" and n = 12 looks up
// "object012".
std::optional<SpecialObjectsManager::Entry> parseEntry(const engine::ValueMap& objects, int n) {
    const auto entry = objects.find("object0" + std::to_string(n));
    if (entry == objects.end() || entry->second.getType() != engine::Value::Type::MAP) return std::nullopt;
    const auto& record = entry->second.asValueMap();
    const auto found = record.find("properties");
    if (found == record.end() || found->second.getType() != engine::Value::Type::MAP) return std::nullopt;
    const auto& properties = found->second.asValueMap();
    // Null stands for a missing key and for a value of the wrong kind alike. The pointer leads
    // into the caller's map, so it must not outlive that map.
    auto field = [&](const char* key) -> const engine::Value* {
        const auto it = properties.find(key);
        return it != properties.end() && isScalar(it->second) ? &it->second : nullptr;
    };
    const engine::Value* name = field("name");
    const engine::Value* path = field("path");
    const engine::Value* x = field("xPos");
    const engine::Value* y = field("yPos");
    const engine::Value* rotation = field("rotation");
    const engine::Value* type = field("type");
    if (!name || !path || !x || !y || !rotation || !type) return std::nullopt;
    // The values are matched by position, so this order must follow the fields of Entry. Four of
    // them are ints, and swapping two would still compile.
    SpecialObjectsManager::Entry out{name->asString(), path->asString(), x->asInt(), y->asInt(), rotation->asInt(),
                                     type->asInt()};
    // The name is the storage key; without one the sticker cannot be owned.
    if (out.name.empty()) return std::nullopt;
    return out;
}

// `index` is the sticker number counted from 1, not the position in a vector.
FreePlayObject* makeObject(const SpecialObjectsManager::Entry& e, int index) {
    return FreePlayObject::create(e.name, e.path, e.xPos, e.yPos, e.rotation, e.type, index);
}

} // namespace

SpecialObjectsManager* SpecialObjectsManager::shared() {
    // The static's initialiser runs once and fills the catalogue before any caller gets the
    // pointer. readObjects() must not call shared() itself, as that would enter the initialiser
    // again.
    static SpecialObjectsManager* instance = [] {
        auto* manager = new SpecialObjectsManager();
        manager->readObjects();
        return manager;
    }();
    return instance;
}

std::vector<std::optional<SpecialObjectsManager::Entry>> SpecialObjectsManager::parseList(
    const engine::ValueMap& list) {
    // Full size from the start, so the early return below also gives kStickerCount empty slots and
    // callers can index without checking the size.
    std::vector<std::optional<Entry>> entries(kStickerCount);
    const auto objects = list.find("objects");
    if (objects == list.end() || objects->second.getType() != engine::Value::Type::MAP) {
        engine::log("SpecialObjectsManager: the sticker list has no objects");
        return entries;
    }
    for (int n = 1; n <= kStickerCount; ++n) {
        entries[static_cast<size_t>(n - 1)] = parseEntry(objects->second.asValueMap(), n);
        if (!entries[static_cast<size_t>(n - 1)]) engine::log("SpecialObjectsManager: sticker %d is missing or incomplete", n);
    }
    return entries;
}

std::vector<std::optional<SpecialObjectsManager::Entry>> SpecialObjectsManager::readList() {
    return parseList(engine::FileUtils::getInstance()->getValueMapFromFile(kListFile));
}

void SpecialObjectsManager::readObjects() {
    engine::Vector<FreePlayObject*> objects;
    const auto entries = readList();
    for (int n = 1; n <= kStickerCount; ++n) {
        const auto& entry = entries[static_cast<size_t>(n - 1)];
        // The null holds the place: with sticker 2 missing, sticker 3 is still found at index 2.
        objects.pushBack(entry ? makeObject(*entry, n) : nullptr);
    }
    arr = std::move(objects);
}

engine::Vector<FreePlayObject*> SpecialObjectsManager::getAllArray() const { return arr; }

engine::Vector<FreePlayObject*> SpecialObjectsManager::getTakenArray() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    engine::Vector<FreePlayObject*> taken;
    const auto entries = readList();
    for (int n = 1; n <= kStickerCount; ++n) {
        const auto& entry = entries[static_cast<size_t>(n - 1)];
        if (!entry) continue;
        const std::string key = wonKey(entry->name);
        bool won = false;
        // Written on every read, so these four come back as won even after
        // removeObjectsFromCCDefault() has stored false for them.
        if (std::find(kAlwaysWon.begin(), kAlwaysWon.end(), n) != kAlwaysWon.end()) {
            store->setBoolForKey(key, true);
            won = true;
        } else {
            won = store->getBoolForKey(key, false);
        }
        // The list has no gaps, so a position in it is not a sticker number; the object gets its
        // number through n.
        if (won) taken.pushBack(makeObject(*entry, n));
    }
    store->flush();
    return taken;
}

void SpecialObjectsManager::removeObjectsFromCCDefault() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const auto& entry : readList())
        if (entry) store->setBoolForKey(wonKey(entry->name), false);
}

// Zero can mean "none" because stickers count from 1. For example k = 3 gives 60, k = 12 gives 32
// and k = 13 gives 0.
int SpecialObjectsManager::levelStickerNumber(int k) {
    if (k < 0 || k >= static_cast<int>(kLevelStickers.size())) return 0;
    return kLevelStickers[static_cast<size_t>(k)];
}

FreePlayObject* SpecialObjectsManager::getLevelSticker(int k) const {
    const int number = levelStickerNumber(k);
    // Covers both the 0 for an unknown k and a catalogue that is not filled yet. For k = 2 the
    // number is 53, read from index 52.
    if (number < 1 || number > static_cast<int>(arr.size())) return nullptr;
    return arr.at(static_cast<size_t>(number - 1));
}

bool SpecialObjectsManager::markLevelStickerWon(int k) {
    FreePlayObject* sticker = getLevelSticker(k);
    // The null test has to come first, since isWon() takes a reference.
    if (sticker == nullptr || isWon(*sticker)) return false;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(wonKey(sticker->name), true);
    store->flush();
    return true;
}

// The profile is asked for on every call, so the key follows the profile selected at that moment.
// Every reader and writer of a flag here builds its key this way.
std::string SpecialObjectsManager::wonKey(const std::string& name) { return zl::Shared::getSelectedProfileId() + name; }

bool SpecialObjectsManager::isWon(const FreePlayObject& sticker) {
    // A flag that was never stored counts as not won.
    return engine::UserDefault::getInstance()->getBoolForKey(wonKey(sticker.name), false);
}
