// The game's packaged files: found where the game looks for them, with the
// sizes its layout relies on, and lists that read exactly as their readers
// expect.
#include "Package.h"

#include "engine/FileUtils.h"
#include "engine/PNGCodec.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using assets::packaged;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot leave a function that returns a value. After a
// failure the caller still gets a map, so it has to check the entries it needs.
engine::ValueMap plistMap(const std::string& name) {
    engine::ValueMap map;
    const auto path = packaged(name);
    EXPECT_FALSE(path.empty()) << name;
    std::string error;
    EXPECT_TRUE(engine::FileUtils::parseValueMap(assets::readFile(path), map, &error)) << name << ": " << error;
    return map;
}

// Gives the shared Null value for a missing key, so callers find out through a type check instead
// of an exception. The result refers into the map, which must outlive it.
const engine::Value& at(const engine::ValueMap& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? engine::Value::Null : it->second;
}

using Rgb = std::array<int, 3>;

// The twelve colours the unlimited mode draws targets from; all of them can
// be mixed from white.
const std::vector<Rgb> kPalette{{0, 0, 255},   {255, 0, 0},   {255, 255, 0},   {255, 127, 0}, {0, 128, 0},  {128, 0, 128},
                                {127, 255, 0}, {64, 224, 208}, {255, 0, 127}, {255, 215, 0}, {75, 0, 130}, {255, 69, 0}};

// "r, g, b" with blanks allowed around the numbers; false unless exactly three.
bool parseColour(const std::string& text, Rgb& out) {
    // Starts with one empty token, and each comma opens the next. "255, 127, 0" gives three
    // tokens, while "255,127," gives an empty third one, which is rejected below.
    std::vector<std::string> tokens(1);
    for (char c : text) {
        if (c == ',') tokens.emplace_back();
        else if (c != ' ' && c != '\t') tokens.back() += c;
    }
    if (tokens.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        // Digits only, so a sign or a decimal point is refused and atoi never sees text it would
        // quietly turn into 0. After a false return, out may already hold the earlier numbers.
        if (tokens[i].empty() || tokens[i].find_first_not_of("0123456789") != std::string::npos) return false;
        out[i] = std::atoi(tokens[i].c_str());
    }
    return true;
}

// How many of an item's three colour slots its type uses: one for 0, two for the odd types up to
// 9, three for the others (2, 4, 6, 8, 10 and 11 in the level list).
int partsOf(int type) {
    switch (type) {
    case 0: return 1;
    case 1: case 3: case 5: case 7: case 9: return 2;
    default: return 3;
    }
}

} // namespace

