/*
 * Drives the volume and mute sliders on a headless stage, through step buttons, setValue and
 * touches, and checks what reaches the sound controller and the stores. Sliders count in whole
 * percent from 0 to 100 while the controller and the UserDefault keys hold volumes from 0 to 1, so
 * expected numbers convert between the two. The mute tests add button bars, because moving the
 * music to or from zero changes their toggles. Starting volumes are stored before a slider or bar
 * is created, since its first state comes from them.
 */
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include "audio/SoundsController.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "ui/StandardButtons.h"

namespace {

class SliderTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        ASSERT_NE(support::glContext(), nullptr);  // pictures and labels need GL
        engine::FileUtils::getInstance()->setSearchPaths({"zlSD/", "SD/", ""});
        // The flag is static and outlives a test, so it is cleared here and again in TearDown; a
        // right-to-left round would otherwise mirror the sliders of later tests.
        zl::Shared::rtlActive = false;
    }
    void TearDown() override {
        zl::Shared::rtlActive = false;
        DialogStageTest::TearDown();
    }
    template <class T>
    T* stage(T* slider) {
        EXPECT_NE(slider, nullptr);
        slider->setPosition(683.f, 384.f);
        scene()->addChild(slider);
        return slider;
    }
    zl::StandardButtons* bar() {
        zl::StandardButtons* b = zl::StandardButtons::create();
        b->addButton(zl::StandardButtons::Mute, {});
        scene()->addChild(b);
        return b;
    }
    // GL (design) coordinates; the headless frame is the design size.
    void press(float x, float y) { view()->touchBegan(0, x, 768 - y); }
    // The view counts y from the top, so y = 600 reaches it as 168.
    void drag(float x, float y) { view()->touchMoved(0, x, 768 - y); }
    void release(float x, float y) { view()->touchEnded(0, x, 768 - y); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // The fallback of -1 lies outside 0 to 100, so a missing record cannot pass for a recorded 0.
    static int prev(const char* name) {
        return zl::DataStorage::get<int>(std::string("prevValue_") + name, zl::PersistentData, -1);
    }
};

TEST_F(SliderTest, StepsClampAndRecordThePreviousValue) {
    zl::VolumeSlider* slider = stage(zl::VolumeSlider::create());
    struct Step {
        int from;
        bool plus;
        int to;
    };
    // A step is 10 and stops at the ends: 5 goes down to 0 rather than -5, and 95 up to 100 rather
    // than 105. A minus at 0 stays there and has 0 as its previous value.
    for (const Step& s : {Step{5, false, 0}, Step{95, true, 100}, Step{0, false, 0}, Step{40, true, 50}}) {
        slider->setValue(s.from);
        if (s.plus) slider->onPlus(nullptr);
        else slider->onMinus(nullptr);
        EXPECT_EQ(slider->getValue(), s.to);
        EXPECT_EQ(prev("volume"), s.from);
        EXPECT_FLOAT_EQ(zl::SoundsController::shared()->getEffectsVolume(), s.to / 100.f);
    }
}

TEST_F(SliderTest, TouchesSetTheValueAlongTheTrackBothWays) {
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        zl::Shared::rtlActive = rtl;
        zl::VolumeSlider* slider = stage(zl::VolumeSlider::create());
        const float width = slider->getTrack()->getContentSize().width;  // phones have a longer track
        const float left = 683.f - width / 2;
        press(left + width / 4, 384.f);  // a quarter along the track
        EXPECT_EQ(slider->getValue(), rtl ? 75 : 25);
        drag(left - 300.f, 390.f);  // beyond the left end
        EXPECT_EQ(slider->getValue(), rtl ? 100 : 0);
        drag(left + 900.f, 390.f);
        release(left + 900.f, 390.f);
        EXPECT_EQ(slider->getValue(), rtl ? 0 : 100);
        // The thumb sits at the value's end of the track.
        EXPECT_NEAR(slider->getThumb()->getPositionX(), width / 2, 0.01f);

        slider->setValue(50);
        // This is 216 points above the track. As the press is declined, the move and release at
        // the left end must be ignored too; if they counted, the value would become 0 or 100.
        press(683.f, 600.f);  // far from thumb and track: declined
        drag(left, 384.f);
        release(left, 384.f);
        EXPECT_EQ(slider->getValue(), 50);
        slider->removeFromParent();
    }
}

TEST_F(SliderTest, MusicAtZeroDisablesEveryMuteAndComingBackEnablesThem) {
    store()->setFloatForKey("BackgroundMusicVolume", 0.6f);
    zl::StandardButtons* first = bar();
    zl::StandardButtons* second = bar();
    zl::MuteSlider* slider = stage(zl::MuteSlider::create());
    EXPECT_EQ(slider->getValue(), 60);

    // Neither bar is handed to the slider, yet both toggles have to follow it.
    slider->setValue(0);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("BackgroundMusicVolumeAtMute", -1.f), 0.f);
    EXPECT_FLOAT_EQ(zl::SoundsController::shared()->getBackgroundMusicVolume(), 0.f);
    EXPECT_FALSE(first->getButton(zl::StandardButtons::Mute)->isEnabled());
    EXPECT_FALSE(second->getButton(zl::StandardButtons::Mute)->isEnabled());

    slider->setValue(30);
    EXPECT_FLOAT_EQ(zl::SoundsController::shared()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_TRUE(first->getButton(zl::StandardButtons::Mute)->isEnabled());
    EXPECT_TRUE(second->getButton(zl::StandardButtons::Mute)->isEnabled());
}

TEST_F(SliderTest, RaisingTheMusicAfterABarMuteUnmutesWithAVolumeNotAPercentage) {
    store()->setFloatForKey("BackgroundMusicVolume", 0.6f);
    zl::StandardButtons* b = bar();
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(b->getButton(zl::StandardButtons::Mute));
    ASSERT_NE(toggle, nullptr);
    zl::MuteSlider* slider = stage(zl::MuteSlider::create());
    b->simulatePressButton(zl::StandardButtons::Mute);  // mute through the bar
    ASSERT_FALSE(store()->getBoolForKey("soundEnabled", true));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    // 40 percent has to be stored as 0.4, and the raise alone turns the sound back on.
    slider->setValue(40);
    EXPECT_TRUE(store()->getBoolForKey("soundEnabled", false));
    EXPECT_FLOAT_EQ(store()->getFloatForKey("BackgroundMusicVolumeAtMute", -1.f), 0.4f);
    EXPECT_FLOAT_EQ(zl::SoundsController::shared()->getBackgroundMusicVolume(), 0.4f);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);

    // A toggle left showing "muted" (or an older store holding 40) never
    // unmutes above full volume.
    store()->setFloatForKey("BackgroundMusicVolumeAtMute", 40.f);
    // The slider has just put the index back to 0, so it is set to 1 by hand to make the press go
    // in the unmuting direction.
    toggle->setSelectedIndex(1);
    b->simulatePressButton(zl::StandardButtons::Mute);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_LE(zl::SoundsController::shared()->getBackgroundMusicVolume(), 1.f);
}

} // namespace
