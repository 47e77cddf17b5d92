/*
 * Follows a post from ZeltoShare or ShareMenu through the parental gate and the confirming
 * question to the platform call, which the stage's bridge records as text. A share starts with a
 * reference to itself; sharePost hands it to the flow, and the flow must give it back however it
 * ends. The tests therefore count references as well as calls. Dialogs open and autoreleased
 * objects go over the following frames, so frames() has to run between a step and the check that
 * depends on it.
 */
#include "parents/ZeltoShare.h"

#include "ShareStage.h"
#include "engine/Scene.h"
#include "parents/Facebook.h"
#include "parents/Mail.h"
#include "parents/ShareMenu.h"
#include "parents/Twitter.h"
#include "text/Translator.h"
#include "ui/MenuItemText.h"
#include "ui/ParentalLock.h"

#include "engine/Menu.h"
#include "engine/MenuItem.h"

#include <gtest/gtest.h>

namespace {

using zl::ZeltoShare;

// Type 3 has no configuration class of its own.
class WeChat : public ZeltoSocial::SiteConfig {
public:
    // The type alone selects the platform call, so this bare configuration is enough to reach the
    // WeChat calls.
    int getSiteType() override { return 3; }
};

class Sharing : public sharetest::ShareStage {
protected:
    void SetUp() override {
        ShareStage::SetUp();
        // The menu passes this id on to its Facebook configuration. The settings are shared by the
        // whole process, so TearDown clears them again.
        zl::ShareMenu::settings().facebookAppId = "123456789012345";
    }
    void TearDown() override {
        zl::ShareMenu::settings() = {};
        ShareStage::TearDown();
    }
    // The gate on top, for section 6.
    static zl::ParentalLock* gate() {
        // Gives null when the top dialog is something else or there is none, so callers that need
        // a gate must check.
        auto* lock = dynamic_cast<zl::ParentalLock*>(top());
        if (lock) {
            EXPECT_NE(lock->getInstruction().find(zl::tr["PARENTALLOCK_SECTION_SHARE"].text), std::string::npos);
        }
        return lock;
    }
    static zl::ShareDialog* question() {
        auto* dialog = dynamic_cast<zl::ShareDialog*>(top());
        if (dialog) {
            EXPECT_EQ(dialog->getType(), zl::ShareDialog::kConfirm);
        }
        return dialog;
    }
public:
    // For the tables of ways below.
    using ShareStage::tap;
    using support::StageTest::director;
    using support::StageTest::frames;

