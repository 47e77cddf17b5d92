/*
 * Drives a text field through simulated taps and keyboard calls, and a web view through simulated
 * page navigations, then checks what each recorded. A tap attaches the field to the keyboard
 * dispatcher, which passes typed text and deletions to the attached field, and the field reports
 * back through its event listener. The dispatcher and the file search paths are shared by the
 * whole process, so tests put them back when they end.
 */
#include "RenderFixtures.h"

#include "engine/FileUtils.h"
#include "engine/IMEDispatcher.h"
#include "engine/Scene.h"
#include "engine/TextFieldTTF.h"
#include "engine/UITextField.h"
#include "engine/WebView.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using engine::IMEDispatcher;
using engine::ui::TextField;

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Puts one field in the middle of the scene and records its event codes in order.
class TextInputTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        field = TextField::create("Your e-mail", kSans, 12);
        ASSERT_NE(field, nullptr);
        // Keeps the 40 x 20 box from being fitted to the text, so the area that takes taps stays
        // the same while the string changes.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(engine::Size(40, 20));
        field->setPosition(32, 32);  // covers 12..52 x 22..42
        field->addEventListener([this](engine::Ref* sender, TextField::EventType type) {
            EXPECT_EQ(sender, field);
            events.push_back(static_cast<int>(type));
        });
        scene()->addChild(field);
    }
    void TearDown() override {
        // Detaches while the field still exists; the dispatcher outlives the test and mustn't keep
        // it as its target.
        if (auto* attached = IMEDispatcher::getInstance()->getAttachedDelegate()) attached->detachWithIME();
        support::RenderTest::TearDown();
    }
    // Takes y counted from the bottom, like node positions, and turns it into the view's y from
    // the top of the 64-pixel frame: 30 becomes 34.
    static void tap(float x, float y) {
        support::glView()->touchBegan(0, x, 64 - y);
        support::glView()->touchEnded(0, x, 64 - y);
    }
    TextField* field = nullptr;
    std::vector<int> events;
};

} // namespace

