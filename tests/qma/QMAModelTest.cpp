/*
 * Tests the parts of the player that need neither a file nor a GL context: the matrix and vector
 * helpers, timelines, layer visibility, the callback queue and the log. The expected values are
 * worked out by hand, with tolerances where a helper only approximates. The callback pool is
 * shared by the whole process, so its tests run the queue until it is empty before they finish.
 */
#include "QMAPlayer/QMAAnimSet.h"
#include "QMAPlayer/QMACallback.h"
#include "QMAPlayer/QMALog.h"
#include "QMAPlayer/QMAMath.h"
#include "QMAPlayer/QMAVisibilitySet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

TEST(QmaMath, TransformBuildersMapPointsAsGlWould) {
    // With near 0 and far -1 the depth maps as 2z - 1, so z = 0 becomes -1 and z = 1 becomes 1.
    const QMA::mat4 o = QMA::ortho(0, 2, 0, 2, 0, -1);
    const QMA::vec4 a = o * QMA::vec4(0, 0, 0, 1);
    const QMA::vec4 b = o * QMA::vec4(2, 2, 1, 1);
    EXPECT_FLOAT_EQ(a.x, -1);
    EXPECT_FLOAT_EQ(a.y, -1);
    EXPECT_FLOAT_EQ(a.z, -1);
    EXPECT_FLOAT_EQ(b.x, 1);
    EXPECT_FLOAT_EQ(b.y, 1);
    EXPECT_FLOAT_EQ(b.z, 1);

    const QMA::vec4 t = QMA::translate(1, 2, 3) * QMA::vec4(0, 0, 0, 1);
    EXPECT_FLOAT_EQ(t.x, 1);
    EXPECT_FLOAT_EQ(t.y, 2);
    EXPECT_FLOAT_EQ(t.z, 3);
    EXPECT_FLOAT_EQ(t.w, 1);

    // Products compose right to left: scale first, then translate.
    const QMA::vec4 st = (QMA::translate(1, 0, 0) * QMA::scale(2, 2, 2)) * QMA::vec4(1, 1, 1, 1);
    // x is 1 * 2 + 1 = 3. The other order would give (1 + 1) * 2 = 4.
    EXPECT_FLOAT_EQ(st.x, 3);
    EXPECT_FLOAT_EQ(st.y, 2);

    const QMA::vec3 r = QMA::rotate(QMA::vec3(1, 0, 0), 90, QMA::vec3(0, 0, 1));
    EXPECT_NEAR(r.x, 0, 5e-3);  // the axis is normalised approximately
    EXPECT_NEAR(r.y, 1, 5e-3);
}

TEST(QmaMath, InverseUndoesTheMatrix) {
    const QMA::mat4 m = QMA::translate(3, -2, 5) * QMA::rotate(30, QMA::vec3(1, 2, 3)) * QMA::scale(2, 3, 4);
    const QMA::mat4 id = QMA::inverse(m) * m;
    const QMA::mat3 m3(m);
    const QMA::mat3 id3 = QMA::inverse(m3) * m3;
    // The determinant is 1 * 4 - 2 * 3 = -2, so an inverse exists.
    const QMA::mat2 m2(1, 2, 3, 4);
    const QMA::mat2 id2 = QMA::inverse(m2) * m2;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            const float want = r == c ? 1.0f : 0.0f;
            // Elements are stored column by column, so column c and row r are at c * 4 + r.
            EXPECT_NEAR(id[c * 4 + r], want, 1e-3) << c << "," << r;
            if (c < 3 && r < 3) {
                EXPECT_NEAR(id3[c * 3 + r], want, 1e-3);
            }
            if (c < 2 && r < 2) {
                EXPECT_NEAR(id2[c * 2 + r], want, 1e-5);
            }
        }
    const QMA::mat4 tr = QMA::transpose(QMA::translate(1, 2, 3));
    // Transposing moves the translation from elements 12, 13 and 14 to 3, 7 and 11.
    EXPECT_FLOAT_EQ(tr[3], 1);
    EXPECT_FLOAT_EQ(tr[11], 3);
}

