/*
 * Checks the sticker catalogue and the record of which stickers a profile has won. The fixture
 * writes a list file, lets the shared manager read it, and compares the catalogue, the pack
 * stickers and the won list with it. Won flags live in UserDefault under the profile id followed
 * by the sticker's name, and several tests tell values in memory from flushed ones. The last test
 * leaves the manager's state alone and parses the packaged list directly.
 */
#include "game/SpecialObjectsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "game/FreePlayObject.h"
#include "support/FrameworkState.h"
#include "support/Paths.h"

namespace {

using engine::Value;
using engine::ValueMap;

// Every field follows from n, so a check can work it out again: sticker 7 has the path
// "stickers/7.png", the position (70, 140) and the type 5002.
ValueMap sticker(int n) {
    ValueMap properties{{"name", Value("sticker" + std::to_string(n))},
                        {"path", Value("stickers/" + std::to_string(n) + ".png")},
                        {"xPos", Value(n * 10)},
                        {"yPos", Value(n * 20)},
                        {"rotation", Value(0)},
                        {"type", Value(5000 + n % 5)}};
    return {{"properties", Value(std::move(properties))}};
}

// A well-formed list of 69 stickers "sticker1" ... "sticker69".
ValueMap fullList() {
    ValueMap objects;
    // The key is "object0" plus the plain number, without padding to a fixed width: "object01",
    // "object030", "object069". The broken-list test picks its entries by these keys.
    for (int n = 1; n <= SpecialObjectsManager::kStickerCount; ++n)
        objects["object0" + std::to_string(n)] = Value(sticker(n));
    return {{"objects", Value(std::move(objects))}};
}

std::vector<int> indices(const engine::Vector<FreePlayObject*>& list) {
    std::vector<int> out;
    // An empty slot turns into 0, which no sticker uses because they are numbered from 1.
    for (FreePlayObject* o : list) out.push_back(o ? o->index : 0);
    return out;
}

class StickerCatalogue : public support::FrameworkStateTest {
protected:
    void SetUp() override {
        FrameworkStateTest::SetUp();
        // The id is the first part of each stored key: sticker 16 of this profile is
        // "kidsticker16".
        zl::Shared::setSelectedProfileId("kid");
        useList(fullList());
    }
    void useList(const ValueMap& list) {
        writeAsset(SpecialObjectsManager::kListFile, engine::FileUtils::valueMapToXml(list));
        // The manager is shared between tests, so the file has to be written first and then read
        // again to replace the previous list.
        manager()->readObjects();
        // Drains the references left over from reading, so that the catalogue alone holds its
        // objects. The count of 2 expected for a copied list (catalogue plus copy) rests on this.
        engine::AutoreleasePool::current().clear();
    }
    void TearDown() override {
        engine::AutoreleasePool::current().clear();
        FrameworkStateTest::TearDown();
    }
    static SpecialObjectsManager* manager() { return SpecialObjectsManager::shared(); }
    static bool stored(const std::string& key) { return engine::UserDefault::getInstance()->getBoolForKey(key, false); }
    // What a restart would read back: only flushed values survive.
    static bool storedAfterRestart(const std::string& key) {
        // Drops the values in memory for good, not just for this one lookup: anything unflushed is
        // gone for the checks that follow as well.
        engine::UserDefault::reload();
        return stored(key);
    }
};

TEST_F(StickerCatalogue, ReadsTheWholeListInOrder) {
    const auto all = manager()->getAllArray();
    ASSERT_EQ(all.size(), 69u);
    for (int n = 1; n <= 69; ++n) {
        const FreePlayObject* o = all.at(static_cast<size_t>(n - 1));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->index, n);
        EXPECT_EQ(o->name, "sticker" + std::to_string(n));
        EXPECT_EQ(o->path, "stickers/" + std::to_string(n) + ".png");
        EXPECT_EQ(o->xPos, n * 10);
        EXPECT_EQ(o->yPos, n * 20);
        EXPECT_EQ(o->type, 5000 + n % 5);
        EXPECT_FALSE(o->dragging);
        EXPECT_FALSE(o->onEgg);
    }
    // A copy with its own references.
    EXPECT_EQ(all.at(0)->getReferenceCount(), 2u);
}

TEST_F(StickerCatalogue, AFreshProfileOwnsTheFourAlwaysWonStickersOnceTheWonListIsRead) {
    // Must come before getTakenArray(), which does more than read: it also stores and flushes the
    // flags of the four always-won stickers.
    EXPECT_FALSE(stored("kidsticker16"));
    const auto taken = manager()->getTakenArray();
    EXPECT_EQ(indices(taken), (std::vector<int>{16, 35, 44, 58}));
    // New records, not the catalogue's.
    EXPECT_NE(taken.at(0), manager()->getAllArray().at(15));
    for (const char* key : {"kidsticker16", "kidsticker35", "kidsticker44", "kidsticker58"})
        EXPECT_TRUE(storedAfterRestart(key)) << key;
    // Another profile keeps its own flags.
    zl::Shared::setSelectedProfileId("other");
    EXPECT_FALSE(stored("othersticker16"));
}

TEST_F(StickerCatalogue, PackStickersFollowTheTable) {
    // k from 1 to 12 belongs to the finished pack k - 1, and k = 0 has sticker 4. Outside 0 to 12
    // the number is 0, for which getLevelSticker() gives null.
    const std::vector<std::pair<int, int>> table = {{0, 4},   {1, 30},  {2, 53},  {3, 60},  {4, 5},
                                                    {5, 29},  {6, 47},  {7, 57},  {8, 9},   {9, 25},
                                                    {10, 51}, {11, 55}, {12, 32}, {13, 0},  {-1, 0}};
    for (auto [k, number] : table) {
        SCOPED_TRACE(k);
        EXPECT_EQ(SpecialObjectsManager::levelStickerNumber(k), number);
        const FreePlayObject* s = manager()->getLevelSticker(k);
        EXPECT_EQ(s ? s->index : 0, number);
    }
}

