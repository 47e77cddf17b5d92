/*
 * Checks the shared helpers around language choice, resource search paths, settings, store ids,
 * random numbers and node positions. Most tests write small JSON or plist files, set a device or
 * saved language, run the Shared call and then look at its public static fields, the engine's
 * search paths and a recording sound double. Choosing a language ties these together: an attempt
 * rebuilds the paths and uncaches sounds, then the translator accepts or refuses the code. The
 * language tests share a fixture because this state is global.
 */
#include "core/Shared.h"

#include "core/DataResult.h"
#include "core/Debugger.h"
#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"
#include "support/FrameworkState.h"
#include "text/Translator.h"
#include "ui/Director.h"

#include <gtest/gtest.h>

namespace {

using zl::Shared;

class SharedLanguage : public support::FrameworkStateTest {
protected:
    // A language the translator accepts: a ".json" in both folders.
    void offer(const std::string& code) {
        // The code itself is the text in both files, so a lookup tells which language was really
        // loaded.
        writeAsset("zllang/" + code + ".json", R"({"ZL":")" + code + R"("})");
        writeAsset("lang/" + code + ".json", R"({"GAME":")" + code + R"("})");
    }
    // A file of a downloaded pack, under the writable folder's "assets/".
    void writeableDirPack(const std::string& relative, const std::string& text) {
        writableDir.write("assets/" + relative, text);
    }
    std::vector<std::string> dimension7() { return support::journalOf("DiduduzeriDuriru.setDimension"); }
};

// One row of the choice: what is saved and offered, the attempts expected in order, and the code
// that must stand at the end.
struct Choice {
    const char* name;
    const char* saved;   // "set-0"; nullptr: none stored
    const char* device;  // device language
    std::vector<std::string> offered;
    std::vector<std::string> tries;  // codes that reached the search paths, in order
    const char* chosen;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class SharedLanguageChoice : public SharedLanguage, public ::testing::WithParamInterface<Choice> {};

TEST_P(SharedLanguageChoice, TriesInOrderUntilOneIsAccepted) {
    const Choice& c = GetParam();
    for (const auto& code : c.offered) offer(code);
    // A null row leaves the key absent, which is not the same as saving an empty code.
    if (c.saved != nullptr) engine::UserDefault::getInstance()->setStringForKey("set-0", c.saved);
    engine::Device::setLanguageCode(c.device);

    Shared::initLang();

    // The sound double notes the current language at each uncache, and refused attempts uncache
    // too, so this list is the full order of tries.
    EXPECT_EQ(sound.languagesAtUncache, c.tries);
    EXPECT_EQ(Shared::langString, c.chosen);
    EXPECT_EQ(zl::tr.getSearchPaths(), (std::vector<std::string>{"zllang", "lang"}));
    // The paths end up built for the code that stands.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front(),
              Shared::getWritablePath() + "/assets/all");
    EXPECT_EQ(Shared::paths[2], Shared::getWritablePath() + "/assets/" + c.chosen);
    // The 5 is the default for a missing value, so reading 0 shows that initLang really stored it.
    EXPECT_EQ(zl::DataResult("testLanguageIndex", true, 5).operator int(), 0);
}

// For device code "pt_BR" the full code is tried first, then its first two letters "pt", then
// "en". English ends the chain and stands even if its files are absent. A saved code goes ahead of
// the device's: with "de" saved and accepted, "fr" is never tried.
INSTANTIATE_TEST_SUITE_P(
    Shared, SharedLanguageChoice,
    ::testing::Values(
        Choice{"DeviceFiveLetters", nullptr, "pt_BR", {"pt_BR"}, {"", "pt_BR"}, "pt_BR"},
        Choice{"DeviceFirstTwoLetters", nullptr, "pt_BR", {"pt", "en"}, {"", "pt_BR", "pt"}, "pt"},
        Choice{"FallsToEnglish", nullptr, "pt_BR", {"en"}, {"", "pt_BR", "pt", "en"}, "en"},
        Choice{"EnglishStaysEvenRefused", nullptr, "pt_BR", {}, {"", "pt_BR", "pt", "en"}, "en"},
        Choice{"SavedChoiceFirst", "de", "fr", {"de", "fr"}, {"de"}, "de"},
        Choice{"RefusedSavedChoice", "xx", "fr", {"fr"}, {"xx", "fr"}, "fr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedLanguage, CorruptDownloadedPackFallsThroughToEnglish) {
    offer("en");
    writeAsset("zllang/xx.json", R"({"ZL":"xx"})");
    // The text breaks off inside a string. The packaged zllang file for "xx" is good, but a
    // language needs both of its files, so the whole code is refused.
    writeableDirPack("xx/SD/lang/xx.json", R"({"GAME": "cut sh)");
    engine::Device::setLanguageCode("xx");
    engine::LogCapture log;
    Shared::initLang();
    EXPECT_TRUE(log.contains("Translator: could not load file (lang/xx.json): Invalid JSON")) << log.text();
    EXPECT_EQ(Shared::langString, "en");
    EXPECT_EQ(zl::tr["GAME"].text, "en");
}

TEST_F(SharedLanguage, AcceptedCodeGoesToAnalyticsAndSoundsAreUncached) {
    // initLang is not called here, so the translator's folders have to be added by hand before a
    // code can be accepted.
    Shared::addLangPath("zllang");
    Shared::addLangPath("lang");
    offer("fr");
    sound.musicId = 7;
    ASSERT_TRUE(Shared::setLang_("fr"));
    EXPECT_FALSE(Shared::setLang_("zz"));
    // Two calls, two uncachings with music id 7: sounds are dropped for the refused "zz" as well,
    // while analytics hears only of "fr".
    EXPECT_EQ(sound.uncacheCalls, (std::vector<int>{7, 7}));
    EXPECT_EQ(dimension7(), (std::vector<std::string>{"DiduduzeriDuriru.setDimension(fr, 7)"}));
    // The refused "zz" emptied the texts but left the loaded language as it was.
    EXPECT_EQ(zl::tr.getLanguage(), "fr");
    // A key without a text comes back as itself, so an emptied table shows "GAME".
    EXPECT_EQ(zl::tr["GAME"].text, "GAME");
}

// The index stored before the run, the language it selects, and the index left for the next run.
struct Cycle {
    int stored;
    const char* language;
    int next;
};

TEST_F(SharedLanguage, Flag9CyclesThroughTheTestLanguages) {
    for (const char* code : {"en", "es_MX", "es", "ru", "zh", "fr", "de", "cs"}) offer(code);
    zl::Debugger::flag9 = true;
    // Eight languages, indexes 0 to 7: 7 is "cs" and wraps to 0. Indexes outside the range, such
    // as 12 and -3, count as 0, so they select "en" and leave 1.
    const Cycle cycles[] = {{7, "cs", 0}, {12, "en", 1}, {-3, "en", 1}, {0, "en", 1}, {2, "es", 3}};
    for (const Cycle& c : cycles) {
        // The translator is global and would carry the language of the previous round into this
        // one.
        support::resetTranslator();
        zl::DataResult("testLanguageIndex", true, 0) = c.stored;
        Shared::initLang();
        EXPECT_EQ(Shared::langString, c.language) << c.stored;
        EXPECT_EQ(zl::DataResult("testLanguageIndex", true, 0).operator int(), c.next) << c.stored;
    }
}

TEST_F(SharedLanguage, Flag9FallsBackToEnglishWhenTheCandidateIsRefused) {
    offer("en");
    zl::Debugger::flag9 = true;
    zl::DataResult("testLanguageIndex", true, 0) = 3;  // "ru", not offered
    Shared::initLang();
    EXPECT_EQ(sound.languagesAtUncache, (std::vector<std::string>{"ru", "en"}));
    // The index moves from 3 to 4 even though "ru" was refused, so the next run doesn't get stuck
    // on the same missing language.
    EXPECT_EQ(zl::DataResult("testLanguageIndex", true, 0).operator int(), 4);
}

TEST_F(SharedLanguage, DebugLanguageWinsOverTheSavedChoice) {
    offer("de");
    offer("en");
    engine::UserDefault::getInstance()->setStringForKey("set-0", "de");
    zl::Debugger::languageOnOff = true;
    // After the refusal the choice goes straight to "en"; the saved "de" is not tried, although
    // its files are there.
    zl::Debugger::languageText = "all";  // not a language: refused
    zl::DataResult("testLanguageIndex", true, 0) = 4;
    Shared::initLang();
    EXPECT_EQ(sound.languagesAtUncache, (std::vector<std::string>{"all", "en"}));
    // Without flag9 the stored index is put back from 4 to 0.
    EXPECT_EQ(zl::DataResult("testLanguageIndex", true, 0).operator int(), 0);
}

TEST_F(SharedLanguage, RightToLeftOnlyWhenAllowed) {
    Shared::setLangString("ar");
    EXPECT_FALSE(Shared::rtlActive);
    // Permission alone is not enough: rtlActive is worked out again by the setLangString calls
    // that follow, from the permission and the code together.
    Shared::enableRtlDirection();
    Shared::setLangString("he");
    EXPECT_TRUE(Shared::rtlActive);
    Shared::setLangString("en");
    EXPECT_FALSE(Shared::rtlActive);
}

// Builds the expected list independently: t is the temporary folder, w the writable one and l the
// language. In each pair t comes before w, and "all" before the language. Four base folders plus
// ten per resolution give 14 entries for SD alone and 24 with HD.
std::vector<std::string> expectedPaths(const std::string& t, const std::string& w, const std::string& l,
                                       bool retina) {
    std::vector<std::string> p = {t + "/assets/all", w + "/assets/all", t + "/assets/" + l, w + "/assets/" + l};
    for (const std::string& res : retina ? std::vector<std::string>{"HD", "SD"} : std::vector<std::string>{"SD"}) {
        for (const std::string& r : {res, "zl" + res}) {
            p.push_back(t + "/assets/all/" + r);
            p.push_back(w + "/assets/all/" + r);
            p.push_back(t + "/assets/" + l + "/" + r);
            p.push_back(w + "/assets/" + l + "/" + r);
        }
        p.push_back(res);
        p.push_back("zl" + res);
    }
    return p;
}

TEST_F(SharedLanguage, SearchPathsInOrderWithAndWithoutRetina) {
    const std::string t = writable() + "tmp";
    const std::string w = writable();
    EXPECT_EQ(Shared::getWritablePath(), t);
    EXPECT_EQ(Shared::getWritablePathLibrary(), w);

    Shared::initSearchPaths("de");
    EXPECT_EQ(Shared::paths.size(), 14u);
    EXPECT_EQ(Shared::paths, expectedPaths(t, w, "de", false));
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), Shared::paths);

    // A custom folder goes to the end of the current list, but a rebuild keeps it and moves it to
    // the front, hence 24 + 1 = 25 entries.
    Shared::pushCustomDir("/custom/one");
    EXPECT_EQ(Shared::paths.back(), "/custom/one");
    Shared::setRetinaMode(true);
    Shared::initSearchPaths("de");
    auto expected = expectedPaths(t, w, "de", true);
    expected.insert(expected.begin(), "/custom/one");
    EXPECT_EQ(Shared::paths.size(), 25u);
    EXPECT_EQ(Shared::paths, expected);
}

TEST_F(SharedLanguage, DownloadedFilesOverridePackagedOnes) {
    writeAsset("SD/images/a.txt", "packaged");
    Shared::initSearchPaths("de");
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("images/a.txt"), "packaged");
    // Each new file lands in a folder searched earlier than the last: the packaged "SD" folder,
    // then the writable folder, then the temporary one. The paths are not rebuilt in between, so a
    // remembered first result would still give "packaged".
    writableDir.write("assets/de/SD/images/a.txt", "downloaded");
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("images/a.txt"), "downloaded");
    writableDir.write("tmp/assets/all/SD/images/a.txt", "staged");
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("images/a.txt"), "staged");
}