// Walks rows and items by their built names and stops at the first structural fault, since
// everything deeper depends on it. Wrong colours are only recorded, so one run lists them all.
TEST(GamePackage, LevelListHoldsSixtyWinnableLevels) {
    const auto list = plistMap("patterns2.plist");
    const auto& rows = at(list, "rows");
    ASSERT_EQ(rows.getType(), engine::Value::Type::MAP);
    // The exact size together with the ten lookups by name leaves no room for an extra or misnamed
    // row.
    ASSERT_EQ(rows.asValueMap().size(), 10u);
    std::set<int> types;
    std::vector<int> order;
    for (int r = 1; r <= 10; ++r) {
        // The 0 belongs to the prefix and is not padding: the tenth row is "row010", not "row10".
        const auto& row = at(rows.asValueMap(), "row0" + std::to_string(r));
        ASSERT_EQ(row.getType(), engine::Value::Type::MAP) << "row " << r;
        const auto& items = at(row.asValueMap(), "items");
        ASSERT_EQ(items.getType(), engine::Value::Type::MAP) << "row " << r;
        ASSERT_EQ(items.asValueMap().size(), 6u) << "row " << r;
        for (int k = 1; k <= 6; ++k) {
            const std::string where = "row " + std::to_string(r) + " item " + std::to_string(k);
            const auto& item = at(items.asValueMap(), "item0" + std::to_string(k));
            ASSERT_EQ(item.getType(), engine::Value::Type::MAP) << where;
            const auto& typeText = at(item.asValueMap(), "type");
            ASSERT_EQ(typeText.getType(), engine::Value::Type::STRING) << where;
            const std::string t = typeText.asString();
            ASSERT_FALSE(t.empty()) << where;
            // Without this check atoi would read a word as 0, which is a valid type. It also keeps
            // out a minus sign, so only the upper limit is left to test.
            ASSERT_EQ(t.find_first_not_of("0123456789"), std::string::npos) << where;
            const int type = std::atoi(t.c_str());
            ASSERT_LE(type, 11) << where;
            types.insert(type);
            // Filled row by row, six items each, so row 2 item 1 lands at index 6. The check of
            // the first levels after the loop relies on this order.
            order.push_back(type);
            const auto& parts = at(item.asValueMap(), "parts");
            ASSERT_EQ(parts.getType(), engine::Value::Type::MAP) << where;
            Rgb colours[3];
            // All three slots must parse even when the type uses fewer, because the unused ones
            // are compared below.
            for (int c = 0; c < 3; ++c) {
                const auto& text = at(parts.asValueMap(), "color" + std::to_string(c + 1));
                ASSERT_EQ(text.getType(), engine::Value::Type::STRING) << where;
                ASSERT_TRUE(parseColour(text.asString(), colours[c])) << where << ": " << text.asString();
            }
            // For type 3, which has two parts, color1 and color2 must be in the palette and color3
            // must equal color1.
            for (int c = 0; c < 3; ++c) {
                if (c < partsOf(type)) {
                    // Never white, never a colour mixing cannot reach.
                    EXPECT_NE(std::find(kPalette.begin(), kPalette.end(), colours[c]), kPalette.end()) << where << " colour " << c + 1;
                } else {
                    EXPECT_EQ(colours[c], colours[0]) << where << ": an unused slot repeats color1";
                }
            }
        }
    }
    // Every shape is met (a solved shape is what free painting offers), and
    // the first pack keeps to the plain and two-part eggs.
    EXPECT_EQ(types.size(), 12u);
    // Indexes 0 to 4 are items 1 to 5 of the first row. The ASSERTs above end the test on any gap,
    // so the list holds all sixty entries by the time it is indexed here.
    for (int level = 0; level < 5; ++level) EXPECT_LE(partsOf(order[static_cast<size_t>(level)]), 2) << "level " << level;
}

