/*
 * Tests a set of independent helpers: escaping, geometry and colour operators, timers, callbacks,
 * file trees, the crash report and texture building. Most are plain calls with fixed results. The
 * crash handler runs in a forked child because it ends its process, and the texture helpers need
 * the GL fixture.
 */
#include "core/Chain.h"
#include "core/DataStorage.h"
#include "core/ErrorHandler.h"
#include "core/StopWatch.h"
#include "core/TextureUtils.h"
#include "core/TimestampTimer.h"
#include "core/Utils.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "support/GLContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <boost/function.hpp>

#include <filesystem>
#include <fstream>

namespace {

TEST(UrlEscape, KeepsUnreservedAndEncodesTheRest) {
    // A space becomes a plus sign, and a two-byte UTF-8 character is escaped byte by byte. The NUL
    // case needs its explicit length, since a bare literal would give an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"Az09-._~", "Az09-._~"}, {"a b", "a+b"}, {"&", "%26"}, {"\xC3\xA9", "%C3%A9"}, {"/?=%", "%2F%3F%3D%25"},
        {std::string("\0", 1), "%00"}, {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(zl::urlEscape(in), out) << in;
    EXPECT_TRUE(zl::connectedToNetwork());
}

TEST(Geometry, AnglesPointsRectanglesAndColours) {
    EXPECT_NEAR(zl::getAngle({0, 1}, {0, 0}), 0.f, 1e-5);
    EXPECT_NEAR(zl::getAngle({1, 0}, {0, 0}), 90.f, 1e-5);
    // Angle 0 lies along the y axis and the distance is subtracted: from (5, 5), 5 - 10 gives y =
    // -5.
    const engine::Vec2 p = zl::getPointByAngleAndDistance({5, 5}, 0.f, 10.f);
    EXPECT_NEAR(p.x, 5.f, 1e-4);
    EXPECT_NEAR(p.y, -5.f, 1e-4);

    // Only the sizes are compared, so different origins still count as equal. The qualified call
    // names the overload outright instead of leaving the choice to argument-dependent lookup.
    EXPECT_TRUE(zl::operator==(engine::Rect(0, 0, 4, 3), engine::Rect(9, 9, 4, 3)));
    EXPECT_TRUE(zl::operator!=(engine::Rect(0, 0, 4, 3), engine::Rect(0, 0, 4, 2)));

    engine::Vec2 a{1, 2};
    zl::operator+=(a, engine::Vec2{3, 4});
    zl::operator-=(a, engine::Vec2{1, 1});
    EXPECT_EQ(a, engine::Vec2(3, 5));

    const engine::Color4B c{200, 100, 10, 255};
    // Fractions are cut off: 255 / 2 gives 127.
    EXPECT_EQ(zl::operator/(c, 2.f), engine::Color4B(100, 50, 5, 127));
    // There is no clamping at 255: 200 * 2 = 400 keeps 400 - 256 = 144, and 255 * 2 = 510 keeps
    // 254.
    EXPECT_EQ(zl::operator*(c, 2.f), engine::Color4B(144, 200, 20, 254));  // low 8 bits
    EXPECT_TRUE(zl::operator!=(c, engine::Color4B(200, 100, 10, 254)));
    EXPECT_FALSE(zl::operator!=(c, c));

    // Red is taken from the lowest byte, so 4D comes out first and BB last, while the top byte is
    // ignored.
    EXPECT_EQ(zl::uint32colorToRGB(0xFFBBC44D), engine::Color3B(0x4D, 0xC4, 0xBB));
    EXPECT_EQ(zl::colorToDWORD(engine::Color3B(1, 2, 3)), 3u);
}

TEST(Timers, NamedTimersKeepTheirFirstStamp) {
    EXPECT_EQ(zl::TimestampTimer::getTimer("never", false), 0);
    zl::TimestampTimer::setTimer("page");
    // Moves the stored stamp back instead of sleeping. If the second setTimer overwrote it, the
    // elapsed time would fall below 30.
    zl::TimestampTimer::timers["page"] -= 30;  // set half a minute ago
    zl::TimestampTimer::setTimer("page");
    EXPECT_GE(zl::TimestampTimer::getTimer("page", false), 30);
    // Passing true also removes the timer, so the next read gives 0, the same as for a name that
    // was never set.
    EXPECT_GE(zl::TimestampTimer::getTimer("page", true), 30);
    EXPECT_EQ(zl::TimestampTimer::getTimer("page", false), 0);
    EXPECT_EQ(zl::TimestampTimer::getDiff(zl::TimestampTimer::getCurrentTimestamp() - 5) >= 5, true);
}

TEST(Timers, StopWatchCountsAcrossTheWrapOfItsMilliseconds) {
    // 4294967 s in ms is just below 2^32; a second and a half later it has wrapped.
    EXPECT_EQ(zl::StopWatch::elapsed({4294967, 0}, {4294968, 500000}), 1500u);
    // Each time is cut to whole milliseconds before subtracting: 11000 - 10999 = 1, although only
    // one microsecond has passed.
    EXPECT_EQ(zl::StopWatch::elapsed({10, 999999}, {11, 0}), 1u);
    zl::StopWatch watch;
    watch.start();
    EXPECT_LT(watch.getTime(), 60000u);
    const WallClockDate date;
    EXPECT_DOUBLE_EQ(date.milliseconds, static_cast<double>(date.seconds * 1000 + date.microseconds / 1000));
}

TEST(Callbacks, ChainCallsFirstThenSecondEveryTime) {
    std::string calls;
    const auto chained = zl::chain([&] { calls += 'a'; }, [&] { calls += 'b'; });
    chained();
    chained();
    EXPECT_EQ(calls, "abab");
    int ran = 0;
    runBackgroundTask([&] { ++ran; });
    // Checked without any waiting, so the task must have finished by the time runBackgroundTask
    // returns. The exception from the empty function below likewise reaches the caller.
    EXPECT_EQ(ran, 1);
    EXPECT_THROW(runBackgroundTask(boost::function<void()>()), boost::bad_function_call);
}

class FileSystem : public support::TempDirTest {};

TEST_F(FileSystem, DeleteAndCopyTrees) {
    const std::string file = temp.write("f.txt", "x").string();
    EXPECT_TRUE(zl::fs::deleteFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(zl::fs::deleteFile(file));  // already gone

    temp.write("src/a.txt", "A");
    temp.write("src/sub/b.txt", "B");
    const std::string src = (temp / "src").string(), dst = (temp / "dst").string();
    ASSERT_TRUE(zl::fs::copyDir(src, dst));
    EXPECT_EQ(temp.read("dst/a.txt"), "A");
    EXPECT_EQ(temp.read("dst/sub/b.txt"), "B");
    testing::internal::CaptureStderr();
    // The destination now exists, so the same copy is refused rather than merged.
    EXPECT_FALSE(zl::fs::copyDir(src, dst));
    EXPECT_FALSE(zl::fs::copyDir((temp / "missing").string(), (temp / "other").string()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Destination directory " + dst + " already exists.\n"), std::string::npos);
    EXPECT_NE(err.find("does not exist or is not a directory.\n"), std::string::npos);
}

TEST_F(FileSystem, Sha1OfAFile) {
    const std::string file = temp.write("abc.txt", "abc").string();
    EXPECT_EQ(zl::getSha1Hash(file), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(FileSystem, CrashHandlerWritesATraceAndExitsWithTheSignal) {
#if defined(__SANITIZE_THREAD__)
    // The report names demangled symbols, which allocates; ThreadSanitizer
    // turns any allocation inside a signal handler into a failure exit.
    GTEST_SKIP() << "the crash report allocates inside its signal handler";
#endif
    // Set before the fork so that the child inherits the path and leaves its report where the
    // parent looks.
    engine::FileUtils::getInstance()->setWritablePath(temp.withSlash());
    zl::DataStorage::data.clear();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        zl::registerErrorHandler();
        raise(SIGTERM);
        // Reached only if the handler returns. The status would then be 0 and fail the check for
        // 15, while _exit keeps the child from running the parent's exit handlers.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must exit by itself; being killed by the signal would not count.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 15);
    std::vector<std::filesystem::path> reports;
    for (const auto& e : std::filesystem::directory_iterator(temp.path())) reports.push_back(e.path());
    ASSERT_EQ(reports.size(), 1u);
    std::ifstream in(reports[0]);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "stack trace:");
    EXPECT_EQ(second.rfind("#0: 0x", 0), 0u) << second;
    engine::FileUtils::getInstance()->reset();
    zl::DataStorage::data.clear();
}

// Builds a picture of one colour by repeating the first three or four components. Without alpha
// the fourth component is ignored.
engine::Image picture(int w, int h, bool alpha, std::array<uint8_t, 4> colour) {
    const int bpp = alpha ? 4 : 3;
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * bpp);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = colour[i % bpp];
    engine::Image image;
    EXPECT_TRUE(image.initWithRawData(bytes.data(), bytes.size(), w, h, alpha));
    return image;
}

TEST(RoundPixels, RefusesWhatWouldDivideByZero) {
    std::vector<uint8_t> out;
    const engine::Color3B ring(0, 167, 181);
    EXPECT_FALSE(zl::makeRoundPixels(picture(1, 1, true, {1, 2, 3, 4}), 0, ring, out));
    EXPECT_FALSE(zl::makeRoundPixels(picture(8, 1, true, {1, 2, 3, 4}), 0, ring, out));
    // A ring of 4 uses up the whole half-width of an 8 by 8 picture, leaving no centre.
    EXPECT_FALSE(zl::makeRoundPixels(picture(8, 8, true, {1, 2, 3, 4}), 4, ring, out));
    EXPECT_FALSE(zl::makeRoundPixels(engine::Image(), 0, ring, out));
}

TEST(RoundPixels, CentreKeepsThePictureCornersFadeOutRingInBetween) {
    const engine::Color3B ring(0, 167, 181);
    for (const bool alpha : {true, false}) {  // three-byte pictures are read as three bytes
        std::vector<uint8_t> out;
        ASSERT_TRUE(zl::makeRoundPixels(picture(40, 40, alpha, {200, 10, 20, 9}), 6, ring, out));
        // The output has four bytes per pixel even when the picture has three.
        ASSERT_EQ(out.size(), 40u * 40u * 4u);
        const auto at = [&](int row, int col) {
            const uint8_t* p = &out[(static_cast<size_t>(row) * 40 + col) * 4];
            return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
        };
        // The centre comes out opaque, although the four-byte picture has an alpha of 9.
        EXPECT_EQ(at(20, 20), (std::array<uint8_t, 4>{200, 10, 20, 255}));
        // Outside the circle the pixel keeps the ring's colour and only its alpha drops to 0.
        EXPECT_EQ(at(0, 0), (std::array<uint8_t, 4>{0, 167, 181, 0}));
        EXPECT_EQ(at(20, 2), (std::array<uint8_t, 4>{0, 167, 181, 255}));  // ring, inside the outer circle
    }
}

class TextureHelpers : public support::GLTest {};

// Each helper hands over a new texture with exactly one reference, held by
// the caller: not in the release pool, so one release frees it.
void expectOwned(engine::Texture2D* texture) {
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_FALSE(engine::AutoreleasePool::current().contains(texture));
}

TEST_F(TextureHelpers, TintRoundAndMask) {
    uint8_t white[8] = {255, 255, 255, 77, 255, 255, 255, 0};
    engine::Texture2D* tinted = zl::getColoredTexture(white, 2, 1, engine::Color3B(0, 0, 0));
    expectOwned(tinted);
    // The assertion inside expectOwned leaves only that helper, so a null texture has to be
    // stopped again here before it is used.
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->getPixelsWide(), 2);
    // The caller's buffer is tinted in place: white blended with black gives 255 / 2 = 127, and
    // the alpha stays 77.
    EXPECT_EQ(white[0], 127);
    EXPECT_EQ(white[3], 77);
    tinted->release();

    support::TempDir dir;
    const std::string file = (dir / "avatar.png").string();
    ASSERT_TRUE(picture(16, 16, false, {9, 9, 9, 0}).saveToFile(file));
    engine::Texture2D* round = zl::getRoundTexture(file, 2, engine::Color3B(1, 2, 3));
    expectOwned(round);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getPixelsHigh(), 16);
    round->release();
    EXPECT_EQ(zl::getRoundTexture((dir / "missing.png").string(), 2, {}), nullptr);
    // A ring of 8 equals half of the 16 pixel width, so the request is refused.
    EXPECT_EQ(zl::getRoundTexture(file, 8, {}), nullptr);

    const std::string mask = (dir / "mask.png").string();
    ASSERT_TRUE(picture(1, 1, true, {0, 0, 0, 40}).saveToFile(mask));
    // The mask covers just the first pixel, whose alpha drops from 200 to the mask's 40. The
    // second lies outside and becomes transparent.
    uint8_t pixels[8] = {1, 1, 1, 200, 1, 1, 1, 255};
    zl::getIntersectedImageData(pixels, 2, 1, mask);
    EXPECT_EQ(pixels[3], 40);
    EXPECT_EQ(pixels[7], 0);  // outside the mask
    // The masked pixels are passed in again here, so this call works on the buffer changed above.
    for (engine::Texture2D* masked :
         {zl::getIntersectedTexture(file, mask), zl::getIntersectedTexture(pixels, 2, 1, mask)}) {
        expectOwned(masked);
        if (masked) masked->release();
    }
    EXPECT_EQ(zl::getIntersectedTexture((dir / "missing.png").string(), mask), nullptr);
    EXPECT_TRUE(support::noGLError());
}

} // namespace
