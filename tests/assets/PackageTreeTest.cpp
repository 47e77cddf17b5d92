// The generated package: every file the app reads on its live paths exists
// where its lookup finds it, and the lists and pictures hold what their
// readers need.
#include "Package.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using assets::packaged;

namespace {

// Takes a ready path, not a name to look up. A parse failure is recorded with the path, and the
// map is returned all the same, so callers must check for the keys they need.
engine::ValueMap plistMap(const fs::path& path) {
    engine::ValueMap map;
    std::string error;
    EXPECT_TRUE(engine::FileUtils::parseValueMap(assets::readFile(path), map, &error)) << path << ": " << error;
    return map;
}

} // namespace

// Joins the name straight to the package root. packaged() would not do, as it would also accept a
// copy in SD/ or zlSD/.
TEST(Package, FilesReadBeforeTheSearchPathsSitAtTheRoot) {
    for (const char* name : {"ZeltoInfo.plist", "zllists/Promo.plist", "images/general1.plist", "images/general1.png"})
        EXPECT_TRUE(fs::is_regular_file(support::assetDir() / name)) << name;
}

// Checked without the search folders as well, so a copy that lies only in one of them fails.
TEST(Package, SoundsAndCertificatesSitAtTheRoot) {
    for (const char* name : {"zlsounds/click.mp3", "zlsounds/photo.mp3", "client.pem", "cacert.pem"})
        EXPECT_TRUE(fs::is_regular_file(support::assetDir() / name)) << name;
}

// Collects fixed and generated names, then resolves each through FileUtils with the app's search
// folders instead of through the tests' own packaged().
TEST(Package, EveryFileOnALivePathIsFound) {
    std::vector<std::string> names{
        "zllists/Languages.plist", "zllists/Games.plist", "zllists/StoreLinks.plist", "zllists/DiplomaData.plist",
        "zlother/versions.txt", "zlother/stroke.fsh", "zlother/shade.fsh",
        "zlHTML/react/index.html", "zlHTML/react/app.js", "zlHTML/react/style.css", "zlHTML/fp.html", "zlHTML/mg.html",
        "zlfonts/DAVirIror-Bold.ttf", "zlfonts/DAVirIror-Regular.ttf", "zlfonts/NotoSans-Regular.ttf",
        "zlfonts/NotoSans-Bold.ttf", "zlfonts/DroidSansFallback.ttf", "zlfonts/fontawesome-webfont.ttf",
        "images/characters.png", "images/dialogs/top_bar.png", "images/dialogs/no_sound_symbol.png",
        "images/dialogs/timeout/illustration_tablet.png", "images/dialogs/timeout/illustration_mobile.png",
        "images/dialogs/release-notes/illustration.png", "images/dialogs/release-notes/illustration-phone.png",
        "images/dialogs/update_texture.png", "images/dialogs/download_bar_background.png",
        "images/internet_failed_conection_icon_mobile.png", "images/internet_failed_conection_icon_tablet.png",
        "images/settings/button_phone.png", "images/settings/button_tablet.png",
        "images/settings/gateway_login_button_mobile.png", "images/settings/gateway_login_button_tablet.png",
        "images/settings/circle_track_volume_sound.png", "images/settings/circle_track_volume_sound_phone.png",
        "images/settings/bubble_text.png", "images/settings/bubble_arrow.png",
        "images/settings/switch_timer_on.png", "images/settings/switch_timer_off.png",
        "images/settings/background_flags_tablet.png", "images/settings/scroll_ball_language_mobile.png",
        "images/settings/scroll_ball_language_tablet.png", "images/parental_lock/circleForeground.png",
        "images/parental_lock/circleBackground.png",
        "mainmenu/play.png", "mainmenu/play_hover.png", "mainmenu/more_games.png", "mainmenu/more_games_hover.png",
        "mainmenu/settings.png", "contextmenu/home_button.png", "contextmenu/mute_button.png",
        "contextmenu/main_button.png", "contextmenu/sound_button.png", "contextmenu/sound_disabled_button.png",
        "contextmenu/help_button.png"};
    for (const char* glp : {"GLMAA", "GLMAACopy", "QMATextureGLMAA", "QMAMainGLMAA", "QMAStencilGLMAA", "QMAFillGLMAA",
                            "MaskingNode", "LightsRadial", "LightsSpot", "TriFull", "TriSimply"})
        names.push_back(std::string("zlGLP/") + glp + ".glp");
    for (const char* animal : {"bear", "bird", "cat", "dog", "dolphine", "elephant", "frog", "horse"})
        names.push_back(std::string("images/parental_lock/animals/") + animal + ".png");
    // The pictures are numbered 1 to 26 without padding.
    for (int n = 1; n <= 26; ++n) names.push_back("images/dialogs/lineart/" + std::to_string(n) + ".png");
    // Each language needs five files: its texts in both language folders, its label hints and two
    // sizes of flag. A new entry in kLanguages therefore asks for all of them.
    for (const auto& code : assets::kLanguages) {
        names.push_back("zllang/" + code + ".json");
        names.push_back("zllang/" + code + ".cfg");
        names.push_back("lang/" + code + ".json");
        names.push_back("images/flags/" + code + ".png");
        names.push_back("images/flags/phone/" + code + ".png");
    }

    // Through the engine's own lookup, with the packaged folders the app
    // searches after start-up.
    auto* files = engine::FileUtils::getInstance();
    // The root and the search folders belong to a shared instance, so they must be set before the
    // first lookup and reset when the loop is done.
    files->setPackageRoot(support::assetDir().string());
    files->setSearchPaths({"SD", "zlSD"});
    for (const auto& name : names) {
        const std::string full = files->fullPathForFilename(name);
        // rfind with position 0 matches only at the very start, so this asks for a result that
        // begins with "assets/". Any other result counts as not found.
        EXPECT_EQ(full.rfind("assets/", 0), 0u) << name << " -> '" << full << "'";
    }
    // Leaves nothing behind for later tests. The loop above uses EXPECT, so this line is reached
    // even when names are missing.
    files->reset();
}

