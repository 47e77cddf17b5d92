/*
 * Drives the hold-a-picture gate through simulated touches and time, and collects what its
 * callback reports in a list of answers. A ring fills while its picture is held and empties at the
 * same speed once it is let go, about 0.011 seconds for one percent, so a full hold takes about
 * 1.1 seconds. Picture 1 is the target and answers true; a full ring on either of the others
 * answers false. Most waits are chosen to fall clearly on one side of that 1.1 second mark, so
 * changing the fill speed means recalculating them.
 */
#include "ui/ParentalLock.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/ProgressTimer.h"
#include "support/DialogStage.h"
#include "support/FrameworkState.h"
#include "text/Translator.h"
#include "ui/DialogManager.h"
#include "ui/MenuItemText.h"
#include "ui/TouchableSpriteWithCallbacks.h"

namespace {

using zl::ParentalLock;

class ParentalLockTest : public support::DialogStageTest {
protected:
    // The random source is a static that one test redirects, so it is put back here even when that
    // test fails halfway.
    void TearDown() override {
        ParentalLock::randomSource = "/dev/urandom";
        DialogStageTest::TearDown();
    }
    ParentalLock* openGate(int section = 5, bool withCallback = true) {
        ParentalLock::Callback callback;
        // Answers add up over all gates a test opens, so a second gate's answer is checked as a
        // longer list. Without this assignment the gate receives an empty callback.
        if (withCallback) callback = [this](bool passed) { answers.push_back(passed); };
        ParentalLock* gate = ParentalLock::create(callback, section);
        gate->open();
        return gate;
    }
    // Only the address is compared, so this can be asked about a gate that has already closed.
    static bool isOpen(ParentalLock* gate) {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return std::find(stack.begin(), stack.end(), gate) != stack.end();
    }
    static float ring(ParentalLock* gate, int picture) {
        // Pictures are numbered from 1, rings are indexed from 0.
        return gate->getRings()[static_cast<size_t>(picture - 1)]->getPercentage();
    }
    // Where a picture's centre is on the screen (touch coordinates, y down).
    engine::Vec2 onScreen(ParentalLock* gate, int picture) {
        engine::Node* face = gate->getRings()[static_cast<size_t>(picture - 1)]->getChildren().at(0);
        engine::Node* sprite = face->getChildren().at(0);
        const engine::Vec2 world = sprite->convertToWorldSpace(
            engine::Vec2(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2));
        return {world.x, director()->getWinSize().height - world.y};
    }
    void press(ParentalLock* gate, int picture, intptr_t finger = 0) {
        const engine::Vec2 at = onScreen(gate, picture);
        view()->touchBegan(finger, at.x, at.y);
    }
    // The position is read from the gate again, so the gate must still exist. A test that lifts
    // after closing has to save the point beforehand.
    void lift(ParentalLock* gate, int picture, intptr_t finger = 0) {
        const engine::Vec2 at = onScreen(gate, picture);
        view()->touchEnded(finger, at.x, at.y);
    }

