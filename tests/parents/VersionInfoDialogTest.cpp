/*
 * Opens the version bubble where an info icon would stand and checks its text, its size and place
 * on phone and tablet, and which taps close it. The dialog is positioned on the icon and its
 * bubble hangs below that origin, so the tests measure and tap in the dialog's own space. The dpi
 * and the stored version are global, and both have to be set before the dialog is created.
 */
#include "parents/VersionInfoDialog.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scale9Sprite.h"
#include "engine/UserDefault.h"
#include "support/DialogStage.h"
#include "support/Jvm.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"

namespace {

using zl::VersionInfoDialog;

// Each test gets a new stage with fresh Java state. The dpi it found is kept and restored, because
// the tests switch between devices.
class VersionBubble : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        support::resetJava();
        dpi_ = engine::Device::getDPI();
    }
    void TearDown() override {
        // Dialogs close while the stage and the test's dpi are still in force.
        zl::DialogManager::getInstance()->closeAllDialogs();
        engine::Device::setDPI(dpi_);
        support::resetJava();
        DialogStageTest::TearDown();
    }
    static void device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }

    // Opened where an info icon at the visible centre would open it.
    VersionInfoDialog* openAtCentre() {
        VersionInfoDialog* dialog = VersionInfoDialog::create();
        if (!dialog) return nullptr;
        const auto* director = engine::Director::getInstance();
        const engine::Size size = director->getVisibleSize();
        // The visible area need not begin at zero, so its origin is added to half its size.
        dialog->setPosition(director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2));
        dialog->open();
        frames();
        return dialog;
    }
    // The version text is the first zl::Label directly inside the bubble. Null means there is
    // none, so check the result before using it.
    static zl::Label* text(VersionInfoDialog* dialog) {
        for (engine::Node* child : dialog->getBubble()->getChildren())
            if (auto* label = dynamic_cast<zl::Label*>(child)) return label;
        return nullptr;
    }
    // Compares addresses without reading the dialog, so one that has already closed may be passed.
    static bool isOpen(zl::Abstract_Dialog* dialog) {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return std::find(stack.begin(), stack.end(), dialog) != stack.end();
    }
    // A tap at a point of the dialog's own space.
    void tapAt(VersionInfoDialog* dialog, const engine::Vec2& local) {
        const engine::Vec2 world = dialog->convertToWorldSpace(local);
        const engine::Vec2 screen = engine::Director::getInstance()->convertToUI(world);
        view()->touchBegan(1, screen.x, screen.y);
        view()->touchEnded(1, screen.x, screen.y);
        frames();
    }

private:
    int dpi_ = 0;
};

// With nothing stored, the Java side's "1.0.0" is shown. Once a version is stored it takes
// precedence, and a newly created dialog picks it up.
TEST_F(VersionBubble, ShowsTheStoredVersionElseTheOneTheJavaSideReports) {
    device(true);
    VersionInfoDialog* dialog = openAtCentre();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(text(dialog), nullptr);
    EXPECT_EQ(text(dialog)->getString(), "1.0.0");
    dialog->close();

    engine::UserDefault::getInstance()->setStringForKey("application_version", "2.4.1 (381)");
    dialog = openAtCentre();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog)->getString(), "2.4.1 (381)");
    EXPECT_EQ(text(dialog)->getColor(), engine::Color3B(85, 85, 85));
}

// The anchor's x says how much of the bubble lies left of its position: 0.05 of 350 is 17.5 units
// on the phone, 0.15 of 330 is 49.5 on the tablet.
TEST_F(VersionBubble, PhoneAndTabletBubblesHangBelowTheIcon) {
    struct Case {
        bool phone;
        engine::Size size;
        float below;
        float anchorX;
    };
    for (const Case& c : {Case{true, {350, 200}, 60, 0.05f}, Case{false, {330, 170}, 80, 0.15f}}) {
        SCOPED_TRACE(c.phone ? "phone" : "tablet");
        device(c.phone);
        VersionInfoDialog* dialog = openAtCentre();
        ASSERT_NE(dialog, nullptr);
        const engine::Scale9Sprite* bubble = dialog->getBubble();
        EXPECT_EQ(bubble->getContentSize(), c.size);
        // With the anchor's y at 1 the bubble hangs from this height. On the phone it runs from
        // -60 down to -260.
        EXPECT_FLOAT_EQ(bubble->getPosition().y, -c.below);
        EXPECT_FLOAT_EQ(bubble->getAnchorPoint().x, c.anchorX);
        EXPECT_FLOAT_EQ(bubble->getAnchorPoint().y, 1.f);
        // The bubble's top edge hangs from the icon's position downwards.
        EXPECT_LT(bubble->getBoundingBox().getMaxY(), 0.f);
        dialog->close();
    }
}

TEST_F(VersionBubble, ATapInsideKeepsItOpenAndATapOutsideClosesIt) {
    device(false);
    VersionInfoDialog* dialog = openAtCentre();
    ASSERT_NE(dialog, nullptr);
    // Closing takes the dialog off its parent and may drop the last reference, so one is held for
    // the getParent check below.
    dialog->retain();
    const engine::Rect box = dialog->getBubble()->getBoundingBox();
    tapAt(dialog, {box.getMidX(), box.getMidY()});
    EXPECT_TRUE(isOpen(dialog));
    // On the tablet the bubble's upper edge is at -80, so this tap lands at -40, in the gap
    // between bubble and icon.
    tapAt(dialog, {box.getMidX(), box.getMaxY() + 40});
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(VersionBubble, ALongVersionWrapsWithinTheBubbleAndStaysCentred) {
    device(true);
    // Stored before opening, and too long for one line within the bubble.
    engine::UserDefault::getInstance()->setStringForKey("application_version",
                                                        "version 12.34.56 build 7890 for every egg painter");
    VersionInfoDialog* dialog = openAtCentre();
    ASSERT_NE(dialog, nullptr);
    const zl::Label* label = text(dialog);
    ASSERT_NE(label, nullptr);
    const engine::Size bubble = dialog->getBubble()->getContentSize();
    // 25 units stay free on either side of the centred text: 350 - 50 leaves it at most 300.
    EXPECT_LE(label->getContentSize().width, bubble.width - 50);
    EXPECT_GT(label->getContentSize().height, 60.f) << "one line of 30 points would be about 40 high";
    // The centre of the 350 x 200 bubble, (175, 100), so wrapping must not shift the label.
    EXPECT_EQ(label->getPosition(), engine::Vec2(bubble.width / 2, bubble.height / 2));
}

} // namespace