// Walks the whole package tree, so a new list is covered as soon as it is added, wherever it lies.
TEST(Package, EveryPlistParses) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(support::assetDir())) {
        if (entry.path().extension() != ".plist") continue;
        ++count;
        const std::string xml = assets::readFile(entry.path());
        engine::ValueMap map;
        // This list has an array at its root, which the map parser does not take, so it goes
        // through the vector reader.
        if (entry.path().filename() == "Languages.plist") {
            EXPECT_FALSE(engine::FileUtils::getValueVectorFromData(xml).empty()) << entry.path();
        } else {
            std::string error;
            EXPECT_TRUE(engine::FileUtils::parseValueMap(xml, map, &error)) << entry.path() << ": " << error;
            // A list that parses but holds nothing would leave its reader without data, so it
            // counts as a failure too.
            EXPECT_FALSE(map.empty()) << entry.path();
        }
    }
    // Without a lower limit, a wrong or empty package folder would pass with nothing checked.
    EXPECT_GE(count, 7);
}

TEST(Package, InfoPlistDescribesTheGame) {
    const auto info = plistMap(support::assetDir() / "ZeltoInfo.plist");
    // at() throws on a missing key, so the keys are asserted before they are read below.
    ASSERT_TRUE(info.count("GameName") && info.count("LevelsCount") && info.count("GameId") && info.count("languages"));
    EXPECT_EQ(info.at("GameName").getType(), engine::Value::Type::STRING);
    EXPECT_FALSE(info.at("GameName").asString().empty());
    EXPECT_EQ(info.at("LevelsCount").getType(), engine::Value::Type::INTEGER);
    EXPECT_GT(info.at("LevelsCount").asInt(), 0);
    // The id has to be a string because it serves as a key in the store link and diploma lists.
    EXPECT_EQ(info.at("GameId").getType(), engine::Value::Type::STRING);
    EXPECT_NE(info.at("GameId").asString(), "5");
    // No key: no background updater without an asset service.
    EXPECT_EQ(info.count("AutoUpdaterKey"), 0u);
    std::vector<std::string> languages;
    for (const auto& v : info.at("languages").asValueVector()) languages.push_back(v.asString());
    // Compares whole vectors, so the order of the languages counts and not only the set.
    EXPECT_EQ(languages, assets::kLanguages);
}

