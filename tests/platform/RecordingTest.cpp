/*
 * Tests the parts that recording is built from: the conversion of RGBA pixels to YUV 4:2:0, and
 * the JNI bridges for audio, screen recording and the encoder. The conversion tests are plain
 * functions on byte buffers and need no JVM. The bridge tests go through a Java fixture, where a
 * Java exception is expected to surface as std::runtime_error and the end of an audio recording to
 * reach a stored callback.
 */
#include "android/LogCapture.h"
#include "engine/FileUtils.h"
#include "platform/AudioRecManager.h"
#include "platform/EncoderJNI.h"
#include "platform/ScreenRecordJNI.h"
#include "platform/YUVConverter.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class Target : public engine::Ref {};

// Gives an opaque image of one colour, w * h * 4 bytes with no padding between rows.
std::vector<unsigned char> image(unsigned w, unsigned h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> px;
    for (unsigned i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
    return px;
}

struct YuvCase {
    unsigned char r, g, b;
    int y, u, v;
};

// Black gives Y 16 and white 235, and both have the neutral chroma 128. A 2x2 image has one U and
// one V for its four pixels, so 4 + 1 + 1 = 6 bytes, and with a single chroma pair the planar and
// the interleaved layout hold the same bytes.
TEST(YUVConverter, ColoursConvertInBothLayouts) {
    for (const YuvCase c : {YuvCase{255, 0, 0, 81, 90, 239}, YuvCase{0, 0, 0, 16, 128, 128},
                            YuvCase{255, 255, 255, 235, 128, 128}}) {
        const auto src = image(2, 2, c.r, c.g, c.b);
        ASSERT_EQ(yuv420p_size(2, 2), 6u);
        std::vector<unsigned char> p(yuv420p_size(2, 2)), sp(yuv420sp_size(2, 2));
        rgba8888_to_yuv420p(p.data(), src.data(), 2, 2);
        rgba8888_to_yuv420sp(sp.data(), src.data(), 2, 2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p[i], c.y);
            EXPECT_EQ(sp[i], c.y);
        }
        EXPECT_EQ(p[4], c.u);
        EXPECT_EQ(p[5], c.v);
        EXPECT_EQ(sp[4], c.u);
        EXPECT_EQ(sp[5], c.v);
    }
}

TEST(YUVConverter, ChromaComesFromEvenColumnsOfEvenRows) {
    // 4x2: red, black, blue, black on the first row; white below.
    std::vector<unsigned char> src = image(4, 2, 255, 255, 255);
    const unsigned char first[16] = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255};
    std::copy(first, first + 16, src.begin());
    std::vector<unsigned char> p(yuv420p_size(4, 2));
    ASSERT_EQ(p.size(), 12u);
    // Eight Y bytes come first, then two U at 8 and 9 and two V at 10 and 11. The black and white
    // neighbours would shift these values if chroma were averaged over each 2x2 square.
    rgba8888_to_yuv420p(p.data(), src.data(), 4, 2);
    EXPECT_EQ(p[8], 90);   // U of red
    EXPECT_EQ(p[9], 239);  // U of blue: ((112*255)>>8)+128
    EXPECT_EQ(p[10], 239); // V of red
    EXPECT_EQ(p[11], 110); // V of blue: ((-18*255)>>8)+128
}

TEST(YUVConverter, OddSizesStayInsideTheirBuffer) {
    struct Size { unsigned w, h; std::size_t bytes; };
    // Chroma dimensions round up: 3x3 needs 2 * 2 samples per plane, so 9 + 2 * 4 = 17 bytes, and
    // 5x1 needs 3 * 1, so 5 + 2 * 3 = 11.
    for (const Size s : {Size{3, 3, 9 + 8}, Size{5, 1, 5 + 6}, Size{1, 1, 3}}) {
        const auto src = image(s.w, s.h, 255, 0, 0);
        EXPECT_EQ(yuv420p_size(s.w, s.h), s.bytes);
        // Exactly sized heap buffers, so ASan sees any write past the end.
        std::vector<unsigned char> p(yuv420p_size(s.w, s.h)), sp(yuv420sp_size(s.w, s.h));
        rgba8888_to_yuv420p(p.data(), src.data(), s.w, s.h);
        rgba8888_to_yuv420sp(sp.data(), src.data(), s.w, s.h);
        // V comes last in both layouts and is 239 for red, so this also shows that the buffer is
        // filled to its final byte.
        EXPECT_EQ(p.back(), 239);
        EXPECT_EQ(sp.back(), 239);
    }
}

