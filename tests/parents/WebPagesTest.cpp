#include "parents/ForParents.h"
#include "parents/MoreGames.h"
#include "parents/WebViewReact.h"
#include "parents/WebViewUtils.h"

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/WebView.h"
#include "support/DialogStage.h"
#include "support/EngineStage.h"
#include "support/FrameworkState.h"
#include "support/Jvm.h"
#include "support/Paths.h"
#include "support/TempDir.h"
#include "text/Translator.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>

namespace {

// Each entry covers one case: eggs and stars are released on android, hearts is not, broken has an
// integer and a string where a string and a dictionary belong, and nolink is released but has
// neither a store link nor a URL scheme. The expected documents further down depend on these five,
// so a new released entry changes the storeLinks text.
const char* const kGames = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>eggs</key><dict>
    <key>urlscheme</key><string>eggpainteggs://</string>
    <key>release_state</key><dict><key>android</key><true/></dict>
    <key>store_link</key><dict><key>android</key><string>https://store.example/eggs</string></dict>
  </dict>
  <key>stars</key><dict>
    <key>urlscheme</key><string>eggpaintstars://</string>
    <key>release_state</key><dict><key>android</key><true/></dict>
    <key>store_link</key><dict><key>android</key><string>https://store.example/stars</string></dict>
  </dict>
  <key>hearts</key><dict>
    <key>urlscheme</key><string>eggpainthearts://</string>
    <key>release_state</key><dict><key>android</key><false/></dict>
    <key>store_link</key><dict><key>android</key><string>https://store.example/hearts</string></dict>
  </dict>
  <key>broken</key><dict>
    <key>urlscheme</key><integer>7</integer>
    <key>release_state</key><string>yes</string>
  </dict>
  <key>nolink</key><dict>
    <key>release_state</key><dict><key>android</key><true/></dict>
  </dict>
</dict></plist>)";

// The outer key is the id of the running game, the same "34" that SetUp puts into Shared::gameId.
// For that id the eggs link here replaces the one in the games list; stars has no entry and keeps
// its general link.
const char* const kStoreLinks = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>34</key><dict>
    <key>eggs</key><dict><key>android</key><string>https://store.example/eggs?from=34</string></dict>
  </dict>
</dict></plist>)";

// The layer on a running stage with its own package, writable folder and
// recording sound back-end.
class WebLayer : public support::StageTest {
protected:
    // The base stage comes up first and the shared Java and framework state is reset before the
    // game id and language are set, so values left by an earlier test cannot leak in.
    void SetUp() override {
        support::StageTest::SetUp();
        support::resetJava();
        support::resetFrameworkState();
        zl::Shared::gameId = "34";
        zl::Shared::langString = "en";
        package.write("zlHTML/react/index.html", "<html><body>page</body></html>");
        package.write("zllists/Games.plist", kGames);
        package.write("zllists/StoreLinks.plist", kStoreLinks);
        // FileUtils is a singleton, so both roots point into this fixture's temporary folders
        // until TearDown resets it.
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(package.path().string());
        files->setWritablePath(writable.withSlash());
        // Reloaded after the writable path has changed, so that the settings belong to this test's
        // folder and not to the previous one.
        engine::UserDefault::reload();
        // The old engine is remembered before it is replaced, because TearDown has to hand it
        // back.
        previousSound_ = zl::SoundsController::shared()->getAudioEngine();
        zl::SoundsController::shared()->setAudioEngine(&sound);
    }
    // The web view goes while the stage and the recording engine still exist. The controller must
    // then get its old engine back, since sound is a member of the fixture and dies with it; a
    // pointer left behind would dangle in the next test.
    void TearDown() override {
        zl::WebViewReact::removeWebView();
        zl::SoundsController::shared()->setAudioEngine(previousSound_);
        engine::FileUtils::getInstance()->reset();
        // Runs after the file paths were reset, so this test's stored values, such as a changed
        // effects volume, do not stay in memory.
        engine::UserDefault::reload();
        support::resetFrameworkState();
        support::StageTest::TearDown();
    }