// The list must give the same codes in the same order as kLanguages, and with that as the info
// plist, each with a name to show.
TEST(Package, LanguageListNamesEveryOfferedLanguage) {
    const auto list = engine::FileUtils::getValueVectorFromData(assets::readFile(packaged("zllists/Languages.plist")));
    std::vector<std::string> codes;
    for (const auto& v : list) {
        const auto& entry = v.asValueMap();
        // Guards the at() calls that follow, which throw on a missing key.
        ASSERT_TRUE(entry.count("code") && entry.count("name"));
        EXPECT_FALSE(entry.at("name").asString().empty());
        codes.push_back(entry.at("code").asString());
    }
    EXPECT_EQ(codes, assets::kLanguages);
}

// Checks each entry for the three keys, for the form of its scheme and for an icon that can be
// found.
TEST(Package, PromoEntriesHaveSchemesAndIcons) {
    const auto promo = plistMap(support::assetDir() / "zllists/Promo.plist");
    ASSERT_FALSE(promo.empty());
    for (const auto& [id, value] : promo) {
        const auto& entry = value.asValueMap();
        ASSERT_TRUE(entry.count("promo") && entry.count("icon") && entry.count("urlscheme")) << id;
        EXPECT_EQ(entry.at("promo").getType(), engine::Value::Type::BOOLEAN) << id;
        const std::string scheme = entry.at("urlscheme").asString();
        // The reader cuts the last three characters.
        EXPECT_TRUE(scheme.size() > 3 && scheme.substr(scheme.size() - 3) == "://") << id;
        // The entry gives a bare icon name; the folder and the extension are added here.
        EXPECT_FALSE(packaged("icons/" + entry.at("icon").asString() + ".png").empty()) << id;
    }
}

// Follows the references between the lists: the info plist's GameId into the store links and the
// diploma data, and the store links' keys into the game list.
TEST(Package, GameListsAgree) {
    const auto info = plistMap(support::assetDir() / "ZeltoInfo.plist");
    const std::string gameId = info.at("GameId").asString();
    const auto games = plistMap(packaged("zllists/Games.plist"));
    ASSERT_FALSE(games.empty());
    for (const auto& [key, value] : games) {
        const auto& game = value.asValueMap();
        ASSERT_TRUE(game.count("urlscheme") && game.count("release_state")) << key;
        const auto& released = game.at("release_state").asValueMap();
        ASSERT_TRUE(released.count("android")) << key;
        // Only a game released on Android needs a store link. An entry without the store_link key
        // makes at() throw, which gtest also reports as a failure.
        if (released.at("android").asBool()) {
            EXPECT_FALSE(game.at("store_link").asValueMap().at("android").asString().empty()) << key;
        }
    }
    const auto storeLinks = plistMap(packaged("zllists/StoreLinks.plist"));
    ASSERT_TRUE(storeLinks.count(gameId));
    for (const auto& [key, value] : storeLinks.at(gameId).asValueMap()) {
        // A link to a game that is absent from the game list would lead nowhere.
        EXPECT_TRUE(games.count(key)) << key;
        EXPECT_TRUE(value.asValueMap().count("android")) << key;
    }
    const auto diploma = plistMap(packaged("zllists/DiplomaData.plist"));
    // This game must have a diploma entry of its own; the loop then holds every entry to the same
    // form.
    ASSERT_TRUE(diploma.count(gameId));
    for (const auto& [id, value] : diploma) {
        const auto& entry = value.asValueMap();
        for (const char* key : {"and_store", "amz_store", "urlscheme"}) EXPECT_FALSE(entry.at(key).asString().empty()) << id << " " << key;
        const auto& released = entry.at("release_state").asValueMap();
        EXPECT_TRUE(released.count("android") && released.count("amazon")) << id;
    }
}