TEST_F(StickerCatalogue, MarkingAPackStickerStoresAndReportsOnlyANewOne) {
    // Pack 0 finished: k = 1, sticker 30; pack 11: k = 12, sticker 32.
    EXPECT_TRUE(manager()->markLevelStickerWon(1));
    EXPECT_TRUE(storedAfterRestart("kidsticker30"));
    EXPECT_TRUE(manager()->markLevelStickerWon(12));
    EXPECT_TRUE(storedAfterRestart("kidsticker32"));
    // The list comes in ascending sticker number, so 30 and 32 stand between the always-won 16 and
    // 35.
    EXPECT_EQ(indices(manager()->getTakenArray()), (std::vector<int>{16, 30, 32, 35, 44, 58}));

    // An owned sticker writes nothing (an unflushed change stays unflushed).
    engine::UserDefault::getInstance()->setBoolForKey("kidprobe", true);
    EXPECT_FALSE(manager()->markLevelStickerWon(1));
    EXPECT_FALSE(storedAfterRestart("kidprobe"));
    EXPECT_FALSE(manager()->markLevelStickerWon(13));
}

TEST_F(StickerCatalogue, ResetUnwinsEverySticker) {
    EXPECT_TRUE(manager()->markLevelStickerWon(1));
    // Four always-won stickers plus number 30. The call is also needed for its effect: it sets the
    // flag of sticker 16, so that the reset has one to clear.
    EXPECT_EQ(manager()->getTakenArray().size(), 5u);
    manager()->removeObjectsFromCCDefault();
    // Not flushed by the reset itself.
    for (const char* key : {"kidsticker16", "kidsticker30"}) EXPECT_FALSE(stored(key)) << key;
    // Marking sticker 30 had flushed its flag. Without this flush the reload below would bring the
    // old value back.
    engine::UserDefault::getInstance()->flush();
    EXPECT_FALSE(storedAfterRestart("kidsticker30"));
    // The always-won stickers come back the next time the list is read.
    EXPECT_EQ(indices(manager()->getTakenArray()), (std::vector<int>{16, 35, 44, 58}));
}

TEST_F(StickerCatalogue, BrokenListsLeaveEmptySlotsAtTheirPositions) {
    ValueMap list = fullList();
    // A reference into `list`, so the edits below change the map that useList() writes out.
    ValueMap& objects = list["objects"].asValueMap();
    objects.erase("object030");                                           // a level sticker
    objects["object016"].asValueMap()["properties"].asValueMap().erase("rotation");  // always won
    objects["object02"].asValueMap()["properties"] = Value("junk");
    objects["object03"].asValueMap()["properties"].asValueMap()["name"] = Value(ValueMap{});
    objects["object04"].asValueMap()["properties"].asValueMap()["name"] = Value("");
    objects["object05"] = Value(7);
    useList(list);

    const auto all = manager()->getAllArray();
    ASSERT_EQ(all.size(), 69u);
    // A position is the sticker number less one: the damaged entries 2, 3, 4, 5, 16 and 30 leave
    // 1, 2, 3, 4, 15 and 29 empty. Later stickers do not move up, so position 5 still holds
    // sticker 6.
    for (size_t position : {1u, 2u, 3u, 4u, 15u, 29u}) EXPECT_EQ(all.at(position), nullptr) << position;
    EXPECT_EQ(all.at(5)->index, 6);
    EXPECT_EQ(all.at(68)->index, 69);
    // Sticker 30 is pack 0's: no sticker to win.
    EXPECT_EQ(manager()->getLevelSticker(1), nullptr);
    EXPECT_FALSE(manager()->markLevelStickerWon(1));
    // Sticker 16 is normally always won, but its slot is empty here, so only three remain.
    EXPECT_EQ(indices(manager()->getTakenArray()), (std::vector<int>{35, 44, 58}));
    // Goes over a catalogue with empty slots; the test only needs it to get through.
    manager()->removeObjectsFromCCDefault();

    // One list without "objects" and one where it is no map: both still give 69 slots, all without
    // a sticker to win.
    for (const ValueMap& broken : {ValueMap{}, ValueMap{{"objects", Value("x")}}}) {
        useList(broken);
        EXPECT_EQ(manager()->getAllArray().size(), 69u);
        EXPECT_EQ(manager()->getTakenArray().size(), 0u);
        EXPECT_EQ(manager()->getLevelSticker(12), nullptr);
    }
    // A missing file reads as an empty list.
    std::filesystem::remove(package.path() / SpecialObjectsManager::kListFile);
    manager()->readObjects();
    EXPECT_EQ(manager()->getAllArray().at(0), nullptr);
}

TEST(StickerList, PackagedListHoldsSixtyNineDistinctStickers) {
    // The game finds it on the "SD/" search path.
    const auto file = support::assetDir() / "SD" / SpecialObjectsManager::kListFile;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const auto entries = SpecialObjectsManager::parseList(engine::FileUtils::getValueMapFromData([&] {
        std::string text;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // has to return a string.
        EXPECT_TRUE(engine::FileUtils::getInstance()->readFile(file.string(), text));
        return text;
    }()));
    std::set<std::string> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(entries[i].has_value()) << i + 1;
        // The set drops repeated names, so a size of 69 also shows that no two stickers share one.
        names.insert(entries[i]->name);
    }
    EXPECT_EQ(names.size(), 69u);
}

} // namespace