    // Through the gate and the question to the platform's call.
    void passAndAgree() {
        zl::ParentalLock* lock = gate();
        ASSERT_NE(lock, nullptr);
        lock->callbackFunc(true);
        // The question opens only after the gate's answer has been worked off.
        frames(2);
        ASSERT_NE(question(), nullptr);
        pressAgree(top());
    }
};

TEST_F(Sharing, APostReachesThePlatformCallOfItsSiteAfterTheGateAndTheQuestion) {
    auto* facebook = ZeltoSocial::Facebook::create();
    facebook->setAppId("123456789012345");
    auto* mail = ZeltoSocial::Mail::create();
    auto* twitter = ZeltoSocial::Twitter::create();
    // The sites are reused by several cases with frames in between, so the guards keep them alive
    // for the whole test.
    const engine::RefGuard keepFacebook(facebook), keepMail(mail), keepTwitter(twitter);
    WeChat wechat;
    // The last argument is the flag given with the medium sent: 1 from addImage, 0 from addVideo.
    // When both are added, the video replaces the picture, except in mail, which carries both and
    // takes the video's flag. A mail without a video has an empty argument in its place, and
    // WeChat gets no text.
    const struct {
        ZeltoSocial::SiteConfig* site;
        bool video;
        const char* call;
    } cases[] = {
        {facebook, false, "sendRegularFacebookPost(123456789012345, T, X, pic.png, 1)"},
        {facebook, true, "sendVideoFacebookPost(123456789012345, T, X, clip.mp4, 0)"},
        {mail, false, "sendMail(T, X, pic.png, , 1)"},
        {mail, true, "sendMail(T, X, pic.png, clip.mp4, 0)"},
        {twitter, false, "sendRegularTwitterPost(T, X, pic.png, 1)"},
        {twitter, true, "sendVideoTwitterPost(T, X, clip.mp4, 0)"},
        {&wechat, false, "sendImageWechatPost(T, pic.png, 1)"},
        {&wechat, true, "sendVideoWechatPost(T, clip.mp4, 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        bridge.calls.clear();
        ZeltoShare* share = ZeltoShare::create();
        share->retain();  // the test's, to watch the share's own reference
        share->setTitle("T");
        share->setText("X");
        share->addImage("pic.png", true);
        if (c.video) share->addVideo("clip.mp4", false);
        share->sharePost(c.site);
        frames(2);
        // Nothing may reach the platform before an adult has passed the gate and agreed.
        EXPECT_TRUE(bridge.calls.empty());
        passAndAgree();
        EXPECT_EQ(bridge.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(share->getReferenceCount(), 1u);  // the flow gave its reference back
        share->release();
        // The question stays open after agreeing, so it is cleared away before the next case looks
        // at the top dialog.
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames(2);
    }
    wechat.retain();  // on the stack: never freed by a count
}

TEST_F(Sharing, TheSharesOwnReferenceGoesHoweverTheFlowEnds) {
    // Each entry ends the flow at a different point, with the gate already open. The lambdas
    // capture nothing, so they convert to plain function pointers.
    const struct {
        const char* way;
        void (*end)(Sharing&);
    } ways[] = {
        {"gate failed", [](Sharing&) { gate()->callbackFunc(false); }},
        {"gate closed", [](Sharing& t) { t.tap(gate()->getCloseButton()); }},
        {"gate back key", [](Sharing&) { support::pressBack(); }},
        {"gate gone with all dialogs", [](Sharing&) { zl::DialogManager::getInstance()->closeAllDialogs(); }},
        {"question closed",
         [](Sharing& t) {
             gate()->callbackFunc(true);
             t.frames(2);
             t.tap(dynamic_cast<zl::StandardDialog*>(top())->getCloseButton());
         }},
        {"question gone with the scene",
         [](Sharing& t) {
             gate()->callbackFunc(true);
             // The scene is replaced before any frame runs after the gate's answer, so the flow
             // has to end without anyone answering the question.
             t.director()->replaceScene(engine::Scene::create());
             t.frames(2);
         }},
        {"shared", [](Sharing& t) { t.passAndAgree(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ZeltoShare* share = ZeltoShare::create();
        EXPECT_TRUE(share->holdsSelfReference());
        share->retain();
        share->sharePost(ZeltoSocial::Twitter::create());
        EXPECT_FALSE(share->holdsSelfReference());  // the flow took it over
        // The count is the same before and after sharePost, since the share's own reference only
        // changes owner. The frames then drop the pool's, and the end of the flow drops its own,
        // leaving 1.
        EXPECT_EQ(share->getReferenceCount(), 3u);  // the test's, the flow's, the pool's
        frames(2);
        w.end(*this);
        frames(3);
        EXPECT_EQ(share->getReferenceCount(), 1u);
        share->release();
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames(2);
    }
}

TEST_F(Sharing, AnAnswerAfterTheFlowEndedIsIgnored) {
    // Nobody keeps the share: it goes with its flow, while the question
    // (closed by nothing on this platform) stays open.
    ZeltoShare* share = ZeltoShare::create();
    share->setTitle("T");
    share->sharePost(ZeltoSocial::Mail::create());
    frames(2);
    passAndAgree();
    ASSERT_EQ(bridge.calls.size(), 1u);
    frames(2);  // the share is freed
    ASSERT_NE(question(), nullptr);
    pressAgree(top());
    // The second agreement finds no share behind the question, so the count of calls stays at 1.
    EXPECT_EQ(bridge.calls.size(), 1u);

    // A gate answering after its share went the same way.
    share = ZeltoShare::create();
    share->sharePost(ZeltoSocial::Mail::create());
    zl::ParentalLock* lock = gate();
    // The false answer closes the gate, and without this reference the pointer would be dangling
    // when it is answered again below.
    lock->retain();
    lock->callbackFunc(false);
    frames(2);
    lock->callbackFunc(true);
    EXPECT_EQ(dynamic_cast<zl::ShareDialog*>(top()), question());  // no second question
    lock->release();
}

// A missing site is noticed only at the very end: gate and question still appear, and agreeing to
// them calls nothing.
TEST_F(Sharing, NoSiteOpensTheGateAndSendsNothing) {
    ZeltoShare* share = ZeltoShare::create();
    share->sharePost(nullptr);
    frames(2);
    passAndAgree();
    EXPECT_TRUE(bridge.calls.empty());
}

class ShareMenuTest : public Sharing {};

TEST_F(ShareMenuTest, ThreeButtonsShareTheMenusPostToTheirSite) {
    // Title, text and picture are set once on the menu, and its single share serves all three
    // buttons one after another.
    zl::ShareMenu* menu = zl::ShareMenu::create("share");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getName(), "share");
    menu->setPosition(engine::Vec2(600, 300));
    scene()->addChild(menu);
    menu->setTitle("Eggs");
    menu->setText("Paint with us");
    menu->setImagePath("egg.png", true);
    EXPECT_EQ(menu->getFacebook()->getAppId(), "123456789012345");
    EXPECT_EQ(menu->scaled(engine::Vec2(3, 4)), engine::Vec2(3, 4));

    // Buttons are looked up by site number: 1 is Facebook, 2 Twitter and 5 mail.
    engine::MenuItem* facebook = menu->getButton(1);
    engine::MenuItem* twitter = menu->getButton(2);
    engine::MenuItem* mail = menu->getButton(5);
    ASSERT_TRUE(facebook && twitter && mail);
    EXPECT_EQ(facebook->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(twitter->getPosition(), engine::Vec2(54, 0));
    // Mail starts where Twitter ends: Twitter's offset of 54 plus the width of its button.
    EXPECT_EQ(mail->getPosition(), engine::Vec2(54 + twitter->getContentSize().width, 0));
    frames();
    screenshot("menu");

    const struct {
        engine::MenuItem* button;
        const char* call;
    } cases[] = {
        {twitter, "sendRegularTwitterPost(Eggs, Paint with us, egg.png, 1)"},
        {facebook, "sendRegularFacebookPost(123456789012345, Eggs, Paint with us, egg.png, 1)"},
        {mail, "sendMail(Eggs, Paint with us, egg.png, , 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        bridge.calls.clear();
        tap(c.button);
        passAndAgree();
        EXPECT_EQ(bridge.calls, std::vector<std::string>{c.call});
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames(2);
    }
    EXPECT_EQ(menu->getShare()->getReferenceCount(), 1u);  // the menu's own

    menu->setMenuEnabled(false);
    tap(twitter);
    // The last dialogs were closed in the loop, so an empty top means the disabled menu did not
    // react to the tap.
    EXPECT_EQ(top(), nullptr);
}

TEST_F(ShareMenuTest, TheGatedPathAndAMenuGoneDuringTheFlow) {
    zl::ShareMenu* menu = zl::ShareMenu::create("share");
    scene()->addChild(menu);
    menu->setTitle("Eggs");
    // Called directly, this path puts a gate of the menu's own in front of the share, so two gates
    // have to be passed before the question.
    menu->shareClicked(menu->getButton(2));
    frames(2);
    gate()->callbackFunc(true);  // the menu's gate, then the share's own
    frames(2);
    menu->removeFromParent();
    frames(2);  // the menu is freed; its share lives on in the flow
    passAndAgree();
    ASSERT_EQ(bridge.calls.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The title
    // proves that the post kept its contents after the menu was freed.
    EXPECT_EQ(bridge.calls[0].rfind("sendRegularTwitterPost(Eggs", 0), 0u);

    // A gate left open when its menu goes answers into nothing.
    zl::DialogManager::getInstance()->closeAllDialogs();
    menu = zl::ShareMenu::create("share");
    scene()->addChild(menu);
    menu->shareClicked(menu->getButton(5));
    frames(2);
    menu->removeFromParent();
    frames(2);
    // The gate is no child of the menu and is still on top. Its answer must neither touch the
    // freed menu nor open another dialog.
    gate()->callbackFunc(false);
    frames(2);
    EXPECT_EQ(top(), nullptr);
}

} // namespace
