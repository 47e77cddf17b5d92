/*
 * Checks the one event that sums up a visit to the settings. startTracking() notes the volumes as
 * they are, the calls in between set marks such as a used hint or a reset, and logEvent() compares
 * and sends everything as a single line. The journal stands in for the analytics service, and
 * attributes are compared as whole text. Volumes and timer live in shared objects, so the fixture
 * sets them to known values before each test.
 */
#include "parents/SettingsAnalyticsController.h"

#include "core/Shared.h"
#include "engine/Ref.h"
#include "engine/UserDefault.h"
#include "support/FrameworkState.h"
#include "support/Jvm.h"
#include "ui/GameplayTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zl::SettingsAnalyticsController;

// 0 and 100 have buckets of their own. The other levels are picked at the edges, such as 20 and 21
// or 99 and 100, where an off-by-one would show.
TEST(SettingsAnalyticsController, LevelsFallIntoTheirBuckets) {
    const struct {
        int level;
        const char* range;
    } cases[] = {{0, "0"},        {1, "1 - 20"},   {20, "1 - 20"},  {21, "21 - 40"}, {40, "21 - 40"},
                 {41, "41 - 60"}, {80, "61 - 80"}, {81, "81 - 99"}, {99, "81 - 99"}, {100, "100"}};
    for (const auto& c : cases) EXPECT_EQ(SettingsAnalyticsController::getRangeForValue(c.level), c.range) << c.level;
}

class SettingsVisit : public support::FrameworkStateTest {
protected:
    void SetUp() override {
        FrameworkStateTest::SetUp();
        zl::Shared::langString = "de";
        setVolumes(1.0f, 1.0f);
        zl::GameplayTimer::getInstance()->setTimer(false, zl::GameplayTimer::kDefaultTime);
    }
    void TearDown() override {
        zl::GameplayTimer::getInstance()->setTimer(false, zl::GameplayTimer::kDefaultTime);
        // The event's attributes are autoreleased, as within a frame.
        engine::AutoreleasePool::current().clear();
        FrameworkStateTest::TearDown();
    }
    static void setVolumes(float effects, float music) {
        auto* defaults = engine::UserDefault::getInstance();
        defaults->setFloatForKey("EffectsVolume", effects);
        defaults->setFloatForKey("BackgroundMusicVolume", music);
    }
    static std::vector<std::string> events() { return support::journalOf("DiduduzeriDuriru.tagEvent"); }
};

TEST_F(SettingsVisit, OpenedAndClosedAtOnceChangesNothing) {
    auto* analytics = SettingsAnalyticsController::getInstance();
    analytics->startTracking();
    EXPECT_EQ(support::journalOf("DiduduzeriDuriru.screenFlow"), std::vector<std::string>{"DiduduzeriDuriru.screenFlow(Settings)"});
    analytics->logEvent();
    EXPECT_EQ(events(), std::vector<std::string>{
                            "DiduduzeriDuriru.tagEvent(Settings, {Abbandoned by=x, Music level=Not changed, "
                            "Progress Reset=no, Sound level=Not changed, Timer hint used=no, Timer off=yes, "
                            "Timer on=inactive, lang=de})"});
}

TEST_F(SettingsVisit, WhatTheParentDidIsLoggedAndTheNextVisitStartsAfresh) {
    auto* analytics = SettingsAnalyticsController::getInstance();
    // The volumes at this moment are the ones to compare with. Music goes to 0 and back to 1, so
    // it counts as not changed, while effects end at 0.5, which is level 50 and falls into "41 -
    // 60".
    analytics->startTracking();
    // Effects to half; music away and back again.
    setVolumes(0.5f, 0.f);
    setVolumes(0.5f, 1.f);
    // The time is in milliseconds: 90 * 60000 is an hour and a half, logged as 90.
    zl::GameplayTimer::getInstance()->setTimer(true, 90 * 60000);
    analytics->hintUsed();
    analytics->progressReset();
    analytics->setClosedFrom("language");
    // The later call wins, so the event names "reset" and not "language".
    analytics->setClosedFrom("reset");
    analytics->logEvent();
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0],
              "DiduduzeriDuriru.tagEvent(Settings, {Abbandoned by=reset, Music level=Not changed, "
              "Progress Reset=yes, Sound level=41 - 60, Timer hint used=yes, Timer off=no, Timer on=90, lang=de})");

    support::clearJournal();
    // Starting again clears the hint, the reset and the way out, and takes the present volumes as
    // the new base. The timer belongs to the game and not to the visit, so it is still on at 90.
    analytics->startTracking();
    setVolumes(0.f, 0.5f);
    analytics->logEvent();
    EXPECT_EQ(events(), std::vector<std::string>{
                            "DiduduzeriDuriru.tagEvent(Settings, {Abbandoned by=x, Music level=41 - 60, "
                            "Progress Reset=no, Sound level=0, Timer hint used=no, Timer off=no, Timer on=90, "
                            "lang=de})"});
}

} // namespace