// Compares exact pixel sizes, so a picture redrawn at another scale fails here even though it
// still loads.
TEST(GamePackage, ToolPicturesHaveTheirLayoutSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"palette_yellow.png", 150, 120}, Case{"palette_red.png", 150, 120}, Case{"palette_blue.png", 150, 120},
                          Case{"skvrna-cervena.png", 120, 110}, Case{"skvrna-modra.png", 120, 110}, Case{"skvrna-zluta.png", 120, 110},
                          Case{"skvrna.png", 200, 200}, Case{"hadr.png", 130, 170}, Case{"egg-b-mask.png", 110, 150},
                          Case{"egg-b-mask-bottom.png", 100, 140}}) {
        assets::PngSize size;
        // After a failed read, size would stay 0 x 0 and the two checks below would add misleading
        // failures.
        ASSERT_TRUE(assets::pngSize(packaged(c.name), size)) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

// Checks each entry's types before its values, and holds the list as a whole to unique names and
// to the use of every sticker kind.
TEST(GamePackage, StickerListHoldsSixtyNineCompleteStickersThatFitTheShelf) {
    const auto list = plistMap("objects.plist");
    const auto& objects = at(list, "objects");
    ASSERT_EQ(objects.getType(), engine::Value::Type::MAP);
    // An extra entry would not be met by the numbered lookups below; only this count shows it.
    EXPECT_EQ(objects.asValueMap().size(), 69u);
    std::set<std::string> names;
    std::set<int> kinds;
    for (int n = 1; n <= 69; ++n) {
        // The 0 is a fixed part of the key here too: "object01", "object010", "object069".
        const std::string key = "object0" + std::to_string(n);
        const auto& entry = at(objects.asValueMap(), key);
        ASSERT_EQ(entry.getType(), engine::Value::Type::MAP) << key;
        const auto& props = at(entry.asValueMap(), "properties");
        ASSERT_EQ(props.getType(), engine::Value::Type::MAP) << key;
        const auto& p = props.asValueMap();
        // Types are asserted first, so that the asString and asInt calls below read values of the
        // kind they expect.
        for (const char* text : {"name", "path"}) ASSERT_EQ(at(p, text).getType(), engine::Value::Type::STRING) << key << " " << text;
        for (const char* number : {"xPos", "yPos", "rotation", "type"})
            ASSERT_EQ(at(p, number).getType(), engine::Value::Type::INTEGER) << key << " " << number;
        const std::string name = at(p, "name").asString();
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is noticed.
        EXPECT_TRUE(names.insert(name).second) << key << ": " << name << " twice";
        // Won flags share the profile's key space with the game's own keys.
        EXPECT_EQ(name.rfind("sticker", 0), 0u) << key << ": " << name;
        EXPECT_EQ(at(p, "rotation").asInt(), 0) << key;
        const int kind = at(p, "type").asInt();
        // Four kinds are allowed, 5001 to 5004. They are collected so that the final count can
        // show that each one occurs.
        EXPECT_GE(kind, 5001) << key;
        EXPECT_LE(kind, 5004) << key;
        kinds.insert(kind);
        // The shelf cell is 200 x 120; the sticker lands on the egg's box.
        assets::PngSize size;
        // The path is looked up through the search folders like any other packaged name, and the
        // picture has to decode, not merely exist.
        ASSERT_TRUE(assets::pngSize(packaged(at(p, "path").asString()), size)) << key << ": " << at(p, "path").asString();
        EXPECT_LE(size.width, 200) << key;
        EXPECT_LE(size.height, 120) << key;
        // The limits hold on both sides of zero: an xPos of -136 passes and -137 fails.
        EXPECT_LE(std::abs(at(p, "xPos").asInt()), 136) << key;
        EXPECT_LE(std::abs(at(p, "yPos").asInt()), 197) << key;
    }
    // With the range check above, four distinct values can only be 5001, 5002, 5003 and 5004, so
    // no kind is without a sticker.
    EXPECT_EQ(kinds.size(), 4u);
}

// Reads each colour's path as a list of "x,y" strings, ties the first point to a fixed position
// and holds every point to the same screen margin.
TEST(GamePackage, FlightPathsStartAtTheirBirdsAndStayOnTheScreen) {
    struct Case {
        const char* colour;
        float x, y;
    };
    // The coordinates are where the path's first point must lie. Moving a bird means changing its
    // path file and this table together.
    for (const Case& c : {Case{"blue", 254, 310}, Case{"pink", 1016, 435}, Case{"red", 731, 297}, Case{"violet", 647, 504}, Case{"yellow", 450, 225}}) {
        const std::string name = std::string("paths/birdie-bonus-") + c.colour + ".plist";
        const auto path = plistMap(name);
        // The points are stored as an array under the key "0", not at the root of the plist.
        const auto& points = at(path, "0");
        ASSERT_EQ(points.getType(), engine::Value::Type::VECTOR) << name;
        const auto& list = points.asValueVector();
        // A path needs a start and at least one point to fly to.
        ASSERT_GE(list.size(), 2u) << name;
        EXPECT_LE(list.size(), 140u) << name;
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i].getType(), engine::Value::Type::STRING) << name << " point " << i;
            const std::string text = list[i].asString();
            const auto comma = text.find(',');
            ASSERT_NE(comma, std::string::npos) << name << " point " << i;
            // stof skips blanks before the number, so "254, 310" reads as well as "254,310". Text
            // without a number makes it throw, which gtest reports as a failure of this test.
            const float x = std::stof(text.substr(0, comma)), y = std::stof(text.substr(comma + 1));
            // Only the start is fixed; the later points are free within the margin.
            if (i == 0) {
                EXPECT_FLOAT_EQ(x, c.x) << name;
                EXPECT_FLOAT_EQ(y, c.y) << name;
            }
            // The margin is 50 on each side of the 1366 x 768 screen, which gives 1366 - 50 = 1316
            // and 768 - 50 = 718 as the upper limits.
            EXPECT_GE(x, 50) << name << " point " << i;
            EXPECT_LE(x, 1316) << name << " point " << i;
            EXPECT_GE(y, 50) << name << " point " << i;
            EXPECT_LE(y, 718) << name << " point " << i;
        }
    }
}

