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
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    long frames = -1;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        int channels = 0, encoding = 0;
        mpg123_getformat(handle, &rate, &channels, &encoding);
        std::vector<unsigned char> buffer(16384);
        size_t total = 0, done = 0;
        int result = MPG123_OK;
        while ((result = mpg123_read(handle, buffer.data(), buffer.size(), &done)) == MPG123_OK || result == MPG123_NEW_FORMAT)
            total += done;
        total += done;
        if (result == MPG123_DONE && channels > 0) frames = static_cast<long>(total / (static_cast<size_t>(channels) * mpg123_encsize(encoding)));
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return frames;
}

} // namespace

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
