/*
 * Drives the web pages of the parents' area from both ends of the Java bridge: page URLs come in
 * through the native callbackJS, and what goes out is read back from the journal of HelperExt
 * calls. The first two tests check URL parsing as plain tables, without a stage. The fixture gives
 * the others a package folder, a writable folder, a game id and a screen density, and with these a
 * view, a node, a dialog and whole pages are run in turn. Java knows a view by its integer handle,
 * so the tests pass handles into callbacks, not pointers.
 */
#include "parents/ForParentsWebView.h"
#include "parents/MoreGamesWebView.h"
#include "parents/OlderWebPageLayer.h"
#include "parents/VexWebView.h"
#include "parents/WebViewDialog.h"
#include "parents/WebViewNode.h"

#include "core/BackKeyController.h"
#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "parents/ZeltoAccountController.h"
#include "support/DialogStage.h"
#include "support/EngineStage.h"
#include "support/FrameworkState.h"
#include "support/Jvm.h"
#include "support/TempDir.h"
#include "text/Translator.h"
#include "ui/DialogManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Params = VexWebView::Params;

// Game 34 is released on Android and not on Amazon, 35 the other way round. 36 has a number where
// its scheme should be text and no release state at all, so the readers of the list have to get
// past an entry of the wrong shape.
const char* const kGames = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>34</key><dict>
    <key>urlscheme</key><string>eggpaint://</string>
    <key>and_store</key><string>https://play.example/eggpaint</string>
    <key>amz_store</key><string>https://amazon.example/eggpaint</string>
    <key>release_state</key><dict><key>android</key><true/><key>amazon</key><false/></dict>
  </dict>
  <key>35</key><dict>
    <key>urlscheme</key><string>eggpainteggs://</string>
    <key>and_store</key><string>https://play.example/eggs</string>
    <key>amz_store</key><string>https://amazon.example/eggs</string>
    <key>release_state</key><dict><key>android</key><false/><key>amazon</key><true/></dict>
  </dict>
  <key>36</key><dict>
    <key>urlscheme</key><integer>7</integer>
  </dict>
</dict></plist>)";

// Calls the native method the way the Java side does.
void callbackJS(const std::string& url, std::int64_t handle) {
    JNIEnv* env = support::jniEnv();
    jclass handler = env->FindClass("org/eggpaint/app/HandlerExt");
    // ASSERT_NE returns from this helper only: a missing class or method is recorded as a failure,
    // but the calling test goes on.
    ASSERT_NE(handler, nullptr);
    jmethodID method = env->GetStaticMethodID(handler, "callbackJS", "(Ljava/lang/String;J)V");
    ASSERT_NE(method, nullptr);
    jstring text = env->NewStringUTF(url.c_str());
    // The arguments travel as C varargs, so the handle has to have exactly the width that J in the
    // signature names; hence the cast to jlong.
    env->CallStaticVoidMethod(handler, method, text, static_cast<jlong>(handle));
    support::expectNoJavaException(env);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(handler);
}

// Parameters are what follows the first '?', or the whole string if there is none. Each piece
// between '&' counts only with exactly one '=', so "a=b=c" and "flag" are dropped while "b=" and
// "=c" stay. The first of two equal names wins, and %20 is left undecoded.
TEST(VexWebViewUrls, GetParamsTable) {
    const struct {
        const char* url;
        Params expected;
    } cases[] = {
        {"vex://getData/", {}},
        {"vex://getData/?a=1&&b=&=c", {{"a", "1"}, {"b", ""}, {"", "c"}}},
        {"vex://x/?a=b=c&d=1", {{"d", "1"}}},
        {"vex://x/?k=first&k=second", {{"k", "first"}}},
        {"vex://x/?name=a%20b&flag", {{"name", "a%20b"}}},
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"vex://x/?a=1?b", {{"a", "1?b"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(VexWebView::getParams(c.url), c.expected) << c.url;
}

TEST(VexWebViewUrls, GetHostTable) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"vex://getData/?a=b", "getData"},
        {"vex://closeScene", "closeScene"},
        {"vex://getData?a=b", "getData?a=b"},
        {"x", ""},
        {"x:", ""},
        {"x:/", ""},
        {"x://", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VexWebView::getHost(c.url), c.host) << c.url;
}

class OlderWebLayer : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        support::resetJava();
        support::resetFrameworkState();
        // The density is shared by the whole process and setPhone() changes it, so the old value
        // is kept here for TearDown.
        dpi_ = engine::Device::getDPI();
        zl::Shared::gameId = "34";
        package.write("zlHTML/fp.html", "<html>for parents</html>");
        package.write("zlHTML/mg.html", "<html>more games</html>");
        package.write("zllists/DiplomaData.plist", kGames);
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(package.path().string());
        files->setWritablePath(writable.withSlash());
        // The preferences are reloaded after the paths have been switched, here and in TearDown,
        // so that values held from before the switch are not carried over.
        engine::UserDefault::reload();
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
    void TearDown() override {
        // The callback may hold a reference to a local of the test that set it, so it must not
        // outlive that test.
        zl::ZeltoAccountController::setGotoMenuCallback({});
        zl::DialogManager::getInstance()->closeAllDialogs();
        engine::Device::setDPI(dpi_);
        engine::FileUtils::getInstance()->reset();
        engine::UserDefault::reload();
        support::resetFrameworkState();
        support::StageTest::TearDown();
    }
    static void setPhone(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }
    static std::vector<std::string> calls(const char* method) {
        return support::journalOf(std::string("HelperExt.") + method);
    }
    static void openApp(const std::string& id) { zl::WebViewNode::openApp({{"id", id}}); }

    support::TempDir package;
    support::TempDir writable;

private:
    int dpi_ = 0;
};