// Gathers fixed names and numbered series into one list, then decodes each picture and compares
// its size where the table gives one.
TEST(GamePackage, ScenePicturesHaveTheirLayoutSizes) {
    struct Case {
        std::string name;
        int width, height;  // 0: any
    };
    // A vector, because the loops below append to it.
    std::vector<Case> cases{{"pozadi-game.png", 1366, 768},
                            {"pozadi-game-maska.png", 1366, 768},
                            {"pozadi-game-maska-crazyEggs.png", 1366, 768},
                            {"pozadi-menu.png", 1366, 768},
                            {"pozadi-reward.png", 1366, 768},
                            {"logo.png", 0, 0},
                            {"logo_zh.png", 0, 0},
                            {"bublina-01.png", 0, 0},
                            {"bublina-03.png", 243, 226},
                            {"panel.png", 220, 800},
                            {"gift_part.png", 0, 0},
                            {"tutorial/eggs-help-maingame.png", 960, 680},
                            {"tutorial/eggs-help1.png", 930, 530},
                            {"tutorial/tutorial_hand.png", 0, 0},
                            {"selectLevel/freepaint.png", 0, 0},
                            {"selectLevel/freepaint-hover.png", 0, 0},
                            {"selectLevel/freepaint-locked.png", 0, 0}};
    for (const char* base : {"tutorial-qmark", "right", "left", "tutorial/krizek"})
        for (const char* suffix : {".png", "-hover.png"}) cases.push_back({std::string(base) + suffix, 0, 0});
    // Five pictures, gift_0 to gift_4; this series starts at 0, the landscapes below at 1.
    for (int i = 0; i <= 4; ++i) cases.push_back({"gift_" + std::to_string(i) + ".png", 0, 0});
    // Four landscapes side by side reach past the last button (x 3867).
    for (int i = 1; i <= 4; ++i) cases.push_back({"select_level_screen/sls_bg_" + std::to_string(i) + ".png", 1024, 768});
    for (const Case& c : cases) {
        assets::PngSize size;
        ASSERT_TRUE(assets::pngSize(packaged(c.name), size)) << c.name;
        // A width of 0 asks only that the picture decodes; the height is not looked at either.
        if (c.width == 0) continue;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

// Builds every button name, then asks for the plain and the "_hover" picture of each one.
TEST(GamePackage, EveryLevelPackButtonHasItsPressedTwin) {
    const std::string dir = "select_level_screen/sls_buttons/";
    std::vector<std::string> names;
    for (int pack = 1; pack <= 12; ++pack) {
        // Pads to two digits, so pack 9 gives "09" and pack 10 gives "10".
        const std::string nn = (pack < 10 ? "0" : "") + std::to_string(pack);
        names.push_back(nn + "_complete");
        names.push_back(nn + "_unlocked");
        // No locked picture is asked for the first pack, so it adds two names where the others add
        // three.
        if (pack > 1) names.push_back(nn + "_locked");
    }
    for (const char* mode : {"crazy_egg", "crazy_egg_locked", "unlimited_mode", "unlimited_mode_locked"}) names.push_back(mode);
    int files = 0;
    for (const auto& name : names)
        for (const char* suffix : {".png", "_hover.png"}) {
            assets::PngSize size;
            // Ends the test at the first missing picture, so the count at the end is reached only
            // when every name in the list has loaded.
            ASSERT_TRUE(assets::pngSize(packaged(dir + name + suffix), size)) << name << suffix;
            ++files;
            // The mode buttons carry a label centred at x 150.
            if (name.find("mode") != std::string::npos || name.find("crazy") != std::string::npos) {
                // With its centre at 150, a label needs 150 on either side, so the button must be
                // at least 300 wide.
                EXPECT_GE(size.width, 300) << name;
            }
        }
    // Two names for pack 1, three for each of the other eleven and four modes make 39, times two
    // pictures each. The number guards the list above against losing an entry unnoticed.
    EXPECT_EQ(files, 78);
}

// Asks only that each picture decodes, with no demand on its size. EXPECT in the loop lets one run
// name every missing file.
TEST(GamePackage, ScreensNoRoadReachesHaveValidPlaceholders) {
    std::vector<std::string> names{"pozadi-select-levels.png", "pozadi-mezi-rewardem-a-selectem.png", "menu.png", "pozadi-select-scene.png",
                                   "home.png", "home-hover.png", "btn.png", "sipka.png", "levels/napis.png", "levels/vetev.png",
                                   "levels/vetev2.png", "levels/sipka.png", "predlohy/maska.png", "predlohy/T.png"};
    for (const char* base : {"infinite", "infinite-locked", "SL", "Q", "QL"})
        for (const char* suffix : {".png", "-hover.png"}) names.push_back(std::string("levels/") + base + suffix);
    for (int n = 1; n <= 12; ++n)
        for (const char* v : {"sedy-normal", "sedy-hower", "bily-normal", "bily-hower", "normal", "hower"})
            names.push_back("levels/button-level" + std::to_string(n) + "-" + v + ".png");
    // Here the row is written as it is and the column gets a 0 in front, so the last name is
    // "predlohy/10-06.png".
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 6; ++c) names.push_back("predlohy/" + std::to_string(r) + "-0" + std::to_string(c) + ".png");
    for (const auto& name : names) {
        assets::PngSize size;
        EXPECT_TRUE(assets::pngSize(packaged(name), size)) << name;
    }
}

namespace {

// Decodes a whole picture for reading single pixels. Four channels are expected because pixel()
// steps four bytes at a time. As the function returns a value it can only record a failure, so
// callers check the dimensions they depend on.
engine::png::Decoded picture(const std::string& name) {
    engine::png::Decoded d;
    const std::string bytes = assets::readFile(packaged(name));
    EXPECT_TRUE(engine::png::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), d)) << name;
    EXPECT_EQ(d.channels, 4) << name;
    return d;
}