// Splits the file into lines and picks them by first letter, so a line that starts with 'b' or 'z'
// must have exactly the expected form.
TEST(Package, VersionFileGivesBothBuildNumbers) {
    const std::string text = assets::readFile(packaged("zlother/versions.txt"));
    // Start at 0 so that a missing line fails the checks at the end.
    int build = 0, kit = 0;
    for (size_t start = 0; start < text.size();) {
        // Either character ends a line, so "\r\n" yields an extra empty line, which the tests
        // below pass over.
        size_t end = text.find_first_of("\r\n", start);
        // The last line may lack a line break. end is then the text's size, and start moves one
        // past it, which ends the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == 'b') {
            // %i also accepts octal and hexadecimal, so a number written with a leading zero is
            // read in base 8: "010" gives 8.
            EXPECT_EQ(std::sscanf(line.c_str(), "build: %i", &build), 1) << line;
        }
        if (!line.empty() && line[0] == 'z') {
            EXPECT_EQ(std::sscanf(line.c_str(), "zlkit: %i", &kit), 1) << line;
        }
        start = end + 1;
    }
    EXPECT_GT(build, 0);
    EXPECT_GT(kit, 0);
}

// Decodes every .png in the tree, including pictures that no other test names.
TEST(Package, EveryPictureIsAReadablePng) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(support::assetDir())) {
        if (entry.path().extension() != ".png") continue;
        ++count;
        assets::PngSize size;
        EXPECT_TRUE(assets::pngSize(entry.path(), size)) << entry.path();
        EXPECT_GT(size.width, 0) << entry.path();
    }
    // A lower limit, so that an empty or wrong folder cannot pass.
    EXPECT_GT(count, 100);
}

// The pictures are stretched around a middle rectangle, so their size must be twice the border
// plus the middle.
TEST(Package, NineSlicePicturesFitTheirInsets) {
    struct Case {
        const char* name;
        float x, y, w, h;
    };
    // Each row gives the border (x, y) and the middle's size (w, h). For bubble_text.png that is 2
    // * 15 + 152 = 182 in both directions.
    const Case cases[] = {
        {"images/dialogs/top_bar.png", 9, 9, 4.5f, 2.5f},
        {"images/settings/text_box_gray.png", 9, 9, 4.5f, 2.5f},
        {"images/settings/button_phone.png", 39.5f, 39.5f, 1, 1},
        {"images/settings/button_tablet.png", 32.5f, 32.5f, 1, 1},
        {"images/settings/bubble_text.png", 15, 15, 152, 152},
        {"images/settings/scroll_ball_language_mobile.png", 35, 34, 2, 2},
        {"images/settings/scroll_ball_language_tablet.png", 11.5f, 14.5f, 2, 2},
    };
    for (const auto& c : cases) {
        assets::PngSize size;
        ASSERT_TRUE(assets::pngSize(packaged(c.name), size)) << c.name;
        // The centre rectangle leaves equal borders on both sides.
        EXPECT_NEAR(size.width, 2 * c.x + c.w, 1.0f) << c.name;
        // A tolerance of one pixel is needed because some sums are not whole: 2 * 9 + 2.5 = 20.5
        // is met by a height of 20 or 21.
        EXPECT_NEAR(size.height, 2 * c.y + c.h, 1.0f) << c.name;
    }
}

// Checks relations between pictures, and single limits that the drawing code depends on, where an
// exact size does not matter.
TEST(Package, PicturesHaveTheSizesTheirUsersAssume) {
    assets::PngSize stripes, fore, back, mainButton;
    ASSERT_TRUE(assets::pngSize(packaged("images/dialogs/update_texture.png"), stripes));
    // Repeated with GL_REPEAT, which ES 2 allows only on power-of-two sizes.
    EXPECT_EQ(stripes.width & (stripes.width - 1), 0);
    // n & (n - 1) clears the lowest set bit and leaves 0 only for a power of two: 64 & 63 is 0,
    // but 96 & 95 is 64.
    EXPECT_EQ(stripes.height & (stripes.height - 1), 0);
    ASSERT_TRUE(assets::pngSize(packaged("images/parental_lock/circleForeground.png"), fore));
    ASSERT_TRUE(assets::pngSize(packaged("images/parental_lock/circleBackground.png"), back));
    // The two circles must match exactly in size.
    EXPECT_EQ(fore.width, back.width);
    EXPECT_EQ(fore.height, back.height);
    ASSERT_TRUE(assets::pngSize(packaged("contextmenu/main_button.png"), mainButton));
    EXPECT_EQ(mainButton.width, 80);  // its icon is drawn at (40, 40)
    for (const auto& code : assets::kLanguages) {
        assets::PngSize tablet, phone;
        ASSERT_TRUE(assets::pngSize(packaged("images/flags/" + code + ".png"), tablet)) << code;
        ASSERT_TRUE(assets::pngSize(packaged("images/flags/phone/" + code + ".png"), phone)) << code;
        EXPECT_LT(tablet.height, 90) << code;  // the tablet grid steps 90 points
        // The phone flag is the wider of the two, contrary to what the folder names suggest, so
        // swapping the folders fails here.
        EXPECT_GT(phone.width, tablet.width) << code;
    }
}