TEST(QmaMath, ScalarHelpers) {
    // The inverse root is an estimate; 0.2 percent is allowed, which is 0.001 here.
    EXPECT_NEAR(QMA::fast_invSqrt(4.0f), 0.5f, 0.5f * 0.002f);
    EXPECT_NEAR(QMA::length(QMA::vec2(3, 4)), 5.0f, 0.01f);
    const QMA::vec2 p = QMA::perpen(QMA::vec2(1, 2));
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.y, 1);
    const QMA::sVec2 s = QMA::vec2tosVec2(QMA::vec2(1.9f, -1.9f));
    // The conversion cuts towards zero: -1.9 becomes -1, where rounding down would give -2.
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.y, -1);
    // 200 * 128 / 255 = 100.39 truncates to 100.
    EXPECT_EQ(QMA::premultiply(QMA::RGBA(200, 255, 0, 128)), QMA::RGBA(100, 128, 0, 128));
    const QMA::vec3 c = QMA::cross(QMA::vec3(1, 0, 0), QMA::vec3(0, 1, 0));
    EXPECT_EQ(c.z, 1);
    const QMA::vec2 refl = QMA::reflect(QMA::vec2(1, -1), QMA::vec2(0, 1));
    // The dot product with the normal is -1, so twice the normal is added and (1, -1) becomes (1,
    // 1).
    EXPECT_FLOAT_EQ(refl.y, 1);
    // The dot product is 0, so the term under the root is 1 - 2 * 2 = -3. With no real root, the
    // result is the zero vector.
    const QMA::vec2 none = QMA::refract(QMA::vec2(1, 0), QMA::vec2(0, 1), 2.0f);  // total internal reflection
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST(QmaAnimSet, TimelineAndSeekNeeds) {
    QMA::AnimSet set(QMA::AnimRange{10, 12});
    set.addPart({5, 3});
    EXPECT_EQ(set.getTimeline(), (std::vector<std::uint32_t>{10, 11, 12, 5, 4, 3}));
    EXPECT_EQ(set.getFramesCount(), 6u);
    // The position counts the entries already taken. No seek is needed when the next entry is the
    // file frame right after the last one taken, as with 11 after 10 and 12 after 11. The jump
    // from 12 to 5 and each step of the backward part need one, and so do the start and the end.
    const bool expected[] = {true, false, false, true, true, true, true};
    for (std::uint32_t pos = 0; pos <= 6; ++pos) {
        set.setPosition(pos);
        EXPECT_EQ(set.needToSeek(), expected[pos]) << "position " << pos;
    }
    set.setPosition(2);
    // A position past the last entry is refused and leaves the old position as it was.
    EXPECT_EQ(set.seekTo(6), QMA::AnimSet::NO_FRAME);
    EXPECT_EQ(set.getPosition(), 2u);
    EXPECT_EQ(set.seekTo(3), 5u);
    // seekTo returns the frame to read but doesn't count it as taken. After the increment the
    // position is 4, and the current frame is entry 3, which is 5.
    set.incrementPosition();
    EXPECT_EQ(set.getCurrentFrame(), 5u);
    set.setPosition(0);
    // At position 0 no entry has been taken, so there is no current frame.
    EXPECT_THROW((void)set.getCurrentFrame(), std::out_of_range);
}

TEST(QmaAnimSet, RangesAtTheLimitsStopWithoutWrapping) {
    QMA::AnimSet top(QMA::AnimRange{0xFFFFFFF0, 0xFFFFFFFF});
    // A loop that runs while the counter is not above the end would never stop here, because
    // 0xFFFFFFFF + 1 wraps to 0. Counting down to 0 has the same trap below.
    EXPECT_EQ(top.getFramesCount(), 16u);
    EXPECT_EQ(top.getTimeline().back(), 0xFFFFFFFFu);
    QMA::AnimSet bottom(QMA::AnimRange{3, 0});
    EXPECT_EQ(bottom.getTimeline(), (std::vector<std::uint32_t>{3, 2, 1, 0}));
    QMA::AnimSet single(QMA::AnimRange{0, 0});
    EXPECT_EQ(single.getTimeline(), (std::vector<std::uint32_t>{0}));
    single.clear();
    EXPECT_EQ(single.getFramesCount(), 0u);
    EXPECT_TRUE(single.getAllRanges().empty());
}

