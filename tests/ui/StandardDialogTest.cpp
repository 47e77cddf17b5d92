/*
 * Checks how a standard dialog lays out its header, body and corner glyph for a device class, a
 * size and a reading direction, and in what order its close callbacks run. The device class comes
 * from a global DPI and the reading direction from a global flag, so the layout tests set them
 * before they call create. The fixture puts both back afterwards, which keeps one test's device
 * from leaking into the next.
 */
#include "ui/StandardDialog.h"

#include <gtest/gtest.h>

#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "support/DialogStage.h"
#include "ui/DialogManager.h"
#include "ui/DialogTools.h"
#include "ui/MenuItemText.h"

namespace {

using zl::StandardDialog;

// The 1366 x 768 frame is a phone at 320 dpi and a tablet at 100.
class StandardDialogTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        // Read before a test changes it, so that TearDown can put back the value found here.
        dpi_ = engine::Device::getDPI();
    }
    void TearDown() override {
        engine::Device::setDPI(dpi_);
        // A static flag that outlives the fixture; left true, it would mirror the glyph of dialogs
        // in later tests.
        zl::Shared::rtlActive = false;
        DialogStageTest::TearDown();
    }
    static void device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }

private:
    int dpi_ = 0;
};

TEST_F(StandardDialogTest, HeaderAndBodyFollowTheWidthAndTheDevice) {
    struct Case {
        bool phone;
        bool fullWidth;
        float header;
    };
    for (const Case c : {Case{true, true, 90}, Case{false, true, 72}, Case{true, false, 90}, Case{false, false, 72}}) {
        SCOPED_TRACE(testing::Message() << c.phone << c.fullWidth);
        device(c.phone);
        // The visible size gets a square coloured header, the 700-wide one a tinted nine-patch.
        // The body takes the height the header leaves: at 451 high on a phone the header starts at
        // 451 - 90 = 361 and the body is 361 high; on a tablet both are 379.
        const engine::Size size = c.fullWidth ? director()->getVisibleSize() : engine::Size(700, 451);
        StandardDialog* dialog = StandardDialog::create(size, zl::DialogSystem::Close);
        EXPECT_EQ(dialog->getHeader()->getContentSize(), engine::Size(size.width, c.header));
        EXPECT_EQ(dialog->getHeader()->getPosition(), engine::Vec2(0, size.height - c.header));
        EXPECT_EQ(dialog->getBody()->getContentSize(), engine::Size(size.width, size.height - c.header));
        const bool square = dynamic_cast<zl::DialogTools::ColoredRect*>(dialog->getHeader()) != nullptr;
        EXPECT_EQ(square, c.fullWidth);
        if (!c.fullWidth) {
            EXPECT_NE(dynamic_cast<engine::Scale9Sprite*>(dialog->getHeader()), nullptr);
            EXPECT_EQ(dialog->getHeader()->getColor(), engine::Color3B(0, 167, 181));
        }
    }
}

TEST_F(StandardDialogTest, SizeClasses) {
    for (bool phone : {true, false}) {
        device(phone);
        EXPECT_EQ(zl::StandardDialogSmall::create(0)->getContentSize(),
                  phone ? engine::Size(700, 451) : engine::Size(670, 435));
        EXPECT_EQ(zl::StandardDialogMedium::create(0)->getContentSize(),
                  phone ? engine::Size(840, 582) : engine::Size(800, 600));
        StandardDialog* large = zl::StandardDialogLarge::create(0);
        EXPECT_EQ(large->getContentSize(), director()->getVisibleSize());
        const engine::Rect visible = director()->getVisibleRect();
        EXPECT_EQ(large->getPosition(), engine::Vec2(visible.getMidX(), visible.getMidY()));
    }
}

TEST_F(StandardDialogTest, TheGlyphSitsInItsCornerAndMirrorsForRightToLeft) {
    device(true);
    const engine::Size size(700, 451);
    struct Case {
        int type;
        bool rtl;
        engine::Vec2 position;
        float scaleX;
    };
    // Type 0 goes to the right corner, 43 in from both edges, at (657, 408). Type 1 goes to the
    // left corner, 46 in, at (46, 405). Right to left swaps the sides, giving x = 43 and x = 654,
    // but only type 1 also flips its image through a negative scale. Type 7 has no corner: its
    // button exists yet stays at the origin.
    for (const Case c : {Case{0, false, {700 - 43, 451 - 43}, 1}, Case{0, true, {43, 451 - 43}, 1},
                         Case{1, false, {46, 451 - 46}, 1}, Case{1, true, {700 - 46, 451 - 46}, -1},
                         Case{7, false, {0, 0}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.type << c.rtl);
        zl::Shared::rtlActive = c.rtl;
        StandardDialog* dialog = StandardDialog::create(size, c.type);
        ASSERT_NE(dialog->getCloseButton(), nullptr);
        EXPECT_EQ(dialog->getCloseButton()->getPosition(), c.position);
        EXPECT_EQ(dialog->getCloseButton()->getScaleX(), c.scaleX);
        EXPECT_EQ(dialog->getCloseButton()->getParent(), dialog->getMenu());
    }
}

TEST_F(StandardDialogTest, TheGlyphRunsItsCallbackThenCloses) {
    StandardDialog* dialog = zl::StandardDialogSmall::create(0);
    // Each callback stores its rank from the shared counter, so 1 and 2 prove the order as well as
    // that both ran.
    int order = 0, glyph = 0, closed = 0;
    dialog->setCloseButtonCallback([&] { glyph = ++order; });
    dialog->setCloseCallback([&] { closed = ++order; });
    dialog->open();
    frames();  // only the scene holds it
    dialog->getCloseButton()->activate();
    EXPECT_EQ(glyph, 1);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
    frames();
}

TEST_F(StandardDialogTest, SystemFontLanguages) {
    for (const char* code : {"zh", "ru", "ja", "ar", "th", "vi", "he", "hi", "uk", "ko"}) EXPECT_TRUE(StandardDialog::useSystemFont(code));
    // Codes are compared whole: "zh" matches but "zh_TW" does not, and an empty code gives false.
    for (const char* code : {"en", "de", "", "zh_TW"}) EXPECT_FALSE(StandardDialog::useSystemFont(code));
}

} // namespace