    // Opens a page and lets it slide in.
    zl::WebViewReact* openForParents(std::function<void()> onHidden = {}) {
        zl::ForParents::create(std::move(onHidden))->show();
        // Long enough for the delay before the slide and the slide itself: the first test finds
        // the page still not shown after 0.1 s and shown after 1.1 s in total.
        run(1.1f);
        return zl::WebViewReact::getInstance();
    }
    zl::WebViewReact* openMoreGames(const std::string& game) {
        zl::MoreGames::create({})->show(game);
        run(1.1f);
        return zl::WebViewReact::getInstance();
    }
    // Returns a copy of everything evaluated so far, including what the opening itself sent. A
    // test interested in one command notes the size first and looks at the tail.
    static std::vector<std::string> scripts() {
        return zl::WebViewReact::getInstance()->getWebView()->getEvaluatedScripts();
    }
    // Plays the page's part: the page talks to the app by navigating to a URL, and this feeds such
    // a URL to the web view. The instance must already have been opened.
    static void command(const std::string& url) { zl::WebViewReact::getInstance()->getWebView()->simulateNavigation(url); }
    static std::vector<std::string> tags() { return support::journalOf("DiduduzeriDuriru.tagEvent"); }

    support::TempDir package;
    support::TempDir writable;
    support::RecordingSoundEngine sound;

private:
    // Borrowed from the controller for the length of one test; the fixture does not delete it.
    zl::SoundEngine::Abstract_SoundEngine* previousSound_ = nullptr;
};

// Wraps a document in the call the page receives. Comparisons are made on the complete text, so
// blanks inside the document count too.
std::string statement(const std::string& document) { return "window.device.sendData(" + document + ")"; }

