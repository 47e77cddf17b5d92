/*
 * Checks how the player's core moves through a timeline and how the draw buffer splits its
 * batches. The playback tests write an animation of empty frames, open it in a Core and step it by
 * whole or partial periods, comparing the positions shown and the callbacks run. The draw buffer
 * tests need no GL: they pass a flush function that counts calls and resets the buffer, then push
 * polygons and matrices around the capacity limits.
 */
#include "PlayerFixture.h"

#include "QMAPlayer/QMAAnimSet.h"
#include "QMAPlayer/QMACallback.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/Render/QMADrawBuffer.h"
#include "QMAPlayer/Render/QMAGLState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qmatest::Animation;

// Each test makes its core through core(), which also restarts the count of end callbacks.
class QmaPlayback : public qmatest::PlayerTest {
protected:
    // The animation must be saved before the Core opens it. The render callbacks forget the
    // tracked GL state on one side and return it on the other. The end callback captures this
    // fixture, so the core must not outlive the test.
    std::unique_ptr<QMA::Core> core(int frames, std::uint16_t fps = 10) {
        const std::string path = file(("anim" + std::to_string(frames) + ".qma").c_str());
        Animation a(path, fps);
        a.emptyFrames(frames);
        a.save();
        QMA::GL::get().forgot();
        auto c = std::make_unique<QMA::Core>(path, 2.f);
        c->setRenderCallbacks([] { QMA::GL::get().forgot(); },
                              [] { QMA::GL::get().returnState(QMA::GLState::GROUP_ALL); });
        ends = 0;
        auto* end = new QMA::Callback(QMA::Callback::CALLBACK_TYPE_ENDFRAME, [this](QMA::Callback*) { ++ends; });
        c->addCallback(end);
        return c;
    }
    // Positions drawn by `updates` updates of one period each.
    static std::vector<std::uint32_t> run(QMA::Core& c, int updates) {
        // Updates that draw nothing add no entry, so a clip that pauses early gives a list shorter
        // than the number of updates.
        std::vector<std::uint32_t> shown;
        for (int i = 0; i < updates; ++i)
            if (c.update(1.f / c.getFps())) shown.push_back(c.getCurrentFrame());
        return shown;
    }
    int ends = 0;
};

TEST_F(QmaPlayback, NewCoreShowsPositionZeroPaused) {
    auto c = core(5);
    EXPECT_EQ(c->getCurrentFrame(), 0u);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->getEndAction(), QMA::Core::END_ACTION_PAUSE);
    // The count is one less than the file's frames: 5 frames give 4, which is also the last
    // position a paused clip reaches.
    EXPECT_EQ(c->getFramesCount(), 4u);
    EXPECT_FALSE(c->update(1.f));
}

TEST_F(QmaPlayback, ClipEndsAsTheEndActionSays) {
    struct Case {
        std::uint8_t action;
        std::uint32_t a, b;
        std::vector<std::uint32_t> shown;  // after the first position
        bool playing;
        int ends;
    };
    // The first position is shown by play itself and is not in the lists. With repeat, the whole
    // clip wraps from 3 to 0 and position 4 is not shown; with pause it is. The range 1 to 2
    // pauses on 3, one past its bound, but repeats as 2, 1, 2, 1, so eight updates end it four
    // times. Stop goes back to 0.
    const Case cases[] = {
        {QMA::Core::END_ACTION_REPEAT, 0, QMA::Core::ANIM_SEEK_END, {1, 2, 3, 0, 1, 2, 3, 0}, true, 2},
        {QMA::Core::END_ACTION_PAUSE, 0, QMA::Core::ANIM_SEEK_END, {1, 2, 3, 4}, false, 1},
        {QMA::Core::END_ACTION_PAUSE, 1, 2, {2, 3}, false, 1},
        {QMA::Core::END_ACTION_REPEAT, 1, 2, {2, 1, 2, 1, 2, 1, 2, 1}, true, 4},
        {QMA::Core::END_ACTION_STOP, 0, QMA::Core::ANIM_SEEK_END, {1, 2, 3, 0}, false, 1},
    };
    for (const Case& k : cases) {
        // Packs the case into one number for the failure message: range 1 to 2 adds 12 to a
        // hundred times the action.
        SCOPED_TRACE(int(k.action) * 100 + int(k.a) * 10 + int(k.b & 0xF));
        auto c = core(5);
        c->setEndAction(k.action);
        c->play(k.a, k.b);
        EXPECT_EQ(c->getCurrentFrame(), k.a);
        EXPECT_EQ(run(*c, 8), k.shown);
        EXPECT_EQ(c->isPlaying(), k.playing);
        EXPECT_EQ(ends, k.ends);
    }
}

