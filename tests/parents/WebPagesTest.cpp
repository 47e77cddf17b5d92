#include "parents/ForParents.h"
#include "parents/MoreGames.h"
#include "parents/WebViewReact.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "engine/Scene.h"
#include "engine/WebView.h"
#include "support/EngineStage.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

namespace {

class WebPagesTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        support::resetJava();
        package.write("zlHTML/react/index.html", "<html><body>for parents</body></html>");
        engine::FileUtils::getInstance()->setPackageRoot(package.path().string());
    }
    void TearDown() override {
        zl::WebViewReact::removeWebView();
        engine::FileUtils::getInstance()->reset();
        support::StageTest::TearDown();
    }
    support::TempDir package;
};

TEST_F(WebPagesTest, ForParentsShowsItsViewAfterAFifthOfASecondAndHidesOnClose) {
    int hidden = 0;
    zl::ForParents* page = zl::ForParents::create([&] { ++hidden; });
    page->show();
    ASSERT_TRUE(zl::WebViewReact::isInitiated());
    zl::WebViewReact* web = zl::WebViewReact::getInstance();
    EXPECT_EQ(web->getParent(), scene());
    EXPECT_EQ(web->getSelectedView(), "for-parents");
    EXPECT_FALSE(web->isVisible());
    run(0.25f);
    EXPECT_TRUE(web->isVisible());
    ASSERT_FALSE(web->getWebView()->getLoadedURLs().empty());
    EXPECT_NE(web->getWebView()->getLoadedURLs().back().find("zlHTML/react/index.html"), std::string::npos);

    web->getWebView()->simulateNavigation("zelto://close");
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(web->isVisible());
    const auto journal = support::journal();
    EXPECT_FALSE(support::journalOf("DiduduzeriDuriru.tagEvent").empty()) << ::testing::PrintToString(journal);
}

TEST_F(WebPagesTest, MoreGamesSelectsTheGameAndRemovalForgetsTheLayer) {
    const size_t children = scene()->getChildrenCount();
    zl::MoreGames::create({})->show("com.example.other");
    zl::WebViewReact* web = zl::WebViewReact::getInstance();
    EXPECT_EQ(web->getSelectedView(), "more-games");
    EXPECT_EQ(web->getSelectedGame(), "com.example.other");
    zl::WebViewReact::removeWebView();
    EXPECT_FALSE(zl::WebViewReact::isInitiated());
    EXPECT_EQ(scene()->getChildrenCount(), children);
}

} // namespace
