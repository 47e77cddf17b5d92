/*
 * Checks the queue that speaks colour names. A test queues names, lets the stage run, and reads
 * from sound.effects which files were started and in what order. Starts happen as frames pass and
 * not inside the queueing call, so each test has to run frames before it expects a sound.
 */
#include "game/SoundQueue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Util.h"
#include "support/GameStage.h"

namespace {

class SpokenColours : public support::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        queue = SoundQueue::create();
        ASSERT_NE(queue, nullptr);
        // This reference keeps the queue alive over the frames a test runs. TearDown gives it
        // back, unless the test has released the queue itself and set the pointer to null.
        queue->retain();
    }
    void TearDown() override {
        if (queue) queue->release();
        GameStageTest::TearDown();
    }
    // Frames until `count` sounds have started; the stage time of each start.
    std::vector<double> startTimes(size_t count, int maxFrames = 300) {
        std::vector<double> times;
        // Only sounds that start from here on are timed. The loop gives up after maxFrames, so the
        // result can be shorter than `count` and callers check its size.
        size_t seen = sound.effects.size();
        for (int i = 0; i < maxFrames && times.size() < count; ++i) {
            frames(1);
            for (; seen < sound.effects.size(); ++seen) times.push_back(stageSeconds());
        }
        return times;
    }

    SoundQueue* queue = nullptr;
};

TEST_F(SpokenColours, NamesQueuedTogetherStartAQuarterSecondApartInOrder) {
    queue->enqueSoundForColor(GameColors::red);
    queue->enqueSoundForColor("light-green");
    queue->enqueSoundForColor(GameColors::blue);
    const std::vector<double> times = startTimes(3);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(sound.effects, (std::vector<std::string>{"sounds/colors/red.mp3", "sounds/colors/light-green.mp3",
                                                       "sounds/colors/blue.mp3"}));
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 0.25 - 1e-6) << i;
        // A start can only fall on a frame, so the gap may overshoot 0.25 s; two frames of 1/60 s
        // allow up to about 0.283 s.
        EXPECT_LE(times[i] - times[i - 1], 0.25 + 2.0 / 60.0) << i;
    }
    EXPECT_FALSE(queue->isBusy() && queue->pendingCount() > 0);
}

TEST_F(SpokenColours, ANameQueuedWhileIdleStartsOnTheNextFrame) {
    run(1.f);
    EXPECT_TRUE(sound.effects.empty());
    queue->enqueSoundForColor(GameColors::gold);
    EXPECT_TRUE(sound.effects.empty());
    frames(1);
    EXPECT_EQ(sound.effects, (std::vector<std::string>{"sounds/colors/gold.mp3"}));
    // Its slot ends after 0.25 s, whatever the file's length; then the queue is idle.
    run(0.3f);
    EXPECT_FALSE(queue->isBusy());
}

TEST_F(SpokenColours, AColourWithoutANameQueuesTheEmptyNamedFile) {
    queue->enqueSoundForColor(GameColors::white);
    queue->enqueSoundForColor(engine::Color3B{65, 255, 0});
    (void)startTimes(2);
    EXPECT_EQ(sound.effects, (std::vector<std::string>{"sounds/colors/.mp3", "sounds/colors/.mp3"}));
}

TEST_F(SpokenColours, AQueueLeavesTheSchedulerWhenItGoes) {
    queue->enqueSoundForColor(GameColors::red);
    queue->enqueSoundForColor(GameColors::blue);
    frames(1);
    // Red has started and blue is still waiting when the reference goes, so a queue that kept
    // running would add a second sound.
    queue->release();
    queue = nullptr;
    run(1.f);  // a freed queue still scheduled would be called here
    EXPECT_EQ(sound.effects, (std::vector<std::string>{"sounds/colors/red.mp3"}));
}

} // namespace
