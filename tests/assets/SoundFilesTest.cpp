// Sound effects decode, with gapless decoding, to exactly the length that
// was synthesised: the encoder's padding must not reach the mixer.
#include "Package.h"

#include <mpg123.h>

#include <gtest/gtest.h>

namespace {

// Decoded sample frames, or -1 when the file does not decode.
long decodedFrames(const std::string& path, long& rate) {
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr) return -1;
    // Set before the file is opened, so that gapless trimming applies from the first frame.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Stays -1 unless the stream is read to its proper end, so a failed open and a decoding error
    // look the same to callers.
    long frames = -1;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        int channels = 0, encoding = 0;
        // Fills in the caller's rate, which is left untouched when the file does not open; callers
        // therefore start it at 0.
        mpg123_getformat(handle, &rate, &channels, &encoding);
        std::vector<unsigned char> buffer(16384);
        size_t total = 0, done = 0;
        int result = MPG123_OK;
        // A new-format result is a notice and not an error, so reading goes on; any other result
        // ends the loop.
        while ((result = mpg123_read(handle, buffer.data(), buffer.size(), &done)) == MPG123_OK || result == MPG123_NEW_FORMAT)
            total += done;
        // The read that ends the loop may still have delivered bytes, and without this line they
        // would be missing from the length.
        total += done;
        // Turns bytes into sample frames, which count all channels together: with 16-bit stereo a
        // frame is 2 * 2 = 4 bytes, so 15876 bytes give 3969 frames. A stream that stopped for any
        // reason but its end keeps -1.
        if (result == MPG123_DONE && channels > 0) frames = static_cast<long>(total / (static_cast<size_t>(channels) * mpg123_encsize(encoding)));
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return frames;
}

} // namespace

// Compares for equality, so a single frame of leftover padding fails. At 44100 Hz, 3969 frames are
// 0.09 s and 14112 are 0.32 s.
TEST(SoundFiles, EffectsDecodeToTheirExactLength) {
    struct Case {
        const char* name;
        long frames;  // at 44.1 kHz
    };
    for (const Case& c : {Case{"zlsounds/click.mp3", 3969}, Case{"zlsounds/photo.mp3", 14112}}) {
        long rate = 0;
        const long frames = decodedFrames((support::assetDir() / c.name).string(), rate);
        EXPECT_EQ(rate, 44100) << c.name;
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST(SoundFiles, GameSoundsDecodeAtTheLengthsTheirScenesAllow) {
    struct Case {
        const char* name;
        // Both bounds are inclusive.
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"sounds/bg.mp3", 8, 60},                      {"sounds/bonus-bg.mp3", 8, 20},
        {"sounds/bonus-effect.mp3", 0.3, 3},           {"sounds/effect-prilet.mp3", 2.5, 3.5},
        {"sounds/effect-koukanahoru.mp3", 0.2, 2},     {"sounds/effect-stoji-mrka.mp3", 0.2, 2},
        {"sounds/skrabani.mp3", 0.3, 2},               {"sounds/idle-mavajici.mp3", 0.3, 3},
        {"sounds/idle-smich.mp3", 0.3, 3},             {"sounds/idle-vyskok.mp3", 0.3, 3},
        {"sounds/odmena.mp3", 1, 2},                   {"sounds/nabarveni-vajicka.mp3", 0.05, 0.5},
        {"sounds/namoceni-prstu.mp3", 0.05, 0.5},      {"sounds/pop-popu.mp3", 0.05, 0.5},
        {"sounds/egg-break.mp3", 0.3, 1.5},            {"sounds/mlade-without-egg.mp3", 0.2, 2},
        {"sounds/paper1.mp3", 0.05, 0.6},              {"sounds/paper2.mp3", 0.05, 0.6},
        {"sounds/paper3.mp3", 0.05, 0.6},              {"sounds/paper4.mp3", 0.05, 0.6},
        {"sounds/hrkani.mp3", 0.3, 0.7},               {"sounds/spadnuti-objektu-do-ikony.mp3", 0.2, 2},
        {"sounds/nelze-neco-udelat.mp3", 0.1, 2},
    };
    for (const Case& c : cases) {
        long rate = 0;
        const long frames = decodedFrames((support::assetDir() / c.name).string(), rate);
        // Stops on -1 or an empty file before the division below, where the rate could still be 0.
        ASSERT_GT(frames, 0) << c.name;
        // Uses the file's own rate, so these sounds need not be 44.1 kHz: 132300 frames at 44100
        // Hz are 3 s, inside the 2.5 to 3.5 allowed for effect-prilet.
        const double seconds = static_cast<double>(frames) / static_cast<double>(rate);
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
    }
}

// The queue starts a name every 0.25 s; a long name would run into the next.
TEST(SoundFiles, SpokenColourNamesAreShortAndWhiteHasNone) {
    // The names double as file names, so "dark-orange" is looked up as
    // sounds/colors/dark-orange.mp3.
    for (const char* name : {"red", "blue", "yellow", "orange", "purple", "green", "dark-orange", "gold", "pink", "indigo", "turquoise",
                             "light-green", "brown"}) {
        const std::string file = std::string("sounds/colors/") + name + ".mp3";
        long rate = 0;
        const long frames = decodedFrames((support::assetDir() / file).string(), rate);
        // A missing or undecodable file gives -1 and ends the test here, so the colours after it
        // are not checked in that run.
        ASSERT_GT(frames, 0) << file;
        const double seconds = static_cast<double>(frames) / static_cast<double>(rate);
        EXPECT_GE(seconds, 0.1) << file;
        EXPECT_LE(seconds, 0.8) << file;
    }
    // A part wiped to white asks for this name: missing means silent.
    EXPECT_FALSE(std::filesystem::exists(support::assetDir() / "sounds/colors/.mp3"));
}