// Follows callbacks through registering, release, removal and a second init(). The count in seen
// stays at 1 up to the last call.
TEST_F(OlderWebLayer, CallbackJSRunsOnlyLiveRegisteredCallbacks) {
    auto* view = new VexWebView();
    view->init();
    std::vector<Params> seen;
    view->addCallback("getData", [&](VexWebView* from, Params params) {
        EXPECT_EQ(from, view);
        seen.push_back(params);
    });
    // A second registration under the same name must not replace the first, which the count of one
    // further down also relies on.
    view->addCallback("getData", [&](VexWebView*, Params) { ADD_FAILURE() << "the second registration ran"; });

    // Of these four calls only the first may arrive: the second and third carry names that nothing
    // is registered under, and handle 0 stands for no view.
    callbackJS("vex://getData/?a=1", view->handle());
    callbackJS("vex://getData?a=1", view->handle());  // the name runs on into the query
    callbackJS("vex://other/", view->handle());
    callbackJS("vex://getData/", 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Params{{"a", "1"}}));

    // Released, and the removed flag cleared by another view: the stale
    // handle Java still holds reaches nothing.
    const std::int64_t stale = view->handle();
    view->release();
    auto* other = new VexWebView();
    other->init();
    callbackJS("vex://getData/", stale);
    callbackJS("vex://getData/", 0x1234);
    EXPECT_EQ(seen.size(), 1u);

    // After removal nothing runs until a view is initialised again.
    other->addCallback("getData", [&](VexWebView*, Params params) { seen.push_back(params); });
    other->removeWebView();
    callbackJS("vex://getData/", other->handle());
    EXPECT_EQ(seen.size(), 1u);
    // No callback is added again after this init(), so the last call also shows that registrations
    // outlast a removal.
    other->init();
    callbackJS("vex://getData/", other->handle());
    EXPECT_EQ(seen.size(), 2u);
    other->release();
}

TEST_F(OlderWebLayer, NodeShowsItsFileAndAnswersGetData) {
    auto* node = zl::WebViewNode::createWithFile(engine::Size(640, 480), "zlHTML/fp.html");
    // The position is set after creation and still turns up in the journal, so the view is
    // displayed when the node enters the scene. The fractions are cut off, not rounded: 10.7
    // becomes 10.
    node->setPosition(engine::Vec2(10.7f, 20.2f));
    scene()->addChild(node);
    VexWebView* view = node->getWebView();
    const std::string handle = std::to_string(view->handle());

    EXPECT_EQ(calls("displayWebview"), (std::vector<std::string>{"HelperExt.displayWebview(10, 20, 640, 480)"}));
    EXPECT_EQ(calls("updateUrl"), (std::vector<std::string>{"HelperExt.updateUrl()"}));
    EXPECT_EQ(calls("loadHtmlFromFile"),
              (std::vector<std::string>{"HelperExt.loadHtmlFromFile(zlHTML/fp.html, " + handle + ")"}));

    support::setDeviceFact("schemes", "eggpainteggs://,radurevavadoz://");
    callbackJS("vex://getData/", view->handle());
    // One getData request is answered by four scripts in a fixed order. releasedGames lists 34
    // alone, since 35 is not released on this platform and 36 has no release state.
    const auto js = calls("callJsOnWebview");
    ASSERT_EQ(js.size(), 4u);
    EXPECT_EQ(js[0], "HelperExt.callJsOnWebview(di, {gameId=34, gameName=" + zl::Shared::getGameName() +
                         ", isTablet=false, isTouchDevice=true, platform=2}, " + handle + ")");
    EXPECT_EQ(js[1], "HelperExt.callJsOnWebview(installedApps, {eggpainteggs://=, radurevavadoz://=}, " + handle + ")");
    EXPECT_EQ(js[2], "HelperExt.callJsOnWebview(releasedGames, {34=}, " + handle + ")");
    EXPECT_EQ(js[3].rfind("HelperExt.callJsOnWebview(translations, {", 0), 0u);

    node->removeFromParent();
    EXPECT_EQ(calls("removeWebview").size(), 1u);
    // The node is read after it has left the scene: leaving is what drops the view, not the node's
    // own end.
    EXPECT_EQ(node->getWebView(), nullptr);
}

