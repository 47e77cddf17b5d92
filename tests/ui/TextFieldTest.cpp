/*
 * Drives a text field through the input-method dispatcher, as a keyboard would, and checks the
 * typed text, the displayed text and the focus that result. Focus decides which field gets the
 * input, so a field joins the scene and takes focus before a test types. Password mode and the
 * placeholder alter just what is shown, while uppercase, the length limit and a line feed change
 * what is stored. The last test covers the handler that shifts the scene's camera when input
 * attaches to a node or detaches from it.
 */
#include "ui/TextField.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/IMEDispatcher.h"
#include "engine/Scene.h"
#include "support/EngineStage.h"
#include "support/Jvm.h"
#include "ui/UniversalTextFieldEventHandler.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using zl::TextField;
using Type = engine::ui::TextField::EventType;

class TextFieldTest : public support::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        support::resetJava();
    }
    // Gives the new field focus so that type() reaches it. The width of 1000 keeps the short test
    // strings from being trimmed for width, and unbounded switches off trimming to the maximum
    // length.
    TextField* focusedField(bool unbounded = false) {
        TextField* field = TextField::create("", kFont, 20, unbounded);
        field->setSize({1000, 40});
        scene()->addChild(field);
        field->focus();
        return field;
    }
    static void type(const std::string& text) { engine::IMEDispatcher::getInstance()->dispatchInsertText(text); }
};

// Refuses every deletion.
struct Stubborn : engine::TextFieldDelegate {
    // True tells the field that the deletion has been dealt with, so it leaves its text alone.
    bool onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, size_t) override { return true; }
};

TEST_F(TextFieldTest, ALineFeedEndsTheInput) {
    TextField* field = focusedField();
    EXPECT_EQ(TextField::currentFocused, field);
    // Input stops at the line feed: "ab" is kept, "cd" is dropped, and the field gives up its
    // focus, which also clears the static pointer.
    type("ab\ncd");
    EXPECT_EQ(field->getTypedText(), "ab");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(TextField::currentFocused, nullptr);
}

TEST_F(TextFieldTest, DeletingRemovesAWholeCharacter) {
    TextField* field = focusedField();
    int changes = 0;
    field->setTextChangedCallback([&](TextField*) { ++changes; });
    // Three bytes but two characters, as the second letter takes two bytes in UTF-8. The first
    // deletion has to remove both, or half a character would remain. The callback runs once for
    // the whole insertion and once for each deletion that removes something: 1 + 2 = 3.
    type("a\xc3\xa9");
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    EXPECT_EQ(field->getTypedText(), "a");
    EXPECT_EQ(field->getCharCount(), 1);
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();  // nothing left: no change
    EXPECT_EQ(field->getTypedText(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(TextFieldTest, TheLimitTrimsWhatIsTooLong) {
    TextField* field = focusedField();
    field->setMaxLength(3);
    type("abc");
    // One past the limit of 3, so the new letter goes and "abc" stays.
    type("d");
    EXPECT_EQ(field->getTypedText(), "abc");

    // Takes the focus over from the first field, so the next text goes here.
    TextField* unbounded = focusedField(true);
    unbounded->setMaxLength(3);
    type("abcd");
    EXPECT_EQ(unbounded->getTypedText(), "abcd");
}

TEST_F(TextFieldTest, ARefusedTrimDoesNotHang) {
    TextField* field = focusedField();
    field->setSize({0, 0});  // every text is too wide
    Stubborn stubborn;
    field->setDelegate(&stubborn);
    // Nothing fits a zero width, so the field tries to shorten the text and the delegate refuses.
    // Trimming has to give up when a deletion changes nothing; otherwise this call would never
    // return.
    type("abc");
    EXPECT_EQ(field->getTypedText(), "abc");
    // The delegate is a local while the field lives on in the scene, so the pointer has to go
    // first.
    field->setDelegate(nullptr);
}

TEST_F(TextFieldTest, PasswordAndUppercase) {
    TextField* field = focusedField();
    field->setPasswordMode(true);
    field->setUppercase(true);
    EXPECT_EQ(field->getKeyboardType(), 12);
    // Uppercase changes the ASCII letters and leaves the accented one as typed. Masking goes by
    // character, not by byte: these four bytes are three characters and show as three bullets.
    type("a\xc3\xa9z");
    EXPECT_EQ(field->getTypedText(), "A\xc3\xa9Z");
    EXPECT_EQ(field->getDisplayedString().find('A'), std::string::npos);
    EXPECT_EQ(field->getDisplayedString(), "\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2");
}

TEST_F(TextFieldTest, APlaceholderShowsOnlyWhileEmptyAndUnfocused) {
    TextField* field = TextField::create("", kFont, 20, false);
    scene()->addChild(field);
    field->setPlaceHolder("E-mail");
    EXPECT_EQ(field->getDisplayedString(), "E-mail");
    field->setSize({1000, 40});
    // Focus alone hides the placeholder, though the text is still empty.
    field->focus();
    EXPECT_EQ(field->getDisplayedString(), "");
    field->unfocus();
    EXPECT_EQ(field->getDisplayedString(), "E-mail");
}

TEST_F(TextFieldTest, DrawingIsClippedToTheWidenedBox) {
    TextField* field = TextField::create("", kFont, 20, false);
    field->setSize({200, 40});
    field->setAnchorPoint(engine::Vec2(0, 0.5f));
    field->setPosition(engine::Vec2(100, 300));
    scene()->addChild(field);
    const engine::Rect clip = field->getClipRectInWorld();
    EXPECT_FLOAT_EQ(clip.origin.x, 100);
    // The box is 40 high around y = 300, so it spans 280 to 320. The clip adds 8 below and 8
    // above, 272 to 328, which makes 56; the width stays 200.
    EXPECT_FLOAT_EQ(clip.origin.y, 320 - 48);
    EXPECT_FLOAT_EQ(clip.size.width, 200);
    EXPECT_FLOAT_EQ(clip.size.height, 56);
    frames();
}

TEST_F(TextFieldTest, HandlerMovesTheCameraOnlyForAttachAndDetachOfANode) {
    engine::Camera* camera = scene()->getDefaultCamera();
    const engine::Vec2 start = camera->getPosition();
    auto* input = engine::Node::create();
    input->setPosition(engine::Vec2(300, 200));
    scene()->addChild(input);
    struct Plain : engine::Ref {};
    // A Ref that is no Node, so the handler has to check the sender's type before it reads a
    // position. It is made with new and not autoreleased, hence the release at the end.
    auto* notANode = new Plain();

    zl::UniversalTextFieldEventHandler::handleEvent(notANode, Type::ATTACH_WITH_IME);
    zl::UniversalTextFieldEventHandler::handleEvent(nullptr, Type::ATTACH_WITH_IME);
    zl::UniversalTextFieldEventHandler::handleEvent(input, Type::INSERT_TEXT);
    zl::UniversalTextFieldEventHandler::handleEvent(input, Type::DELETE_BACKWARD);
    EXPECT_EQ(camera->getPosition(), start);

    zl::UniversalTextFieldEventHandler::handleEvent(input, Type::ATTACH_WITH_IME);
    // The node lies 184 below the centre, and the camera goes down by that and 100 more: 384 - 184
    // - 100 = 100. Its x is left alone.
    EXPECT_EQ(camera->getPosition(), engine::Vec2(start.x, 384 - (384 - 200) - 100));
    zl::UniversalTextFieldEventHandler::handleEvent(input, Type::DETACH_WITH_IME);
    EXPECT_EQ(camera->getPosition(), engine::Vec2(683, 384));
    notANode->release();
}

} // namespace