TEST_F(QmaPlayback, GameRangePausesOnePastItsBound) {
    auto c = core(500, 60);
    c->play(471, 483);
    const auto shown = run(*c, 20);
    // Positions 472 to 484 make 13 draws; the other 7 of the 20 updates come after the pause and
    // draw nothing.
    ASSERT_EQ(shown.size(), 13u);
    EXPECT_EQ(shown.front(), 472u);
    EXPECT_EQ(shown.back(), 484u);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(ends, 1);
    // This counter stands one past the file frame last drawn: 484 gives 485.
    EXPECT_EQ(c->getRealLastRenderedFrame(), 485u);
}

TEST_F(QmaPlayback, OneEntryTimelineReachesItsEnd) {
    auto c = core(1);
    testing::internal::CaptureStdout();
    c->play(0, QMA::Core::ANIM_SEEK_END);
    run(*c, 3);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(ends, 1);
    c->setEndAction(QMA::Core::END_ACTION_REPEAT);
    c->play(0, QMA::Core::ANIM_SEEK_END);
    // With a single entry each update is both a draw and an end, so three updates raise the count
    // from 1 to 4.
    EXPECT_EQ(run(*c, 3).size(), 3u);
    EXPECT_EQ(ends, 4);
    // The output is captured from before the first play, so a warning from any step above would
    // show up here.
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("QMA Warning"), std::string::npos);
}

TEST_F(QmaPlayback, AtMostOneFramePerUpdate) {
    auto c = core(5);
    c->play(0, QMA::Core::ANIM_SEEK_END);
    const float period = 1.f / c->getFps();
    // At 10 frames a second the period is 0.1 s. Two steps of 0.4 periods add up to 0.8, which is
    // not enough; the next 3 periods bring 3.8, yet the position moves by one only.
    EXPECT_FALSE(c->update(period * 0.4f));
    EXPECT_FALSE(c->update(period * 0.4f));
    EXPECT_TRUE(c->update(period * 3.f));
    EXPECT_EQ(c->getCurrentFrame(), 1u);
    // Time beyond one period was dropped.
    EXPECT_FALSE(c->update(period * 0.5f));
    c->setFps(40);
    EXPECT_FLOAT_EQ(c->getFps(), 40.f);
    EXPECT_TRUE(c->update(1.f / 40));
    EXPECT_EQ(c->getCurrentFrame(), 2u);
}

TEST_F(QmaPlayback, SeekKeepsThePlayStateAndCallbacksRunOnTheirFrame) {
    auto c = core(6);
    std::vector<std::uint32_t> seen;
    // The last argument is the frame the callback waits for. It reads the position through its
    // parent core, which must already be on that frame when the callback runs.
    auto* at3 = new QMA::Callback(QMA::Callback::CALLBACK_TYPE_NORMAL,
                                  [&](QMA::Callback* cb) { seen.push_back(cb->getParent()->getCurrentFrame()); }, 3);
    c->addCallback(at3);
    int every = 0;
    c->addCallback(new QMA::Callback(QMA::Callback::CALLBACK_TYPE_EVERYFRAME, [&](QMA::Callback*) { ++every; }));
    c->seek(2);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->getCurrentFrame(), 2u);
    c->play(0, QMA::Core::ANIM_SEEK_END);
    c->seek(2);
    EXPECT_TRUE(c->isPlaying());
    run(*c, 2);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{3}));
    // Only the two updates count, from 2 to 3 and from 3 to 4. Neither seek nor play runs the
    // every-frame callback.
    EXPECT_EQ(every, 2);
}

TEST_F(QmaPlayback, TimelinesMapPositionsToFileFrames) {
    auto c = core(6);
    // The range runs down: positions 0 to 3 are file frames 5, 4, 3 and 2. One update therefore
    // lowers the last rendered value from 6 to 5.
    QMA::AnimSet backwards(QMA::AnimRange{5, 2});
    c->setAnimSet(&backwards);
    EXPECT_EQ(c->getRealLastRenderedFrame(), 6u);  // position 0 is file frame 5
    c->play(0, QMA::Core::ANIM_SEEK_END);
    run(*c, 1);
    EXPECT_EQ(c->getRealLastRenderedFrame(), 5u);
    c->setAnimSet(nullptr);
    // Without a set the core is back on the file's own timeline, where 6 frames count as 5.
    EXPECT_EQ(c->getFramesCount(), 5u);
}