TEST_F(OlderWebLayer, OpenAppOpensOnlyTheMakersApps) {
    // The default phone answers every https address; the page must not use that.
    openApp("https://x");
    openApp("");
    openApp("market://details?id=evil");
    EXPECT_TRUE(calls("openUrl").empty());

    // An installed app is opened by its scheme. Otherwise the manufacturer picks the store: the
    // app's own address if the list has it, a search for the maker if not, as for radurevavadoz.
    // The release state plays no part, since 35 gets its Play address although it is marked
    // unreleased there.
    const struct {
        const char* installed;
        const char* manufacturer;
        const char* id;
        const char* opened;
    } cases[] = {
        {"eggpainteggs://", "Google", "eggpainteggs://", "eggpainteggs://"},
        {"", "Google", "eggpainteggs://", "https://play.example/eggs"},
        {"", "Amazon", "eggpainteggs://", "https://amazon.example/eggs"},
        {"radurevavadoz://", "Google", "radurevavadoz://", "radurevavadoz://"},
        {"", "Google", "radurevavadoz://", "https://play.google.com/store/search?q=Zelto&c=apps"},
        {"", "Amazon", "radurevavadoz://", "https://www.amazon.com/gp/mas/dl/android?s=Zelto"},
    };
    for (const auto& c : cases) {
        support::clearJournal();
        support::setDeviceFact("schemes", c.installed);
        support::setDeviceFact("manufacturer", c.manufacturer);
        openApp(c.id);
        EXPECT_EQ(calls("openUrl"), (std::vector<std::string>{std::string("HelperExt.openUrl(") + c.opened + ")"}))
            << c.id << " installed '" << c.installed << "' on " << c.manufacturer;
    }
}

TEST_F(OlderWebLayer, DialogShowsItsViewOnTabletsOnly) {
    setPhone(false);
    auto* tablet = zl::WebViewDialog::create();
    tablet->show();
    const engine::Size visible = director()->getVisibleSize();
    // The view is 800 by 600 and centred, so its corner lies 400 and 300 before the middle; a
    // visible size of 1366 by 768 would give 283, 84.
    const std::string at = std::to_string(static_cast<int>(visible.width / 2 - 400)) + ", " +
                           std::to_string(static_cast<int>(visible.height / 2 - 300));
    EXPECT_EQ(calls("displayWebview"), (std::vector<std::string>{"HelperExt.displayWebview(" + at + ", 800, 600)"}));
    tablet->close();
    frames(2);
    EXPECT_EQ(calls("removeWebview").size(), 1u);

    support::clearJournal();
    setPhone(true);
    auto* phone = zl::WebViewDialog::create();
    phone->show();
    EXPECT_TRUE(calls("displayWebview").empty());
    phone->close();
    frames(2);
}

TEST_F(OlderWebLayer, PagesLoadFromThePackageSwallowBackAndLeaveThroughCloseScene) {
    // A downloaded copy on the search paths must not be what the page shows.
    writable.write("tmp/all/zlHTML/mg.html", "<html>downloaded</html>");
    int menus = 0;
    zl::ZeltoAccountController::setGotoMenuCallback([&] { ++menus; });

    // Both pages run through the same steps. The journal is cleared for each, so the counts of one
    // below hold per page, while menus adds up over both.
    for (int page = 0; page < 2; ++page) {
        support::clearJournal();
        engine::Scene* pageScene = page == 0 ? zl::ForParentsWebView::scene() : zl::MoreGamesWebView::scene();
        director()->replaceScene(pageScene);
        frames(2);
        const auto loads = calls("loadHtmlFromFile");
        ASSERT_EQ(loads.size(), 1u);
        const std::string expected =
            (package.path() / (page == 0 ? "zlHTML/fp.html" : "zlHTML/mg.html")).lexically_normal().string();
        // The bracket before and the comma after the path make sure that the whole first argument
        // is matched, not just a part of a longer path.
        EXPECT_NE(loads[0].find("(" + expected + ", "), std::string::npos) << loads[0];
        EXPECT_EQ(calls("showProgressWheel").size(), 1u);

        support::pressBack();
        EXPECT_EQ(director()->getRunningScene(), pageScene);

        zl::OlderWebPageLayer* layer = nullptr;
        for (engine::Node* child : pageScene->getChildren())
            if (auto* found = dynamic_cast<zl::OlderWebPageLayer*>(child)) layer = found;
        ASSERT_NE(layer, nullptr);
        callbackJS("vex://closeScene/", layer->getWebViewNode()->getWebView()->handle());
        EXPECT_EQ(menus, page + 1);
        director()->replaceScene(engine::Scene::create());
        frames(2);
        EXPECT_EQ(calls("removeWebview").size(), 1u);
        EXPECT_EQ(calls("hideProgressWheel").size(), 1u);
        // The fallback is true, so this passes only if leaving the page has really stored false.
        EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("inHTML", true));
    }
}

} // namespace