    std::vector<bool> answers;
};

TEST_F(ParentalLockTest, HoldingToTheEndAnswersOnceAndCloses) {
    for (const auto& [picture, expected] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, false}}) {
        SCOPED_TRACE(picture);
        answers.clear();
        ParentalLock* gate = openGate();
        const engine::Vec2 at = onScreen(gate, picture);
        view()->touchBegan(0, at.x, at.y);
        EXPECT_EQ(gate->getHeldPicture(), picture);
        // 0.9 seconds fill about 82 percent, so nothing is reported yet; the next 0.3 seconds pass
        // the 1.1 second mark.
        run(0.9f);
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(isOpen(gate));
        run(0.3f);
        EXPECT_EQ(answers, std::vector<bool>{expected});
        EXPECT_FALSE(isOpen(gate));
        view()->touchEnded(0, at.x, at.y);  // the gate is gone by now
        frames(3);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(ParentalLockTest, AnEarlyReleaseDrainsAndARehold) {
    ParentalLock* gate = openGate();
    gate->beginCallback(2);
    // 60 percent times 0.011 gives the 0.66 seconds.
    run(0.66f - 1.f / 60);  // about 60 %
    const float held = ring(gate, 2);
    EXPECT_NEAR(held, 60, 2);
    gate->endCallback(2);
    run(held * 0.011f / 2 - 1.f / 60);  // half way down: about 30 %
    const float half = ring(gate, 2);
    EXPECT_NEAR(half, 30, 3);
    gate->beginCallback(2);
    // From about 30 percent the remaining 70 need 0.77 seconds. Stopping two frames short shows
    // that the ring resumed from its level without jumping ahead, and the 0.05 seconds below take
    // it over the end.
    run((100 - half) * 0.011f - 2.f / 60);
    EXPECT_TRUE(answers.empty());
    run(0.05f);
    EXPECT_EQ(answers, std::vector<bool>{false});

    ParentalLock* drained = openGate();
    drained->beginCallback(1);
    run(0.55f);
    drained->endCallback(1);
    // Draining 50 percent takes as long as filling it did; the two extra frames absorb rounding to
    // whole frames.
    run(0.55f + 2.f / 60);
    EXPECT_FLOAT_EQ(ring(drained, 1), 0);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ParentalLockTest, TouchingAnotherPictureLeavesAReleasedRingDraining) {
    ParentalLock* gate = openGate();
    press(gate, 1);
    run(0.9f);
    const float held = ring(gate, 1);
    EXPECT_GT(held, 75);
    lift(gate, 1);
    // The tap moves the gate's attention to picture 2 while ring 1 is still at about 82 percent.
    // Ring 1 must go on draining although it is no longer the latest one touched.
    press(gate, 2);  // a quick tap on another picture
    lift(gate, 2);
    run(10.f);
    EXPECT_FLOAT_EQ(ring(gate, 1), 0);
    EXPECT_FLOAT_EQ(ring(gate, 2), 0);

    // The emptied ring needs a full hold again: a short one does not pass.
    press(gate, 1);
    // This adds about 27 percent. Had ring 1 stayed at 82, the sum would pass 100 and the gate
    // would answer.
    run(0.3f);
    lift(gate, 1);
    run(2.f);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(isOpen(gate));
    EXPECT_FLOAT_EQ(ring(gate, 1), 0);
}

TEST_F(ParentalLockTest, HoldsThatAlternateBetweenPicturesDrainEachRingOnItsOwn) {
    ParentalLock* gate = openGate();
    press(gate, 1);
    run(0.55f);  // about 50 %
    lift(gate, 1);
    const float first = ring(gate, 1);
    press(gate, 2);
    // 0.22 seconds are worth 20 percent, so ring 1 falls from about 50 to 30 while ring 2 climbs
    // to 20.
    run(0.22f);  // ring 1 keeps emptying meanwhile
    EXPECT_LT(ring(gate, 1), first - 15);
    EXPECT_NEAR(ring(gate, 2), 20, 3);
    lift(gate, 2);
    press(gate, 1);  // ring 2 drains while ring 1 fills from where it stands
    const float resumed = ring(gate, 1);
    EXPECT_GT(resumed, 0);
    // 0.2 seconds are worth about 18 percent: ring 1 gains them and ring 2 drops from 20 to about
    // 2.
    run(0.2f);
    EXPECT_NEAR(ring(gate, 1), resumed + 0.2f / 0.011f, 3);
    EXPECT_LT(ring(gate, 2), 5);
    lift(gate, 1);
    run(3.f);
    for (int picture : {1, 2, 3}) EXPECT_FLOAT_EQ(ring(gate, picture), 0) << picture;
    EXPECT_TRUE(answers.empty());

    // Nothing left over from the alternation: a full hold still passes.
    press(gate, 1);
    run(1.2f);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ParentalLockTest, ACancelledTouchLetsGoLikeARelease) {
    ParentalLock* gate = openGate();
    press(gate, 1);
    run(0.55f);
    const engine::Vec2 at = onScreen(gate, 1);
    view()->touchCancelled(0, at.x, at.y);  // the notification shade, an app switch
    EXPECT_EQ(gate->getHeldPicture(), 0);
    // A touch still counted as held would complete the remaining half within this wait and answer
    // true, so the empty list proves the cancel took effect.
    run(2.f);
    EXPECT_FLOAT_EQ(ring(gate, 1), 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(isOpen(gate));
}

TEST_F(ParentalLockTest, ASecondFingerChangesNothing) {
    ParentalLock* gate = openGate();
    press(gate, 2, 0);
    run(0.3f);
    press(gate, 1, 1);
    lift(gate, 1, 1);
    EXPECT_EQ(gate->getHeldPicture(), 2);
    EXPECT_FLOAT_EQ(ring(gate, 1), 0);
    // Together with the first 0.3 seconds this makes 1.2, enough for a full ring. Had the second
    // finger restarted the hold, 0.9 seconds alone would stop at about 82 percent.
    run(0.9f);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ParentalLockTest, BackAndTheGlyphAnswerFalseAndClose) {
    ParentalLock* gate = openGate();
    support::pressBack();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(isOpen(gate));

    ParentalLock* other = openGate();
    other->getCloseButton()->activate();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(isOpen(other));
    frames();
}

TEST_F(ParentalLockTest, WithoutACallbackAFullRingNeitherReportsNorCloses) {
    ParentalLock* gate = openGate(5, false);
    gate->beginCallback(1);
    run(1.2f);
    EXPECT_TRUE(isOpen(gate));
}

TEST_F(ParentalLockTest, ThreeDifferentAnimalsInEverySlotEvenWithoutTheRandomDevice) {
    // The second path does not exist, which forces the gate to choose its pictures without the
    // device.
    for (const char* source : {"/dev/urandom", "/no/such/device"}) {
        ParentalLock::randomSource = source;
        ParentalLock* gate = openGate();
        const auto& names = gate->getPictureNames();
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
        EXPECT_EQ(names[0], gate->getTarget());
        // The target is first in the list of names, but where a ring stands is told by its tag;
        // the set shows that slots 0, 1 and 2 are all taken.
        std::set<int> tags;
        for (auto* r : gate->getRings()) tags.insert(r->getTag());
        EXPECT_EQ(tags, (std::set<int>{0, 1, 2}));
        gate->close();
    }
}

TEST_F(ParentalLockTest, TheInstructionNamesTheAnimalAndTheSection) {
    // Only the first occurrence of a placeholder is replaced, so the second {animal} stays in the
    // text.
    EXPECT_EQ(ParentalLock::fillInstruction("Hold the {animal} for {section}, {animal}!", "cat", "settings"),
              "Hold the cat for settings, {animal}!");
    EXPECT_EQ(ParentalLock::fillInstruction("No places", "cat", "x"), "No places");

    // The translator is shared by the whole program, so it is cleared before loading English and
    // again at the end.
    support::resetTranslator();
    zl::tr.addSearchPath("zllang");
    ASSERT_TRUE(zl::tr.setLanguage("en"));
    // These sections have no name to insert and get the shorter sentence. The animal is random, so
    // the expected text is built from the gate's own target.
    for (int section : {0, 9, 10}) {
        ParentalLock* gate = openGate(section);
        EXPECT_EQ(gate->getInstruction(), "Tap and hold the animal: " + ParentalLock::getTranslateFor(gate->getTarget()).text)
            << section;
    }
    ParentalLock* settings = openGate(5);
    EXPECT_EQ(settings->getInstruction(),
              "To open the settings, tap and hold the animal: " + ParentalLock::getTranslateFor(settings->getTarget()).text);
    ParentalLock* alert = openGate(8);
    EXPECT_NE(alert->getInstruction().find("the parents' gateway"), std::string::npos);
    EXPECT_EQ(ParentalLock::getTranslateFor("cat").text, "cat");
    // An unknown animal gives an empty text, not the name passed in.
    EXPECT_EQ(ParentalLock::getTranslateFor("unicorn").text, "");
    support::resetTranslator();
}

} // namespace