TEST_F(SharedLanguage, AllLanguagesComeFromTheInfoPlist) {
    EXPECT_TRUE(Shared::getAllLanguages().empty());  // no info plist: empty, no throw
    writeAsset("ZeltoInfo.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>GameId</key><string>1</string></dict></plist>)");
    engine::LogCapture log;
    // The plist now exists but lacks the key: the result is still empty, and the log names what
    // was not found.
    EXPECT_TRUE(Shared::getAllLanguages().empty());
    EXPECT_TRUE(log.contains("languages"));
    writeAsset("ZeltoInfo.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>languages</key><array><string>en</string><string>pt_BR</string><string>cs</string></array></dict></plist>)");
    EXPECT_EQ(Shared::getAllLanguages(), (std::vector<std::string>{"en", "pt_BR", "cs"}));
}

TEST_F(SharedLanguage, SettingsAndStoreLookups) {
    // Nothing is stored yet, so these are the defaults: no runs, and the button shown.
    EXPECT_EQ(Shared::getNumberOfRuns(), 0);
    EXPECT_TRUE(Shared::showMoreGames());
    engine::UserDefault::getInstance()->setIntegerForKey("numberOfRuns", 4);
    engine::UserDefault::getInstance()->setBoolForKey("showMoreGamesButton", false);
    EXPECT_EQ(Shared::getNumberOfRuns(), 4);
    EXPECT_FALSE(Shared::showMoreGames());

    Shared::setNumberOfLevelsCount(60, 5);
    // The flag picks between the two numbers just set: false for the 60 levels, true for the 5
    // extras.
    EXPECT_EQ(Shared::getNumberOfLevelsCount(false), 60);
    EXPECT_EQ(Shared::getNumberOfLevelsCount(true), 5);

    Shared::setGameId("1");
    EXPECT_NE(Shared::getAppleId(), 0u);
    const std::string first = Shared::getAndroidId();
    Shared::setGameId("12");
    EXPECT_NE(Shared::getAndroidId(), first);
    Shared::setGameId("13");
    // An id without an Apple entry gives 0, which callers must treat as no id; the Android lookup
    // still returns a usable name.
    EXPECT_EQ(Shared::getAppleId(), 0u);
    EXPECT_EQ(Shared::getAndroidId(), "com.radurevavadoz.gateway");
}

