/*
 * Checks which badge pictures the store button picks for a device. The create call leaves its
 * choice in two static strings, so each case clears them and sets the device facts before it
 * creates a button.
 */
#include "ui/MenuItemStoreButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Ref.h"
#include "support/Jvm.h"

namespace {

class MenuItemStoreButtonTest : public support::JavaTest {
protected:
    void SetUp() override {
        support::JavaTest::SetUp();
        // These strings are static and would carry one button's choice into the next test.
        zl::MenuItemStoreButton::button_app_normal.clear();
        zl::MenuItemStoreButton::button_app_hover.clear();
    }
    void TearDown() override {
        engine::AutoreleasePool::current().clear();  // no frame ends here to drain it
        support::JavaTest::TearDown();
    }
};

} // namespace

TEST_F(MenuItemStoreButtonTest, ShowsTheStoreOfTheDeviceUnlessTheAppIsInstalled) {
    struct Case {
        const char* manufacturer;
        const char* schemes;
        std::string normal, hover;
    };
    const Case cases[] = {
        {"Google", "", "images/store/btn_playstore_normal.png", "images/store/btn_playstore_hover.png"},
        {"Amazon", "", "images/store/btn_amazonstore_normal.png", "images/store/btn_amazonstore_hover.png"},
        {"Amazon", "radurevavadoz://", "", ""},  // installed: the "open" frames, no badge chosen
    };
    // The two Amazon cases differ only in the installed schemes: with the app's scheme present,
    // both strings stay empty. The button must still run its callback once in each case, badge or
    // no badge.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.manufacturer) + " " + c.schemes);
        support::resetJava();
        zl::MenuItemStoreButton::button_app_normal.clear();
        zl::MenuItemStoreButton::button_app_hover.clear();
        support::setDeviceFact("manufacturer", c.manufacturer);
        support::setDeviceFact("schemes", c.schemes);
        int clicks = 0;
        zl::MenuItemStoreButton* button =
            zl::MenuItemStoreButton::create("radurevavadoz://", [&](engine::Ref*) { ++clicks; });
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(zl::MenuItemStoreButton::button_app_normal, c.normal);
        EXPECT_EQ(zl::MenuItemStoreButton::button_app_hover, c.hover);
        button->activate();
        EXPECT_EQ(clicks, 1);
    }
}