// Every frame of a sheet lies inside its texture, apart from the others.
void expectFramesInside(const fs::path& sheet) {
    // Adds the sheet's path to every failure below, since the messages themselves name only the
    // frame.
    SCOPED_TRACE(sheet.string());
    const auto root = plistMap(sheet);
    // An ASSERT here leaves only this function, so the caller goes on to the next sheet.
    ASSERT_TRUE(root.count("frames") && root.count("metadata"));
    const std::string texture = root.at("metadata").asValueMap().at("textureFileName").asString();
    assets::PngSize size;
    // The texture is looked for beside its sheet, not through the search folders.
    ASSERT_TRUE(assets::pngSize(sheet.parent_path() / texture, size));
    struct Box {
        float x, y, w, h;
    };
    std::vector<std::pair<std::string, Box>> boxes;
    for (const auto& [name, value] : root.at("frames").asValueMap()) {
        const auto& frame = value.asValueMap();
        Box b{};
        // Fills the four fields of b from the frame's text and returns false when the text is not
        // a rectangle.
        ASSERT_TRUE(engine::SpriteFrameCache::parseRect(frame.at("frame").asString(), b.x, b.y, b.w, b.h)) << name;
        const bool rotated = frame.count("rotated") && frame.at("rotated").asBool();
        // A rotated frame lies on the sheet turned by 90 degrees while its size is given unturned,
        // so one of 120 x 110 takes up 110 x 120 there.
        if (rotated) std::swap(b.w, b.h);
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.w > 0 && b.h > 0 && b.x + b.w <= size.width && b.y + b.h <= size.height) << name;
        // Compares with the frames seen so far only, which covers each pair once. Shared edges are
        // allowed: a box that ends at x 10 is apart from one that starts at 10.
        for (const auto& [other, o] : boxes) {
            const bool apart = b.x >= o.x + o.w || o.x >= b.x + b.w || b.y >= o.y + o.h || o.y >= b.y + b.h;
            EXPECT_TRUE(apart) << name << " overlaps " << other;
        }
        // Added after the comparison, or the frame would overlap itself.
        boxes.emplace_back(name, b);
    }
}

// The names must match the sheet's keys exactly, including their folder part; these are frame
// names and not files on disk.
TEST(Package, SharedSheetHoldsEveryFrameTheButtonsUse) {
    // Copies the frames, because the map returned by plistMap is a temporary that is gone at the
    // end of this statement. A reference would dangle.
    const auto frames = plistMap(support::assetDir() / "images/general1.plist").at("frames").asValueMap();
    for (const char* name : {"buttons/mute.png", "buttons/mute-hover.png", "buttons/mute-x.png", "buttons/mute-x-hover.png",
                             "buttons/help.png", "buttons/help-hover.png", "buttons/foto2.png", "buttons/foto2-hover.png",
                             "buttons/playNext.png", "buttons/playNext-hover.png", "buttons/restart.png",
                             "buttons/restart-hover.png", "buttons/btn_blue.png", "buttons/btn_blue_hover.png",
                             "buttons/pause.png", "buttons/pause_hover.png", "more_games/btn_open_normal.png",
                             "more_games/btn_open_hover.png"})
        EXPECT_TRUE(frames.count(name)) << name;
}

// Finds the sheets by their content: any plist with a "frames" entry counts as one.
TEST(Package, EverySheetsFramesLieInsideItsTexture) {
    int sheets = 0;
    for (const auto& entry : fs::recursive_directory_iterator(support::assetDir())) {
        if (entry.path().extension() != ".plist") continue;
        engine::ValueMap map;
        // Lists with another root or without frames are skipped in silence. plistMap would record
        // a failure for them, and broken plists are already reported by EveryPlistParses.
        if (!engine::FileUtils::parseValueMap(assets::readFile(entry.path()), map) || !map.count("frames")) continue;
        ++sheets;
        expectFramesInside(entry.path());
    }
    // Shows that the filter above did let sheets through.
    EXPECT_GE(sheets, 2);
}