TEST_F(TextInputTest, TapAttachesTypingInsertsDeleteRemovesAndEventsCarryTheirCodes) {
    auto* ime = IMEDispatcher::getInstance();
    tap(5, 5);  // outside
    EXPECT_FALSE(ime->isKeyboardShown());
    tap(20, 30);
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_TRUE(ime->isKeyboardShown());
    // The last two bytes are one accented letter in UTF-8, so the string holds four bytes but
    // three characters.
    ime->dispatchInsertText("ab\xc3\xa9");
    EXPECT_EQ(field->getString(), "ab\xc3\xa9");
    EXPECT_EQ(field->getStringLength(), 3);
    ime->dispatchDeleteBackward();  // a whole character, two bytes
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(field->getContentSize(), engine::Size(40, 20));  // the fixed box
    field->detachWithIME();
    EXPECT_FALSE(ime->isKeyboardShown());
    ime->dispatchInsertText("zz");  // nobody attached
    EXPECT_EQ(field->getString(), "ab");
    // 0 is attaching, 2 inserting, 3 deleting and 1 detaching. The tap outside and the text typed
    // while detached leave no entry.
    EXPECT_EQ(events, (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(TextInputTest, PasswordModeHidesCharactersAndPlaceholderShowsWhenEmpty) {
    auto* ttf = field->getVirtualRenderer();
    // The placeholder is shown by the label alone; the field's own string stays empty.
    EXPECT_EQ(ttf->getDisplayedString(), "Your e-mail");
    EXPECT_EQ(field->getString(), "");
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("*");
    field->attachWithIME();
    IMEDispatcher::getInstance()->dispatchInsertText("secret");
    EXPECT_EQ(field->getString(), "secret");
    // One mark is shown for each of the six characters, while the string above keeps the real
    // text.
    EXPECT_EQ(ttf->getDisplayedString(), "******");
    // A newline ends the input without being typed.
    IMEDispatcher::getInstance()->dispatchInsertText("!\n");
    // The text before the newline is still inserted, then the field detaches.
    EXPECT_EQ(field->getString(), "secret!");
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(TextInputTest, MaxLengthAndDelegateVetoes) {
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    field->attachWithIME();
    IMEDispatcher::getInstance()->dispatchInsertText("ab");
    IMEDispatcher::getInstance()->dispatchInsertText("cd");  // would pass 3: refused whole
    EXPECT_EQ(field->getString(), "ab");

    // Keyboard notifications reach every delegate once per show and hide.
    struct Watcher : engine::IMEDelegate {
        // The watcher is never added by hand; being an IMEDelegate is enough to be told. It is
        // created after the field attached, so the first thing it hears is a hide.
        std::vector<std::string> heard;
        void keyboardWillShow(engine::IMEKeyboardNotificationInfo& info) override {
            heard.push_back("willShow");
            EXPECT_GT(info.end.size.height, 0.f);
        }
        void keyboardDidShow(engine::IMEKeyboardNotificationInfo&) override { heard.push_back("didShow"); }
        void keyboardWillHide(engine::IMEKeyboardNotificationInfo&) override { heard.push_back("willHide"); }
        void keyboardDidHide(engine::IMEKeyboardNotificationInfo&) override { heard.push_back("didHide"); }
    } watcher;
    field->detachWithIME();
    field->attachWithIME();
    field->detachWithIME();
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"willHide", "didHide", "willShow", "didShow", "willHide",
                                                       "didHide"}));
    // Attached again so that the refused attempt below has a current holder that it could wrongly
    // push out.
    field->attachWithIME();

    struct Refuse : engine::TextFieldDelegate {
        // True means refuse: the delegate's answer stops the attachment.
        bool onTextFieldAttachWithIME(engine::TextFieldTTF*) override { return true; }
    } refuse;
    auto* other = engine::TextFieldTTF::textFieldWithPlaceHolder("x", kSans, 12);
    ASSERT_NE(other, nullptr);
    other->setDelegate(&refuse);
    EXPECT_FALSE(other->attachWithIME());
    // A refused attempt must leave the keyboard with the field that had it.
    EXPECT_TRUE(field->isAttachedWithIME());
}

namespace {

class WebViewTest : public support::RenderTest {};

} // namespace

TEST_F(WebViewTest, RecordsLoadsScriptsAndFrameAndRoutesPageNavigations) {
    support::TempDir dir;
    std::ofstream(dir.path() / "index.html") << "<html></html>";
    auto* files = engine::FileUtils::getInstance();
    files->addSearchPath(dir.path().string(), true);

    auto* web = engine::ui::WebView::create();
    ASSERT_NE(web, nullptr);
    std::vector<std::string> js;
    std::vector<std::string> asked;
    web->setJavascriptInterfaceScheme("zelto");
    web->setOnJSCallback([&](engine::ui::WebView*, const std::string& url) { js.push_back(url); });
    web->setOnShouldStartLoading([&](engine::ui::WebView*, const std::string& url) {
        asked.push_back(url);
        // rfind with position 0 looks at the very start alone, so this tests a prefix. Local files
        // and the blank page may load; the rest is refused.
        return url.rfind("file://", 0) == 0 || url == "about:blank";
    });
    web->setContentSize(engine::Size(40, 20));
    web->setAnchorPoint({0.5f, 0.5f});
    web->setPosition(32, 32);
    scene()->addChild(web);
    EXPECT_TRUE(web->isShown());
    // Anchored at its centre, the 40 x 20 view starts at 32 - 20 = 12 and 32 - 10 = 22.
    EXPECT_EQ(web->getFrameOnScreen(), engine::Rect(12, 22, 40, 20));

    web->loadFile("index.html");
    ASSERT_EQ(web->getLoadedURLs().size(), 1u);
    // The bare name was looked up through the search path and became a full file address.
    EXPECT_EQ(web->getCurrentURL(), "file://" + (dir.path() / "index.html").string());
    web->evaluateJS("window.device.sendData({})");
    EXPECT_EQ(web->getEvaluatedScripts(), (std::vector<std::string>{"window.device.sendData({})"}));

    // The registered scheme goes to the script callback and is not loaded as a page, hence false.
    EXPECT_FALSE(web->simulateNavigation("zelto://close"));
    EXPECT_EQ(js, (std::vector<std::string>{"zelto://close"}));
    EXPECT_FALSE(web->simulateNavigation("https://example.org/"));  // not whitelisted
    // The refused address was put to the filter but not added to the loaded pages.
    EXPECT_EQ(web->getLoadedURLs().size(), 1u);
    EXPECT_EQ(asked.back(), "https://example.org/");
    web->stopLoading();
    EXPECT_EQ(web->getStopCount(), 1);
    web->setVisible(false);
    EXPECT_FALSE(web->isShown());
    EXPECT_EQ(engine::ui::WebView::getInstances().back(), web);
    // Search paths are shared, so they are cleared before the temporary directory goes away.
    files->setSearchPaths({});
}

TEST_F(WebViewTest, TheSchemeCallbackMayRemoveTheView) {
    auto* web = engine::ui::WebView::create();
    web->setJavascriptInterfaceScheme("zelto");
    // The view is taken out of its parent while its own simulateNavigation call is still running.
    web->setOnJSCallback([](engine::ui::WebView* sender, const std::string&) { sender->removeFromParent(); });
    scene()->addChild(web);
    web->simulateNavigation("zelto://close");
    EXPECT_EQ(web->getParent(), nullptr);
    // Counted before the second view is made, so the check at the end sees that a failed load
    // neither drops the view nor adds another.
    const size_t before = engine::ui::WebView::getInstances().size();
    auto* missing = engine::ui::WebView::create();
    bool failed = false;
    missing->setOnDidFailLoading([&](engine::ui::WebView*, const std::string&) { failed = true; });
    missing->loadFile("no/such/page.html");
    // The failure is reported during loadFile itself, with no frame stepped.
    EXPECT_TRUE(failed);
    EXPECT_EQ(engine::ui::WebView::getInstances().size(), before + 1);
}