TEST(SharedDirector, MadeOnceOnFirstRequest) {
    zl::Director* director = Shared::getDirectorInstance();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(Shared::getDirectorInstance(), director);
    EXPECT_EQ(Shared::directorInstance, director);
}

TEST(SharedRand, StaysInRangeAndAnEmptyRangeGivesItsStart) {
    // The upper bound is excluded, so 3 to 7 yields 3, 4, 5 or 6; repeated draws make a value
    // outside the range likely to show.
    for (int i = 0; i < 200; ++i) {
        const int v = Shared::rand(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
    }
    // From 5 up to but not including 5 there is no value to draw, so the start is returned, and
    // the log records the case.
    EXPECT_EQ(Shared::rand(5, 5), 5);
    engine::LogCapture log;
    (void)Shared::rand(-2, -2);
    EXPECT_TRUE(log.contains("std::rand -2"));
}

TEST(SharedAbsolutePosition, WalksUpThroughRotatedParents) {
    engine::Node* scene = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    scene->setIgnoreAnchorPointForPosition(true);
    parent->setIgnoreAnchorPointForPosition(true);
    parent->setRotation(90);
    parent->setPosition(100, 100);
    // The quarter turn carries the offset (10, 0) to (0, 10); added to the parent's (100, 100)
    // that gives (100, 110).
    child->setPosition(10, 0);
    scene->addChild(parent);
    parent->addChild(child);
    const engine::Vec2 p = Shared::getAbsolutePosition(child);
    EXPECT_NEAR(p.x, 100.f, 1e-4);
    EXPECT_NEAR(p.y, 110.f, 1e-4);

    // A parent that keeps its anchor moves its children back by it, scaled.
    parent->setRotation(0);
    parent->setIgnoreAnchorPointForPosition(false);
    parent->setContentSize(engine::Size(40, 20));
    parent->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The anchor sits at half of 40 by 20, so (20, 10), and doubles to (40, 20) with the scale.
    // The child's (10, 0) doubles to (20, 0), which puts it at (80, 80).
    parent->setScale(2.f);
    const engine::Vec2 q = Shared::getAbsolutePosition(child);
    EXPECT_NEAR(q.x, 100.f + 20.f - 40.f, 1e-4);
    EXPECT_NEAR(q.y, 100.f + 0.f - 20.f, 1e-4);
    // Frees the nodes made by create(), as no main loop drains the pool here; the node pointers
    // must not be used after this.
    engine::AutoreleasePool::current().clear();
}

} // namespace