class RecordingBridgeTest : public support::JavaTest {
protected:
    // The manager is shared, while the callbacks and targets stored in it belong to a single test,
    // so the pair is dropped afterwards.
    void TearDown() override {
        zl::AudioRecManager::shared()->setRecordingEndEvent(nullptr, nullptr);
        support::JavaTest::TearDown();
    }
};

TEST_F(RecordingBridgeTest, AudioRecordingEndReachesTheCallback) {
    support::setDeviceFact("microphone", "true");
    Target target;
    // Starts at -1 so that the expected status 0 can't be confused with a callback that never ran.
    int ended = -1;
    auto* manager = zl::AudioRecManager::shared();
    manager->setRecordingEndEvent(&target, [&](int status) { ended = status; });
    manager->startRecording(1.5f, "voice.m4a");
    EXPECT_EQ(manager->recordingPath(), engine::FileUtils::getInstance()->getWritablePath() + "voice.m4a");
    const auto calls = support::journalOf("AudioRecordManager.startRecordingWithFilename_");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("voice.m4a"), std::string::npos);

    android::LogCapture log;
    support::runJavaAnswers(1e6);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(log.contains("D/API JNI: callRecordingEnd"));
}

// The event needs both halves. The three calls cover nothing stored, a callback without a target
// and a target without a callback.
TEST_F(RecordingBridgeTest, AudioCallsWithoutTargetOrCallbackAreSkipped) {
    auto* manager = zl::AudioRecManager::shared();
    manager->callRecordingEnd(3);  // nothing stored
    int calls = 0;
    manager->setRecordingEndEvent(nullptr, [&](int) { ++calls; });
    manager->callRecordingEnd(3);
    Target target;
    manager->setRecordingEndEvent(&target, nullptr);
    manager->callRecordingEnd(3);
    EXPECT_EQ(calls, 0);
    setVolumeJNI(0.25f);
    EXPECT_FLOAT_EQ(getVolumeJNI(), 0.25f);
    EXPECT_EQ(playRecordJNI(1), -1);
    setVolumeJNI(1.f);
}

TEST_F(RecordingBridgeTest, ScreenRecorderJavaExceptionsBecomeRuntimeErrors) {
    ScreenRecordJNI::init(0, 0);  // refused by Java: not initialised
    try {
        // FAIL returns from the test at once, so the catch below is reached only through an error
        // thrown by start. Its text must name the Java method with its signature.
        ScreenRecordJNI::start("/tmp/x.mp4");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Method static void ScreenRecord.start(String) thrown an exception");
    }
    try {
        // This call also depends on the first Java exception having been cleared, since JNI
        // forbids most calls while one is pending.
        ScreenRecordJNI::beforeFrame();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Method static void ScreenRecord.beforeFrame() thrown an exception");
    }
    // A valid size makes the same static functions usable again after the refused one.
    ScreenRecordJNI::init(64, 32);
    ScreenRecordJNI::start("/tmp/x.mp4");
    ScreenRecordJNI::setPresentationTime(-5);
    ScreenRecordJNI::stop();
    EXPECT_EQ(support::journalOf("ScreenRecord.setPresentationTime"),
              std::vector<std::string>{"ScreenRecord.setPresentationTime(-5)"});
}

TEST_F(RecordingBridgeTest, EncoderWrapsOneJavaObject) {
    EXPECT_THROW(EncoderJNI(0, 0), std::runtime_error);
    EncoderJNI encoder(4, 2);
    EXPECT_THROW(encoder.writeFrame(0, nullptr, 0), std::runtime_error);  // not started
    encoder.startRecording("/tmp/v.mp4");
    // A 4x2 frame takes 8 luma bytes and two chroma planes of 2 bytes each, 12 in all.
    const unsigned char frame[12] = {};
    EXPECT_NO_THROW(encoder.writeFrame(40, frame, sizeof frame));
    EXPECT_EQ(encoder.getColorFormat(), 19);
    EXPECT_NO_THROW(encoder.stopRecording());
}

} // namespace