TEST_F(QmaPlayback, FileErrorsAreRaised) {
    EXPECT_EQ(qmatest::errorCode([&] { QMA::Core c(file("missing.qma"), 2.f); }), QMA::Exception::CODE_OPEN);
    support::TempDir dir;
    // The length is given explicitly because the bytes contain zeros, at which a plain C string
    // would end.
    const auto truncated = dir.write("t.qma", std::string("\x0a\0\0\0\0\0\0\0\xff\0\0\0\x02\0", 14));
    EXPECT_NE(qmatest::errorCode([&] { QMA::Core c(truncated.string(), 2.f); }), 0);
    // Both constructors threw, so no core is left to return the GL state through its callback.
    QMA::GL::get().returnState(QMA::GLState::GROUP_ALL);
}

// ------------------------------------------------------------ draw buffer

struct Flushes {
    int count = 0;
    std::uint32_t lastVertices = 0;
};

TEST(QmaDrawBuffer, OversizedAndEmptyPolygons) {
    Flushes f;
    // The flush function refers to the buffer being built, so it goes through a pointer that is
    // set before the first push.
    QMA::DrawBuffer* self = nullptr;
    QMA::DrawBuffer b([&] { ++f.count; self->reset(); }, 65025, 20);
    self = &b;
    std::vector<QMA::sVec2> points(70000);
    // More points than the whole buffer holds can't be helped by a flush: the push is refused, and
    // the flush count of 1 further down shows that none was tried.
    EXPECT_EQ(qmatest::errorCode([&] { b.pushVertexData(points.data(), {}, 70000, 5); }), QMA::Exception::CODE_FORMAT);
    b.setDepth(10);
    // A null pointer is fine with a count of zero. The running depth still goes down by one, from
    // 10 to 9, though nothing is stored.
    b.pushVertexData(nullptr, {}, 0, QMA::DrawBuffer::DEPTH_RUNNING);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b.getDepth(), 9);
    // The largest polygon that fits a batch alone.
    b.pushVertexData(points.data(), {}, 3, 5);
    // The 3 vertices already batched leave too little room, so they are flushed first and the big
    // polygon starts a new batch.
    b.pushVertexData(points.data(), {}, 65023, 5);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(b.getVertexCount(), 65023u);
}

TEST(QmaDrawBuffer, CapacityEdgeJoinsOrStartsANewBatch) {
    // Joining a strip to the batch costs two extra vertices. With 4 free, 96 + 2 + 1 = 99 stays
    // below the capacity of 100. With 3 free the sum would reach 100, so the batch is flushed and
    // the new one holds a single vertex.
    for (const std::uint32_t free : {4u, 3u}) {
        SCOPED_TRACE(free);
        int flushes = 0;
        QMA::DrawBuffer* self = nullptr;
        QMA::DrawBuffer b([&] { ++flushes; self->reset(); }, 100, 20);
        self = &b;
        std::vector<QMA::sVec2> points(100);
        b.pushVertexData(points.data(), {}, 100 - free, 1);
        b.pushVertexData(points.data(), {}, 1, 1);
        EXPECT_EQ(flushes, free == 4 ? 0 : 1);
        EXPECT_EQ(b.getVertexCount(), free == 4 ? 99u : 1u);
    }
}

TEST(QmaDrawBuffer, MatrixRunsWithoutPolygonsStayInThePalette) {
    int flushes = 0;
    QMA::DrawBuffer* self = nullptr;
    QMA::DrawBuffer b([&] { ++flushes; self->reset(); }, 1000, 20);
    self = &b;
    for (int i = 0; i < 25; ++i) b.pushMatrix(QMA::translate(float(i), 0, 0));
    // With nothing batched no vertex refers to the older matrices, so their slots can be used
    // again and 25 pushes fit a palette of 20.
    EXPECT_LT(b.getMatrixCount(), 20u);
    const QMA::sVec2 p[1] = {{1, 2}};
    b.pushVertexData(p, {}, 1, 1);
    const QMA::Vertex& v = b.getVertices()[0];
    // Matrices are 16 floats each, column by column, so element 12 is the x translation. 24 is
    // that of the last matrix pushed.
    EXPECT_EQ(b.getMatrixData()[16 * v.matrix + 12], 24.f);
    EXPECT_EQ(flushes, 0);
    // A full palette with strips batched flushes them first.
    for (int i = 0; i < 25; ++i) b.pushMatrix(QMA::translate(float(i), 0, 0));
    EXPECT_EQ(flushes, 1);
}

} // namespace