// Rows lie one after another, four bytes per pixel: in a picture 304 wide, x 2 of row 1 starts at
// byte (304 + 2) * 4 = 1224. Nothing is range-checked, and the pointer is good only as long as the
// decoded picture lives.
const uint8_t* pixel(const engine::png::Decoded& d, int x, int y) { return &d.pixels[(static_cast<size_t>(y) * d.width + x) * 4]; }

} // namespace

// The egg rests with its mask's box at 531..835 x 142..566 of the screen: the
// front layers are clear over the egg and opaque around the box, and the
// scene behind the egg is the mask's own colour, so nothing shows a seam.
TEST(GamePackage, TheNestWindowFitsTheEggAndItsMask) {
    const auto mask = picture("egg_mask.png");
    ASSERT_EQ(mask.width, 304);
    ASSERT_EQ(mask.height, 424);
    // Half the mask's size is taken off the centre (683, 354), giving 531 and 142. The halves are
    // written out as numbers, which is why the size is asserted first.
    const int left = 683 - 152, top = 354 - 212;
    // The mask's corner pixel stands for its whole surround. It must be opaque, or its colour
    // would say nothing about what is seen on screen.
    const uint8_t* sky = pixel(mask, 0, 0);
    ASSERT_EQ(sky[3], 255);
    const auto scene = picture("pozadi-game.png");
    // Above the nest the scene behind the mask box is the mask's colour.
    int behind = 0, mismatched = 0;
    // Stops at screen row 470, so 328 rows of 304 pixels are compared, 99712 in all.
    for (int y = 0; y < 470 - top; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const uint8_t* s = pixel(scene, left + x, top + y);
            ++behind;
            // Any differing channel counts the pixel once; alpha is left out of the comparison.
            mismatched += s[0] != sky[0] || s[1] != sky[1] || s[2] != sky[2];
        }
    // Counting first gives one message with a total instead of one for each wrong pixel.
    EXPECT_EQ(mismatched, 0) << "of " << behind;
    for (const char* front : {"pozadi-game-maska.png", "pozadi-game-maska-crazyEggs.png"}) {
        const auto layer = picture(front);
        ASSERT_EQ(layer.width, 1366) << front;
        // One counter for each way to fail: layer pixels that are not fully opaque outside the
        // box, and layer pixels that are not fully clear where the mask shows the egg.
        int hiddenEgg = 0, strayHoles = 0;
        for (int y = 0; y < layer.height; ++y)
            for (int x = 0; x < layer.width; ++x) {
                const int a = pixel(layer, x, y)[3];
                // The far edges are excluded, so the box covers columns 531 to 834 and rows 142 to
                // 565. This also keeps the mask lookup below inside its 304 x 424 pixels.
                const bool inBox = x >= left && x < left + mask.width && y >= top && y < top + mask.height;
                if (!inBox) {
                    // Even an alpha of 254 counts as a hole, so a softened edge must stay within
                    // the box.
                    strayHoles += a < 255;
                    continue;
                }
                // The egg inside its outline shows down to the nest's rim.
                if (y < 500 && pixel(mask, x - left, y - top)[3] == 0) hiddenEgg += a > 0;
            }
        EXPECT_EQ(strayHoles, 0) << front << ": see-through pixels outside the mask's box";
        EXPECT_EQ(hiddenEgg, 0) << front << ": the egg is covered above the nest";
    }
}
