/*
 * Checks how level lists are read from property lists and how progress is stored per profile. The
 * list tests build XML text, parse it into a value map and hand that to LevelDescManager, so the
 * reader is tested without the game's own data. The progress tests write through LevelManager and
 * then look at the raw keys in UserDefault or at its file on disk. Both managers are shared
 * objects, so a test either measures relative to the state it finds or relies on the fixture for a
 * fresh start.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "game/LevelDescManager.h"
#include "game/LevelManager.h"
#include "support/GameStage.h"

namespace {

using engine::Color3B;

using LevelList = support::GameStageTest;
using Progress = support::GameStageTest;

// A property list of rows; each row is a list of (type, color1, color2, color3) texts.
struct Item {
    // All fields are texts, as in the list itself, so a test can supply spacing or numbers that an
    // integer field could not hold.
    std::string type, color1, color2, color3;
};

// Items are numbered from 1 as item01, item02 and so on. The zero is fixed text, so a tenth item
// would be named item010. Keys and values are inserted without escaping and must not contain XML
// markup.
std::string plist(const std::vector<std::pair<std::string, std::vector<Item>>>& rows) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>rows</key><dict>";
    for (const auto& [key, items] : rows) {
        xml += "<key>" + key + "</key><dict><key>items</key><dict>";
        for (size_t k = 0; k < items.size(); ++k) {
            const Item& it = items[k];
            xml += "<key>item0" + std::to_string(k + 1) + "</key><dict><key>type</key><string>" + it.type +
                   "</string><key>parts</key><dict><key>color1</key><string>" + it.color1 +
                   "</string><key>color2</key><string>" + it.color2 + "</string><key>color3</key><string>" +
                   it.color3 + "</string></dict></dict>";
        }
        xml += "</dict></dict>";
    }
    return xml + "</dict></dict></plist>";
}

// Malformed input in these tests means wrong structure, not broken XML, so parsing has to succeed.
// The expectation does not stop the test; after a failure the reader would still run on whatever
// root holds.
engine::Vector<LevelDesc*> read(const std::string& xml) {
    engine::ValueMap root;
    EXPECT_TRUE(engine::FileUtils::parseValueMap(xml, root)) << xml;
    return LevelDescManager::readLevels(root);
}

TEST_F(LevelList, ColourTextsReadChannelByChannel) {
    const struct {
        const char* text;
        Color3B expected;
    } cases[] = {
        {"255, 127, 0", {255, 127, 0}},
        {"  0 , 255 ,\t0", {0, 255, 0}},
        {"0,255,0,17,99", {0, 255, 0}},   // further numbers are ignored
        {"12,,34", {12, 0, 34}},          // an empty token is 0
        {",5,6", {0, 5, 6}},
        {"200", {200, 0, 0}},             // fewer than three numbers
        {"1,2", {1, 2, 0}},
        {"", {0, 0, 0}},
        {"2 5 5,1\t0,7x", {255, 10, 7}},  // blanks vanish inside a token; atoi stops at 'x'
        {"300,-5,99999999999999999999", {255, 0, 255}},  // clamped, never wrapped
        {"red,green,blue", {0, 0, 0}},
        {"+7,-0,0012", {7, 0, 12}},
    };
    for (const auto& c : cases) {
        // Channels missing from the text stay 0, and each value is limited on its own: 300 becomes
        // 255 and -5 becomes 0 without disturbing its neighbours.
        const Color3B got = LevelDescManager::getColorFromString(c.text);
        // The channels are cast to int because a stream would print 8-bit values as characters.
        EXPECT_EQ(got, c.expected) << '"' << c.text << "\" gave " << int(got.r) << "," << int(got.g) << ","
                                   << int(got.b);
    }
}

TEST_F(LevelList, RowsAreReadInOrderAndTheTenthIsRow010) {
    std::vector<std::pair<std::string, std::vector<Item>>> rows;
    // Ten rows of six items give the 60 levels. Type and color1 are derived from row and item, so
    // a swapped or skipped entry shows up at its level.
    for (int r = 1; r <= 10; ++r) {
        std::vector<Item> items;
        for (int k = 1; k <= 6; ++k)
            items.push_back({std::to_string((r + k) % 12), std::to_string(r) + ", " + std::to_string(k) + ", 0",
                             "0,0,255", "9, 9 ,9"});
        // For r = 10 this gives "row010", because the prefix with its zero is fixed and not
        // padding to two digits.
        rows.emplace_back("row0" + std::to_string(r), items);
    }
    rows.emplace_back("row10", std::vector<Item>{{"5", "1,1,1", "", ""}});  // not a row the reader asks for
    const auto levels = read(plist(rows));
    ASSERT_EQ(levels.size(), 60u);
    for (int level = 0; level < 60; ++level) {
        // Turns the running level number back into row and item, both from 1. Level 17 gives row
        // 3, item 6, so the type is 9; level 59 gives row 10, item 6, so it is 16 % 12 = 4.
        const int r = level / 6 + 1, k = level % 6 + 1;
        EXPECT_EQ(levels.at(level)->type, (r + k) % 12) << level;
        EXPECT_EQ(levels.at(level)->color1, (Color3B{uint8_t(r), uint8_t(k), 0})) << level;
        EXPECT_EQ(levels.at(level)->color2, (Color3B{0, 0, 255}));
        EXPECT_EQ(levels.at(level)->color3, (Color3B{9, 9, 9}));
    }
}

TEST_F(LevelList, MalformedListsKeepLevelNumbersAndNeverFail) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    const std::string tail = "</dict></plist>";
    // These two helpers take raw bodies, unlike plist, so that items can be left out or replaced
    // by a value of the wrong kind.
    const auto row = [](const std::string& key, const std::string& items) {
        return "<key>" + key + "</key><dict><key>items</key><dict>" + items + "</dict></dict>";
    };
    const auto item = [](int k, const std::string& body) {
        return "<key>item0" + std::to_string(k) + "</key><dict>" + body + "</dict>";
    };
    const std::string good = "<key>type</key><string>3</string><key>parts</key><dict>"
                             "<key>color1</key><string>255,0,0</string><key>color2</key><string>0,0,255</string>"
                             "<key>color3</key><string>1,2,3</string></dict>";
    // The number of levels in a row comes from the number of entries in its items dictionary, and
    // the reader then asks for item01 up to that number. With item01, item03 and "other" there are
    // three entries, so item02 is asked for, is missing and becomes a default level, while "other"
    // only adds to the count. Keeping that placeholder leaves item03 at index 2. A row without
    // items adds no level at all, so the item of row02 becomes level 0.
    const struct {
        const char* what;
        std::string xml;
        // A type stored as an integer instead of a string also counts as default. A number too
        // large for int ends at 2147483647.
        std::vector<int> types;  // per level, -1 for a level left at the defaults
    } cases[] = {
        {"empty dictionary", head + tail, {}},
        {"rows of another kind", head + "<key>rows</key><string>x</string>" + tail, {}},
        {"no row dictionaries", head + "<key>rows</key><dict><key>row01</key><array/></dict>" + tail, {}},
        {"row without items",
         head + "<key>rows</key><dict><key>row01</key><dict><key>x</key><true/></dict>" +
             row("row02", item(1, good)) + "</dict>" + tail,
         {3}},
        {"counted item missing",
         head + "<key>rows</key><dict>" + row("row01", item(1, good) + item(3, good) + "<key>other</key><dict/>") +
             "</dict>" + tail,
         {3, -1, 3}},
        {"item of another kind",
         head + "<key>rows</key><dict>" + row("row01", "<key>item01</key><string>a</string>" + item(2, good)) +
             "</dict>" + tail,
         {-1, 3}},
        {"type and colours of other kinds",
         head + "<key>rows</key><dict>" +
             row("row01", item(1, "<key>type</key><integer>4</integer><key>parts</key><dict><key>color1</key>"
                                  "<array/><key>color2</key><integer>7</integer></dict>")) +
             "</dict>" + tail,
         {-1}},
        {"no parts",
         head + "<key>rows</key><dict>" + row("row01", item(1, "<key>type</key><string>11</string>")) + "</dict>" +
             tail,
         {11}},
        {"type out of range", head + "<key>rows</key><dict>" +
                                  row("row01", item(1, "<key>type</key><string>99999999999999</string>")) +
                                  "</dict>" + tail,
         {2147483647}},
    };
    for (const auto& c : cases) {
        // Without this, a report from an earlier case would be found again in a later one.
        log->clear();
        const auto levels = read(c.xml);
        ASSERT_EQ(levels.size(), c.types.size()) << c.what;
        int defaults = 0;
        for (size_t i = 0; i < c.types.size(); ++i) {
            LevelDesc* level = levels.at(i);
            ASSERT_NE(level, nullptr) << c.what;
            if (c.types[i] == -1) {
                ++defaults;
                EXPECT_EQ(level->type, 0) << c.what;
                EXPECT_EQ(level->color1, (Color3B{0, 0, 0})) << c.what;
                EXPECT_EQ(level->color2, (Color3B{0, 0, 0})) << c.what;
            } else {
                EXPECT_EQ(level->type, c.types[i]) << c.what << " level " << i;
            }
        }
        // Only an item that is counted but absent (or no dictionary) is reported.
        const bool absentItem = std::string(c.what).rfind("counted", 0) == 0 || std::string(c.what).rfind("item of", 0) == 0;
        // The expectation is taken from how the case name begins, "counted" or "item of". Renaming
        // a case or adding one with such a beginning changes what is expected here.
        EXPECT_EQ(log->contains("has no item0"), absentItem) << c.what << "\n" << log->text();
    }
    // The well-formed item of these lists reads in full.
    const auto levels = read(head + "<key>rows</key><dict>" + row("row01", item(1, good)) + "</dict>" + tail);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels.at(0)->color1, (Color3B{255, 0, 0}));
    EXPECT_EQ(levels.at(0)->color2, (Color3B{0, 0, 255}));
    EXPECT_EQ(levels.at(0)->color3, (Color3B{1, 2, 3}));
}

TEST_F(LevelList, TheManagerHandsOutCopiesHoldingTheirOwnReferences) {
    LevelDescManager* manager = LevelDescManager::shared();
    // The list is shared and may already hold levels, so sizes and indices below are relative to
    // this value.
    const size_t before = manager->getData().size();
    LevelDesc* extra = LevelDesc::create();
    extra->type = 7;
    manager->addLevelDestToArray(extra);
    auto copy = manager->getData();
    ASSERT_EQ(copy.size(), before + 1);
    EXPECT_EQ(copy.back(), extra);
    EXPECT_EQ(manager->getDataOnIndex(static_cast<int>(before)), extra);
    // One past the end and -1 both give null, so callers can probe an index without checking the
    // size first.
    EXPECT_EQ(manager->getDataOnIndex(static_cast<int>(before) + 1), nullptr);
    EXPECT_EQ(manager->getDataOnIndex(-1), nullptr);
    const uint32_t held = extra->getReferenceCount();
    // Removes the level from the shared list behind the copy's back, which also undoes the
    // addition above. Exactly one reference may go; the one held by the copy keeps the object
    // alive.
    LevelDescManager::data.popBack();
    EXPECT_EQ(extra->getReferenceCount(), held - 1);
    EXPECT_EQ(copy.back()->type, 7);  // still alive through the copy
}

TEST_F(Progress, KeysAreRowAndColumnUnderTheProfilePrefix) {
    LevelManager* progress = LevelManager::shared();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The row in the key counts from 1 and the column from 0, with six levels to a row: 5 is
    // level1_5, 17 is level3_5 and 59 is level10_5.
    progress->addCompletedLevel(5);
    EXPECT_TRUE(store->getBoolForKey("level1_5"));
    progress->addCompletedLevel(59);
    EXPECT_TRUE(store->getBoolForKey("level10_5"));
    progress->addCompletedLevel(17);
    EXPECT_TRUE(store->getBoolForKey("level3_5"));
    EXPECT_EQ(LevelManager::keyForLevel(30), "level6_0");
    EXPECT_TRUE(progress->isLevelCompleted(5));
    EXPECT_FALSE(progress->isLevelCompleted(6));
    EXPECT_EQ(progress->getNbLevelCompleted(), 3);

    // The id is put in front of the key with no separator. Changing it switches at once to another
    // set of records, because the keys are built when they are used.
    zl::Shared::setSelectedProfileId("kid-7");
    EXPECT_FALSE(progress->isLevelCompleted(5));
    EXPECT_EQ(progress->getNbLevelCompleted(), 0);
    progress->addCompletedLevel(5);
    EXPECT_TRUE(store->getBoolForKey("kid-7level1_5"));
    progress->setInfinityCounter(12);
    EXPECT_EQ(store->getIntegerForKey("kid-7inf_counter"), 12);
    EXPECT_EQ(LevelManager::getInfinityCounter(), 12);
    // Removes the level for this profile only; the entry written before the switch is read again
    // further down.
    progress->removeCompletedLevel(5);
    EXPECT_FALSE(progress->isLevelCompleted(5));

    zl::Shared::setSelectedProfileId("");
    EXPECT_TRUE(progress->isLevelCompleted(5));
    EXPECT_EQ(LevelManager::getInfinityCounter(), 0);

    // Flushed: a restart reads the same.
    engine::UserDefault::reload();
    EXPECT_TRUE(progress->isLevelCompleted(59));
}

TEST_F(Progress, AFinishedLevelIsNotWrittenAgain) {
    LevelManager* progress = LevelManager::shared();
    progress->addCompletedLevel(3);
    const std::filesystem::path file = engine::UserDefault::getInstance()->getFilePath();
    ASSERT_TRUE(std::filesystem::exists(file));
    // The deleted file serves as a probe: any flush would create it again, so its absence shows
    // that repeating a finished level writes nothing.
    std::filesystem::remove(file);
    progress->addCompletedLevel(3);
    // The text form names the same level, since 3 / 6 + 1 = 1 and 3 % 6 = 3.
    progress->addCompletedLevel("level1_3");
    EXPECT_FALSE(std::filesystem::exists(file));
    // A level that is new must bring the file back; otherwise the absence checked above would
    // prove nothing.
    progress->addCompletedLevel(4);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Progress, RowsOpenAfterFourLevelsAndPacksAreFives) {
    LevelManager* progress = LevelManager::shared();
    // Rows 1 and 0 are open with no level finished, so a new player has somewhere to begin.
    EXPECT_TRUE(progress->isRowOpen(1));
    EXPECT_TRUE(progress->isRowOpen(0));
    // Three of the six levels in row 1 are one short of opening row 2. Any four will do: level 5
    // supplies the fourth while 1 and 3 are still missing.
    for (int level : {0, 2, 4}) progress->addCompletedLevel(level);
    EXPECT_FALSE(progress->isRowOpen(2));
    progress->addCompletedLevel(5);
    EXPECT_TRUE(progress->isRowOpen(2));
    EXPECT_FALSE(progress->isRowCompleted(1));
    EXPECT_FALSE(progress->isPartCompleted(3));
    // These fill the gaps, which completes row 1 (levels 0 to 5) and the first pack together. The
    // next pack has only level 5 of its five, so it stays incomplete.
    progress->addCompletedLevel(1);
    progress->addCompletedLevel(3);
    EXPECT_TRUE(progress->isRowCompleted(1));
    EXPECT_TRUE(progress->isPartCompleted(3));   // levels 0 to 4
    EXPECT_FALSE(progress->isPartCompleted(5));  // levels 5 to 9
}

TEST_F(Progress, SharedFieldsStartAsTheGameExpects) {
    EXPECT_EQ(LevelManager::getCurrLevel(), 0);
    // Set directly on the static field, to show that the getter reads that field and keeps no
    // value of its own.
    LevelManager::currLevel = 12;
    EXPECT_EQ(LevelManager::getCurrLevel(), 12);
    EXPECT_TRUE(LevelManager::shared()->tableEnabled);
    EXPECT_FALSE(LevelManager::shared()->stickerTouched);
    EXPECT_EQ(LevelManager::shared()->pageFirstPack, 0);
}

} // namespace