// Follows one layer through opening, closing and reopening. The close command carries a parameter
// to show that the query is split off before the command is recognised.
TEST_F(WebLayer, ForParentsSlidesInAfterAFifthOfASecondAndCloseWithParametersHidesIt) {
    int hidden = 0;
    zl::ForParents::create([&] { ++hidden; })->show();
    zl::WebViewReact* web = zl::WebViewReact::getInstance();
    EXPECT_EQ(web->getParent(), scene());
    EXPECT_EQ(web->getView(), "for-parents");
    run(0.1f);
    EXPECT_FALSE(web->isShown());
    run(1.0f);
    EXPECT_TRUE(web->isShown());
    EXPECT_TRUE(web->getWebView()->isShown());
    EXPECT_EQ(web->getPageLayer()->getPosition(), engine::Vec2(0.f, 0.f));
    // Loaded once, from the package.
    const auto page = (package.path() / "zlHTML/react/index.html").lexically_normal().string();
    // Comparing the complete list checks the address and also that there was a single load.
    EXPECT_EQ(web->getWebView()->getLoadedURLs(), std::vector<std::string>{"file://" + page});
    EXPECT_EQ(support::journalOf("DiduduzeriDuriru.tagEvent").front(),
              "DiduduzeriDuriru.tagEvent(Main Menu Click, {action=For Parents Clicked})");

    // Drops the click tag recorded on opening, so that the single tag expected below can come only
    // from the closing.
    support::clearJournal();
    command("zelto://close?x=1");
    EXPECT_EQ(hidden, 0);  // called when the page has slid out
    run(0.6f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(web->isShown());
    EXPECT_FALSE(web->getWebView()->isShown());
    EXPECT_FALSE(web->getPageLayer()->isVisible());
    ASSERT_EQ(tags().size(), 1u);
    EXPECT_NE(tags()[0].find("Web Component"), std::string::npos) << tags()[0];
    EXPECT_NE(tags()[0].find("For Parents"), std::string::npos) << tags()[0];

    // A second opening reuses the layer and the loaded page.
    zl::ForParents::create({})->show();
    run(1.1f);
    EXPECT_TRUE(web->isShown());
    // Still the one URL from the first opening: sliding in again must not load the page a second
    // time.
    EXPECT_EQ(web->getWebView()->getLoadedURLs().size(), 1u);
}

TEST_F(WebLayer, IsReadySendsThePageDataInItsFixedOrder) {
    support::setDeviceFact("schemes", "https://,eggpaintstars://,radurevavadoz://");
    openForParents();
    // Opening has already evaluated scripts, so the count is taken here and just the part after it
    // is compared.
    const size_t before = scripts().size();
    command("zelto://isReady");
    const std::vector<std::string> all = scripts();
    const std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
    // Has to be fatal, because the lines below index up to sent[8] and would read past the end of
    // a shorter vector.
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[0], statement(R"({ "app" : { "currentGame" : "34" } })"));
    // rfind with position 0 can match only at the very start, which makes this a prefix test. The
    // texts themselves depend on the language files and are left open.
    EXPECT_EQ(sent[1].rfind(R"(window.device.sendData({ "app" : { "texts" : {)", 0), 0u) << sent[1];
    EXPECT_EQ(sent[2], statement(R"({ "app" : { "platform" : "android" } })"));
    EXPECT_EQ(sent[3], statement(R"({ "app" : { "language" : "en" } })"));
    EXPECT_EQ(sent[4], statement(R"({ "app" : { "disableLinks" : "true" } })"));
    EXPECT_EQ(sent[5], statement(R"({ "app" : { "disableBadges" : "true" } })"));
    EXPECT_EQ(sent[6], statement(R"({ "app" : { "buildfor" : "china" } })"));
    // Released games only; this app's own link wins; an entry with missing or
    // wrong-typed keys is neither released nor installed.
    EXPECT_EQ(sent[7], statement(R"({ "app" : { "storeLinks" : { "eggs" : "https://store.example/eggs?from=34", )"
                                 R"("nolink" : "", "stars" : "https://store.example/stars" } } })"));
    EXPECT_EQ(sent[8], statement(R"({ "app" : { "installedGames" : [ "stars", "radurevavadoz://" ] } })"));
}

TEST_F(WebLayer, DebugFlagSixAddsDebugEnabledAndNothingReleasedGivesTheEmptyMap) {
    package.write("zllists/Games.plist", R"(<plist version="1.0"><dict>
        <key>hearts</key><dict><key>release_state</key><dict><key>android</key><false/></dict></dict>
        </dict></plist>)");
    zl::Debugger::flag6 = true;
    openForParents();
    const size_t before = scripts().size();
    command("zelto://isReady");
    const std::vector<std::string> all = scripts();
    const std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
    ASSERT_EQ(sent.size(), 10u);
    // The debug document takes index 7, between buildfor and storeLinks, and moves the last two to
    // 8 and 9. That makes ten statements in place of nine.
    EXPECT_EQ(sent[7], statement(R"({ "debug" : { "enabled" : true } })"));
    // An empty map keeps the blank after its opening brace and the one before its closing brace,
    // hence two blanks in a row; the empty list below does the same.
    EXPECT_EQ(sent[8], statement(R"({ "app" : { "storeLinks" : {  } } })"));
    EXPECT_EQ(sent[9], statement(R"({ "app" : { "installedGames" : [  ] } })"));
}

TEST_F(WebLayer, ViewsAndTheSelectedGameAreSentOnEveryOpeningAndOnGetViewId) {
    openMoreGames("com.example.other");
    std::vector<std::string> sent = scripts();
    ASSERT_GE(sent.size(), 2u);
    // The view is sent before the selected game, so on opening they are the last two statements in
    // this order.
    EXPECT_EQ(sent[sent.size() - 2], statement(R"({ "app" : { "currentView" : "more-games" } })"));
    EXPECT_EQ(sent.back(), statement(R"({ "app" : { "moreGames" : { "selectedGame" : "com.example.other" } } })"));
    command("zelto://getViewId");
    // getViewId repeats the same pair, adding two statements. The misspelt command further down
    // adds none, which shows that commands are compared whole and not by their beginning.
    EXPECT_EQ(scripts().size(), sent.size() + 2);
    EXPECT_EQ(scripts().back(), sent.back());
    command("zelto://getViewIdX");  // not a command
    EXPECT_EQ(scripts().size(), sent.size() + 2);
}

// With an empty name the view document is the last one sent, as no selectedGame document follows
// it. The closing tag then has How=For Parents although Open still names More Games.
TEST_F(WebLayer, AnEmptyGameSendsNoSelectedGameAndHidesAsForParents) {
    zl::WebViewReact* web = openMoreGames("");
    EXPECT_EQ(scripts().back(), statement(R"({ "app" : { "currentView" : "more-games" } })"));
    support::clearJournal();
    command("zelto://close");
    run(0.6f);
    ASSERT_EQ(tags().size(), 1u);
    EXPECT_NE(tags()[0].find("How=For Parents"), std::string::npos) << tags()[0];
    EXPECT_NE(tags()[0].find("Open=More Games"), std::string::npos) << tags()[0];
    EXPECT_FALSE(web->isShown());
}

TEST_F(WebLayer, SendAnalyticsTagsThePrettySectionWithTheOtherPairsDecoded) {
    openForParents();
    support::clearJournal();
    // The section is turned into its display name, "About Game", and disappears as a pair of its
    // own, while what=two%20words arrives decoded.
    command("zelto://sendAnalytics?section=for-parents&what=two%20words");
    // Without a section nothing is tagged, so the count below stays at one.
    command("zelto://sendAnalytics?what=no-section");
    ASSERT_EQ(tags().size(), 1u);
    EXPECT_NE(tags()[0].find("About Game"), std::string::npos) << tags()[0];
    EXPECT_NE(tags()[0].find("two words"), std::string::npos) << tags()[0];
    EXPECT_EQ(tags()[0].find("section"), std::string::npos) << tags()[0];
}

// The times matter: the first command comes at 0 s, the second at 0.5 s, and the lock is read at
// 1.05 s. Had the second restarted the lock, it would hold until 1.5 s and the check would fail.
TEST_F(WebLayer, ASecondOpenUrlWithinASecondIsIgnored) {
    zl::WebViewReact* web = openMoreGames("");
    command("zelto://openUrl?url=https://store.example/eggs&type=store");
    EXPECT_TRUE(web->isOpenUrlLocked());
    run(0.5f);
    command("zelto://openUrl?url=https://store.example/eggs&type=store");
    run(0.55f);
    // Only the first started the lock's second.
    EXPECT_FALSE(web->isOpenUrlLocked());
    // Links are disabled in this game: nothing opened, no gate.
    EXPECT_TRUE(support::journalOf("HelperExt.openUrl").empty());
    EXPECT_TRUE(web->getWebView()->isShown());
}

// The URL comes from the page and may contain percent signs. Used as a printf format, %s, %n and
// %d would reach for arguments that were never passed, which is undefined behaviour, so the log
// has to show them unchanged.
TEST_F(WebLayer, CommandUrlsAreLoggedAsTextNeverAsTheFormat) {
    openForParents();
    engine::LogCapture log;
    command("zelto://x%s%n%d");
    EXPECT_TRUE(log.contains("[WEBVIEW] JS CALLBACK zelto://x%s%n%d")) << log.text();
}

// Back over the page: the page hides, the scene's own back (here the
// menu's exit question) is not asked; the next back reaches the scene.
class SceneBack : public zl::BackKeyDelegate {
public:
    // Counts the presses that get past the page to the scene's own handler.
    bool backPressed() override {
        ++presses;
        return true;
    }
    int presses = 0;
};

TEST_F(WebLayer, BackHidesTheShownPageBeforeTheScenesOwnBack) {
    SceneBack menu;
    // Registered before the page opens, yet the first press must go to the page.
    zl::BackKeyController::shared()->addDelegate(&menu, 1);
    int hidden = 0;
    zl::WebViewReact* web = openForParents([&] { ++hidden; });
    support::pressBack();
    EXPECT_EQ(menu.presses, 0);
    // The state flips at the press itself, but the onHidden callback is checked after the slide
    // has had time to finish.
    EXPECT_FALSE(web->isShown());
    run(0.6f);
    EXPECT_EQ(hidden, 1);
    support::pressBack();
    EXPECT_EQ(menu.presses, 1);
    // The second press finds no shown page, so the callback has still run just once.
    EXPECT_EQ(hidden, 1);
    // menu lives on this test's stack and the controller is shared, so it has to be taken out
    // before the function ends. The checks in between are non-fatal and cannot skip this line.
    zl::BackKeyController::shared()->removeDelegate(&menu);
}

TEST_F(WebLayer, PauseMusicThenBackRestoresTheMusicAndTheEffectsVolume) {
    // A stored value other than 0 and 1 shows where the restored volume comes from: 0.7 can be
    // neither the muted level nor the default of 1 passed below.
    engine::UserDefault::getInstance()->setFloatForKey("EffectsVolume", 0.7f);
    zl::WebViewReact* web = openForParents();
    command("zelto://pauseMusic");
    EXPECT_EQ(sound.musicPauses, 1);
    // Guards the back() call in the next line, which is undefined on an empty vector.
    ASSERT_FALSE(sound.effectsVolumes.empty());
    EXPECT_EQ(sound.effectsVolumes.back(), 0.f);
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("EffectsVolume", 1.f), 0.7f);  // not saved
    // Calls the layer's handler directly, without going through the back key controller.
    web->backPressed();
    run(0.6f);
    EXPECT_EQ(sound.musicResumes, 1);
    EXPECT_FLOAT_EQ(sound.effectsVolumes.back(), 0.7f);

    // Paused and resumed by the page: hiding has nothing more to restore.
    openForParents();
    command("zelto://pauseMusic");
    command("zelto://resumeMusic");
    command("zelto://close");
    run(0.6f);
    // The counter runs on from the first half: one resume from hiding, one from the page's own
    // resumeMusic. A third would mean that closing resumed music that was already playing.
    EXPECT_EQ(sound.musicResumes, 2);
}

TEST_F(WebLayer, AFreedLayerLeavesNoInstanceAndLeavingTheSceneDropsItsBackKey) {
    {
        // Never attached (no running scene to take it): freed with the pool.
        (void)zl::WebViewReact::getInstance();
        EXPECT_TRUE(zl::WebViewReact::isInitiated());
        // Clearing the pool drops the reference that kept the unattached layer alive. Its end must
        // also clear the static instance, or the next getInstance would return freed memory.
        engine::AutoreleasePool::current().clear();
        EXPECT_FALSE(zl::WebViewReact::isInitiated());
    }
    SceneBack menu;
    zl::BackKeyController::shared()->addDelegate(&menu, 1);
    zl::WebViewReact* web = openForParents();
    // The extra reference keeps the layer alive after it leaves the scene. The press that follows
    // therefore shows that leaving, not destruction, removed its back key handling.
    web->retain();
    web->removeFromParent();  // the scene goes without the bar's removal
    support::pressBack();
    EXPECT_EQ(menu.presses, 1);
    // Gives up the last reference; from here on web must not be used, so the check goes through
    // the static isInitiated.
    web->release();
    EXPECT_FALSE(zl::WebViewReact::isInitiated());
    zl::BackKeyController::shared()->removeDelegate(&menu);
}

TEST_F(WebLayer, APageOnTheWritableSearchPathIsNeverLoaded) {
    const auto planted = writable.write("tmp/zlHTML/react/index.html", "<script>location='zelto://openUrl'</script>");
    auto* files = engine::FileUtils::getInstance();
    // Puts the writable folder ahead of the package, as downloaded content could be.
    files->setSearchPaths({(writable / "tmp").string() + "/", ""});
    // Confirms the setup: an ordinary lookup does find the planted file. Without this the test
    // could pass merely because the file was never reachable.
    ASSERT_EQ(files->fullPathForFilename("zlHTML/react/index.html"), planted.string());
    zl::WebViewReact* web = openForParents();
    const auto page = (package.path() / "zlHTML/react/index.html").lexically_normal().string();
    EXPECT_EQ(web->getWebView()->getLoadedURLs(), std::vector<std::string>{"file://" + page});
}

TEST_F(WebLayer, WithoutAPackagedPageNothingIsLoaded) {
    // With the packaged page gone, a copy in the writable folder is all that a search can find.
    // The layer must then load nothing and not fall back to that copy.
    std::filesystem::remove(package / "zlHTML/react/index.html");
    writable.write("zlHTML/react/index.html", "downloaded");
    engine::FileUtils::getInstance()->setSearchPaths({writable.withSlash()});
    zl::WebViewReact* web = openForParents();
    EXPECT_TRUE(web->getWebView()->getLoadedURLs().empty());
}

TEST_F(WebLayer, WhiteListTakesThePackagedFolderExactPagesAndTheVideoPrefixesOnly) {
    // Normalised and without a slash at the end, so that the cases can append one, leave it out or
    // continue the folder's name.
    const std::string folder = (package.path() / "zlHTML/react").lexically_normal().string();
    const std::string root = package.path().lexically_normal().string();
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"file://" + folder + "/index.html", true},
        {"file://" + folder + "/app.js", true},
        {"file://" + folder + "/index.html?view=1#top", true},
        {"about:blank", true},
        {"mailto:parents@example.net", true},
        {"https://www.youtube.com/embed/abc", true},
        {"http://www.youtube.com/embed/abc", true},
        {"file://" + writable.withSlash() + "x.dat", false},
        {"file://" + root + "/zllists/Games.plist", false},
        {"file://" + folder, false},
        {"file://" + folder + "/", false},
        {"file://localhost" + folder + "/index.html", false},
        {"file://" + folder + "/../../x", false},
        {"file://" + folder + "/./index.html", false},
        {"file://" + folder + "//index.html", false},
        {"file://" + folder + "/%2e%2e/%2E%2E/x", false},
        {"file://" + folder + "/%2e%2e%2f%2e%2e%2fx", false},
        {"file://" + folder + "/%zz", false},
        {"file://" + folder + "/a%00.html", false},
        {"file://" + folder + "x/index.html", false},
        {"https://www.youtube.com.evil.example/embed/abc", false},
        {"https://www.youtube.com/embedx", false},
        {"https://www.youtube.com", false},
        {"about:blank#x", false},
        {"about:blankx", false},
        {"https://example.net/", false},
        {"http://example.net/", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"", false},
    };
    // The URL is printed with a failure, since the line number is the same for all cases.
    for (const Case& c : cases) EXPECT_EQ(zl::WebViewUtils::webviewWhiteList(nullptr, c.url), c.allowed) << c.url;

    // A prefix set without the "/" after its host still ends at the host.
    auto& settings = zl::WebViewUtils::settings();
    // The settings are shared by all callers, so a copy is kept and written back below; otherwise
    // the changed prefix would reach later tests.
    const auto saved = settings;
    settings.secureVideoPrefix = "https://video.example";
    EXPECT_TRUE(zl::WebViewUtils::webviewWhiteList(nullptr, "https://video.example/v/1"));
    // The text up to "video.example" equals the prefix, but the host goes on with ".net". A plain
    // comparison of beginnings would let it through.
    EXPECT_FALSE(zl::WebViewUtils::webviewWhiteList(nullptr, "https://video.example.net/v/1"));
    settings = saved;
}

TEST(WebViewUtils, CommandUrlsSplitAndDecodeAsThePageEncodesThem) {
    struct Case {
        std::string url, command;
        std::map<std::string, std::string> params;
    };
    // The split is at the first "?" and, within a pair, at the first "=", so k=v=w gives "v=w" and
    // a later "?" stays in the value. A pair without "=" is its own value, and of two equal keys
    // the first wins. Decoding covers a few escapes and happens once: %2520 becomes %20, not a
    // blank, while "+" and %41 stay. In keys %20 is decoded but %3F is not.
    const std::vector<Case> cases = {
        {"zelto://close", "zelto://close", {}},
        {"zelto://close?x=1", "zelto://close", {{"x", "1"}}},
        {"zelto://a?k=v=w", "zelto://a", {{"k", "v=w"}}},
        {"zelto://a?flag", "zelto://a", {{"flag", "flag"}}},
        {"zelto://a?k=1&k=2", "zelto://a", {{"k", "1"}}},
        {"zelto://a?k%20ey=v%20al", "zelto://a", {{"k ey", "v al"}}},
        {"zelto://a?k%3F=v%3F%26", "zelto://a", {{"k%3F", "v?&"}}},
        {"zelto://a?k=%2520", "zelto://a", {{"k", "%20"}}},
        {"zelto://a?k=a+b%41", "zelto://a", {{"k", "a+b%41"}}},
        {"zelto://a?x=1?y=2", "zelto://a", {{"x", "1?y=2"}}},
    };
    for (const Case& c : cases) {
        // Fresh outputs for each case, so nothing from the previous URL can fill in for a missing
        // parameter.
        std::string command;
        std::map<std::string, std::string> params;
        zl::WebViewUtils::getUrlAndParams(c.url, command, params);
        EXPECT_EQ(command, c.command) << c.url;
        EXPECT_EQ(params, c.params) << c.url;
    }
}

TEST(WebViewUtils, PrettySectionNames) {
    EXPECT_EQ(zl::WebViewUtils::getPrettySectionName("more-games"), "More Games");
    EXPECT_EQ(zl::WebViewUtils::getPrettySectionName("for-parents"), "About Game");
    EXPECT_EQ(zl::WebViewUtils::getPrettySectionName("contact"), "Contact");
    EXPECT_EQ(zl::WebViewUtils::getPrettySectionName("selected-game"), "More Games - Selected Game");
    // A name without an entry comes back unchanged.
    EXPECT_EQ(zl::WebViewUtils::getPrettySectionName("other"), "other");
}

// The document inside "window.device.sendData(...)", parsed.
rapidjson::Document parseStatement(const std::string& document) {
    rapidjson::Document parsed;
    // The length is passed explicitly, so the parser reads to the real end of the string and does
    // not rely on a terminator.
    parsed.Parse(document.c_str(), document.size());
    return parsed;
}

// Builds a quoted value, a list and a map from awkward strings, parses each with an independent
// JSON parser and expects the original text back, both as value and as key.
TEST(WebViewUtils, EveryQuotedPieceIsEscapedAndComesBackWhole) {
    // The NUL case states its length of 10, because building the string from the literal alone
    // would stop after "nul". The separators U+2028 and U+2029 are legal in JSON but ended a line
    // in older JavaScript, and the last two values try to close the script element or the sendData
    // call.
    const std::vector<std::string> values = {
        "plain", "a \"quote\"", "back\\slash", "line\nbreak\r\t", "sep\u2028ar\u2029ated", "Ümlaut – 日本語",
        std::string("nul\0byte\x01\x1f", 10), "</script><script>alert(1)</script>", "\")};alert(1);({\"",
    };
    for (const std::string& value : values) {
        // The second key puts the special characters into the path itself, with the value as its
        // last part. No value contains a dot, so it always splits into three: a"b, then c\d, then
        // the value.
        for (const std::string& key : {std::string("app.texts.KEY"), "a\"b.c\\d." + value}) {
            const std::string quoted = zl::WebViewUtils::createJSON(key, value, true);
            const std::string list = zl::WebViewUtils::createJSON(key, std::vector<std::string>{value, "x"});
            const std::string map = zl::WebViewUtils::createJSON(key, std::map<std::string, std::string>{{value, value}});
            // Pointers are used so that the branches below can tell by address which of the three
            // forms they hold.
            for (const std::string* doc : {&quoted, &list, &map}) {
                EXPECT_EQ(doc->find('\n'), std::string::npos) << *doc;
                EXPECT_EQ(doc->find("\u2028"), std::string::npos) << *doc;
                const rapidjson::Document parsed = parseStatement(*doc);
                ASSERT_FALSE(parsed.HasParseError()) << *doc;
                // Down the key path.
                const rapidjson::Value* at = &parsed;
                size_t start = 0;
                // Follows the key part by part: app.texts.KEY is looked up as app, then texts,
                // then KEY. Each level must be an object with exactly one member, and after the
                // last part, where no dot is found, at points to the value.
                while (true) {
                    const size_t dot = key.find('.', start);
                    const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
                    ASSERT_TRUE(at->IsObject() && at->MemberCount() == 1) << *doc;
                    const auto member = at->MemberBegin();
                    // Built with the explicit length, as a name may contain a NUL and a plain C
                    // string comparison would stop there.
                    ASSERT_EQ(std::string(member->name.GetString(), member->name.GetStringLength()), part) << *doc;
                    at = &member->value;
                    if (dot == std::string::npos) break;
                    start = dot + 1;
                }
                auto text = [](const rapidjson::Value& v) { return std::string(v.GetString(), v.GetStringLength()); };
                if (doc == &quoted) {
                    ASSERT_TRUE(at->IsString());
                    EXPECT_EQ(text(*at), value);
                } else if (doc == &list) {
                    ASSERT_TRUE(at->IsArray() && at->Size() == 2);
                    EXPECT_EQ(text((*at)[0]), value);
                } else {
                    ASSERT_TRUE(at->IsObject() && at->MemberCount() == 1);
                    EXPECT_EQ(text(at->MemberBegin()->name), value);
                    EXPECT_EQ(text(at->MemberBegin()->value), value);
                }
            }
        }
    }
}

// Pins the exact text, where the previous test accepts any spacing that parses. The page tests
// above compare whole statements and rely on this layout.
TEST(WebViewUtils, DocumentsKeepTheirBlanksAndOrder) {
    using zl::WebViewUtils;
    EXPECT_EQ(WebViewUtils::createJSON("app.currentView", "for-parents", true),
              R"({ "app" : { "currentView" : "for-parents" } })");
    // With the last argument false the value is written without quotes, so "true" becomes a JSON
    // boolean.
    EXPECT_EQ(WebViewUtils::createJSON("debug.enabled", "true", false), R"({ "debug" : { "enabled" : true } })");
    EXPECT_EQ(WebViewUtils::createJSON("key", "1", false), R"({ "key" : 1 })");
    EXPECT_EQ(WebViewUtils::createJSON("a.b.c", std::vector<std::string>{}), R"({ "a" : { "b" : { "c" : [  ] } } })");
    EXPECT_EQ(WebViewUtils::createJSON("l", std::vector<std::string>{"x", "y"}), R"({ "l" : [ "x", "y" ] })");
    EXPECT_EQ(WebViewUtils::createJSON("m", std::map<std::string, std::string>{}), R"({ "m" : {  } })");
    // The pairs are given as b, a but come out as a, b, because std::map iterates in key order.
    EXPECT_EQ(WebViewUtils::createJSON("m", std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}}),
              R"({ "m" : { "a" : "1", "b" : "2" } })");
}