// Searches the page, its script and its style as plain text for anything that would reach outside
// the page's folder.
TEST(Package, WebPageIsSelfContained) {
    const std::string page = assets::readFile(packaged("zlHTML/react/index.html"));
    const std::string script = assets::readFile(packaged("zlHTML/react/app.js"));
    const std::string style = assets::readFile(packaged("zlHTML/react/style.css"));
    // The web view loads nothing but packaged files of the page's own folder.
    for (const std::string* text : {&page, &script, &style}) {
        // "//" catches full addresses as well as those without a scheme, and "../" any step out of
        // the folder.
        for (const char* remote : {"src=\"http", "href=\"http", "url(\"http", "url(http", "//", "../"}) {
            // The script is excused from the "//" pattern alone; the other patterns still apply to
            // it.
            if (std::string(remote) == "//" && text == &script) continue;  // the script's comments
            EXPECT_EQ(text->find(remote), std::string::npos) << remote;
        }
        EXPECT_EQ(text->find("fetch("), std::string::npos);
        EXPECT_EQ(text->find("XMLHttpRequest"), std::string::npos);
    }
    // The page brings its own copies of the fonts, because it may not reach up into zlfonts.
    for (const char* font : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "fontawesome-webfont.ttf"})
        EXPECT_TRUE(fs::exists(packaged(std::string("zlHTML/react/fonts/") + font))) << font;
    // The commands it sends; links and music are not the page's to touch here.
    for (const char* command : {"isReady", "getViewId", "close", "sendAnalytics"})
        EXPECT_NE(script.find(std::string("\"") + command + "\""), std::string::npos) << command;
    // The quotes are part of the search, so only a complete string literal matches and a longer
    // name that contains the command does not.
    for (const char* command : {"openUrl", "pauseMusic"})
        EXPECT_EQ(script.find(std::string("\"") + command + "\""), std::string::npos) << command;
    EXPECT_EQ(page.find("mailto:"), std::string::npos);
    EXPECT_NE(script.find("window.device"), std::string::npos);
}

// Every text the page shows by key is in the language files (which all hold
// the same keys), the game names of the packaged game list among them.
TEST(Package, WebPageTextsExistInTheLanguageFiles) {
    const std::string page = assets::readFile(packaged("zlHTML/react/index.html"));
    const std::string script = assets::readFile(packaged("zlHTML/react/app.js"));
    // A set, so a key used in several places is looked up once.
    std::set<std::string> keys;
    // Matches both data-text and data-label; the key itself is capture group 1.
    const std::regex attribute("data-(?:text|label)=\"([A-Z0-9_]+)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), attribute); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    // Takes whole string literals that begin with WEB_ or LABEL_. The bare prefix "WEB_GAME_"
    // matches as well but is no key, so it is left out and the full game keys are built below.
    const std::regex literal("\"((?:WEB|LABEL)_[A-Z0-9_]+)\"");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), literal); it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "WEB_GAME_") keys.insert((*it)[1]);
    const engine::ValueMap games = engine::FileUtils::getInstance()->getValueMapFromFile(packaged("zllists/Games.plist").string());
    ASSERT_FALSE(games.empty());
    for (const auto& entry : games) {
        std::string key = "WEB_GAME_";
        // Letters become capitals and anything but letters and digits an underscore, so "my-game2"
        // gives WEB_GAME_MY_GAME2. The cast is needed because isalnum is undefined for negative
        // char values.
        for (const char c : entry.first) key += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
        keys.insert(key);
    }
    // Guards against patterns that no longer match the page, which would leave little to look up.
    EXPECT_GE(keys.size(), 20u);
    const std::string english = assets::readFile(packaged("zllang/en.json"));
    // Looks for the quoted key followed directly by a colon, so the same word inside a text does
    // not count. The file must therefore have no blank before its colons.
    for (const std::string& key : keys) EXPECT_NE(english.find("\"" + key + "\":"), std::string::npos) << key;
}