TEST(QmaVisibilitySet, UnlistedLayersAreVisible) {
    QMA::VisibilitySet set("v");
    EXPECT_TRUE(set.getVisibility("arm"));
    set.setVisibility("arm", false);
    EXPECT_FALSE(set.getVisibility("arm"));
    set.setAllVisible();
    EXPECT_TRUE(set.getVisibility("arm"));
    // Making all layers visible changes the entry but keeps it in the list.
    EXPECT_EQ(set.getLayers().size(), 1u);
}

TEST(QmaCallbackPool, QueuedTwiceRunsTwiceAndIsReleasedTwice) {
    int runs = 0;
    // The callback's function holds the only token: freeing the callback frees it.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> freed = token;
    auto* callback = new QMA::Callback(QMA::Callback::CALLBACK_TYPE_ENDFRAME, [&runs, token](QMA::Callback*) { ++runs; });
    // The lambda took its own copy, so the local one must go before the weak pointer can report on
    // the callback alone.
    token.reset();
    callback->refInc();  // the owner's reference
    auto& pool = QMA::CallbackPool::getInstance();
    pool.push(callback);
    pool.push(callback);
    // One reference for the owner and one for each push. Running the queue gives back two and
    // leaves the owner's.
    EXPECT_EQ(callback->getRefCount(), 3);
    // Just an address to compare with the parent; there is no object behind it, so the callback
    // must not use it.
    auto* core = reinterpret_cast<QMA::Core*>(0x10);
    pool.execute(core);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(callback->getParent(), core);
    EXPECT_EQ(callback->getRefCount(), 1);
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_FALSE(freed.expired());
    callback->refDec();
    EXPECT_TRUE(freed.expired());
}

TEST(QmaCallbackPool, ACallbackThatQueuesAnotherKeepsIt) {
    auto& pool = QMA::CallbackPool::getInstance();
    int laterRuns = 0;
    auto* later = new QMA::Callback(QMA::Callback::CALLBACK_TYPE_NORMAL, [&](QMA::Callback*) { ++laterRuns; }, 4);
    auto* first = new QMA::Callback(QMA::Callback::CALLBACK_TYPE_NORMAL, [&](QMA::Callback*) {
        // No other reference to the second callback is held, so it lives through the queue's alone
        // and its pointer is dead after the last run.
        for (int i = 0; i < 100; ++i) pool.push(later);  // enough to reallocate the queue
    });
    pool.push(first);
    pool.execute(nullptr);
    // What is queued during a run waits for the next one: after the first run 100 entries are
    // pending and none has been called.
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(pool.size(), 100u);
    pool.execute(nullptr);
    EXPECT_EQ(laterRuns, 100);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(QmaLog, PrefixesByLevelAndCutsLongMessages) {
    struct Case {
        int level;
        const char* prefix;
    };
    // Level 7 has no name of its own and gets the plain prefix.
    const Case cases[] = {{1, "QMA - assert: "}, {2, "QMA - error: "}, {3, "QMA - warning: "}, {7, "QMA: "}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        QMA::Log(c.level, "n=%d", 5);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.prefix) + "n=5\n");
    }
    const std::string longText(20000, 'x');
    testing::internal::CaptureStdout();
    QMA::Log(7, "%s", longText.c_str());
    // The text is cut to 16383 characters: 5 for the prefix and 1 for the line end make 16389.
    EXPECT_EQ(testing::internal::GetCapturedStdout().size(), 5u + 16383 + 1);
    EXPECT_STREQ(QMA::glErrorName(0x0506), "GL_INVALID_FRAMEBUFFER_OPERATION");
    EXPECT_STREQ(QMA::glErrorName(0x1234), "UNKNOWN");
}

} // namespace