// The statements the browser check replays into the real page: the packaged
// page and texts, the documents of isReady, both views and values that need
// escaping.  One statement a line, under "# section" lines.
class WebPageStatements : public WebLayer {};

TEST_F(WebPageStatements, WritesWhatTheLayerSendsThePage) {
    auto* files = engine::FileUtils::getInstance();
    // Replaces the small package of the fixture with the real assets, so that the texts sent are
    // the ones the app ships.
    files->setPackageRoot(support::assetDir().string());
    files->setSearchPaths({"zlSD/", "SD/"});
    zl::tr.addSearchPath("zllang/");
    zl::tr.setLanguage("en");
    support::setDeviceFact("schemes", "eggpaintstars://");
    // Truncated on opening, so a repeated run does not append to older statements.
    std::ofstream out(support::buildDir() / "web-statements.txt", std::ios::trunc);
    ASSERT_TRUE(out);
    size_t seen = 0;
    // Writes the statements evaluated since the previous section and moves seen past them. Because
    // seen is captured by reference, each statement lands under the first section that comes after
    // it.
    auto section = [&](const std::string& name) {
        out << "# " << name << "\n";
        const auto all = scripts();
        for (; seen < all.size(); ++seen) out << all[seen] << "\n";
    };

    zl::WebViewReact* web = openForParents();
    seen = scripts().size();  // the push before the page had loaded is lost
    command("zelto://isReady");
    command("zelto://getViewId");
    // Values a plist or a language file could hold, in a text the page shows.
    web->sendData(zl::WebViewUtils::createJSON("app.texts.WEB_ABOUT_TEXT",
                                               "Quote \" back\\slash\nline\u2028sep Ünïcödé 日本", true));
    section("for-parents");
    // The game is set before the view, so that it is already known when the change of view sends
    // its documents.
    web->setSelectedGame("stars");
    web->setView("more-games");
    section("more-games");
    // Closing flushes the buffer, and a failed write then shows in the stream state checked next.
    out.close();
    ASSERT_TRUE(out);
    // seen started at the number of statements sent on opening, so it counts those as well
    // although they are not in the file.
    EXPECT_GE(seen, 12u);
}

} // namespace
