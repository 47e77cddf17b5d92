/*
 * Decodes MP3 and WAV files into interleaved float samples behind one interface. Decoder::open
 * looks at the first four bytes, picks a decoder and hands it over only if its init succeeds. Init
 * must come first, because it settles the rate, channel count and length that read and seek depend
 * on. Lengths and positions count frames, one sample for each channel, and a read returning 0
 * means that nothing more came.
 */
#include "sound/Decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

#include <mpg123.h>

namespace sound {
namespace {

class Mp3Decoder final : public Decoder {
public:
    ~Mp3Decoder() override {
        // Also cleans up after a failed init, which returns early and leaves the handle to this
        // destructor.
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    bool init(const std::string& path, std::string* reason) {
        static std::once_flag once;
        // The library's global setup runs once per process, even when several threads open their
        // first file together.
        std::call_once(once, [] { mpg123_init(); });
        int error = MPG123_OK;
        handle_ = mpg123_new(nullptr, &error);
        if (!handle_) return fail(reason, "cannot create an MP3 decoder");
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
        if (mpg123_open(handle_, path.c_str()) != MPG123_OK) return fail(reason, "not an MP3 file");
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
            return fail(reason, "no MP3 frames");
        // Keep one output format for the whole stream.
        mpg123_format_none(handle_);
        // With 32-bit float as the only allowed encoding, read can convert between bytes and
        // frames using sizeof(float).
        mpg123_format(handle_, rate, channels, MPG123_ENC_FLOAT_32);
        // A full scan gives exact lengths and sample-accurate seeking.
        mpg123_scan(handle_);
        const off_t length = mpg123_length(handle_);
        if (length <= 0) return fail(reason, "empty MP3 stream");
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        length_ = length;
        return true;
    }

    int64_t read(float* out, int64_t maxFrames) override {
        // The library counts in bytes: 1024 stereo frames are 8192 bytes.
        const size_t wanted = static_cast<size_t>(maxFrames) * static_cast<size_t>(channels_) * sizeof(float);
        size_t done = 0;
        const int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out), wanted, &done);
        // The end of the stream and a format notice may still come with decoded bytes, so both go
        // on to the count below. Any other result reads as 0 frames, which a caller cannot tell
        // from the end.
        if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT) return 0;
        return static_cast<int64_t>(done / (sizeof(float) * static_cast<size_t>(channels_)));
    }

    bool seek(int64_t frame) override { return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0; }

private:
    static bool fail(std::string* reason, const char* why) {
        if (reason) *reason = why;
        return false;
    }
    mpg123_handle* handle_ = nullptr;
};

// The top byte is widened to unsigned before its shift, because shifting it as an int could reach
// the sign bit. Bytes 44 AC 00 00 in hex give 44100.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

class WavDecoder final : public Decoder {
public:
    bool init(const std::string& path, std::string* reason) {
        in_.open(path, std::ios::binary);
        unsigned char riff[12];
        if (!in_.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
            std::memcmp(riff + 8, "WAVE", 4) != 0)
            return fail(reason, "not a WAV file");
        bool haveFormat = false;
        // Walks the chunks in file order until the data chunk, skipping kinds it does not know.
        // Running out of headers ends the loop as a failure.
        for (;;) {
            unsigned char header[8];
            if (!in_.read(reinterpret_cast<char*>(header), 8)) return fail(reason, "WAV file without data");
            const uint32_t size = le32(header + 4);
            if (std::memcmp(header, "fmt ", 4) == 0) {
                // The fields read below reach up to byte 16, and the upper bound keeps a damaged
                // size from causing a huge allocation.
                if (size < 16 || size > 1024) return fail(reason, "bad WAV format chunk");
                std::vector<unsigned char> fmt(size);
                if (!in_.read(reinterpret_cast<char*>(fmt.data()), size)) return fail(reason, "short WAV format chunk");
                format_ = le16(fmt.data());
                channels_ = le16(fmt.data() + 2);
                rate_ = static_cast<int>(le32(fmt.data() + 4));
                bits_ = le16(fmt.data() + 14);
                // An extensible header keeps the actual encoding at byte 24, so at least 26 bytes
                // must be there to read it.
                if (format_ == 0xFFFE && size >= 26) format_ = le16(fmt.data() + 24);  // extensible
                haveFormat = true;
            } else if (std::memcmp(header, "data", 4) == 0) {
                // The frame size comes from the format chunk, so the data cannot be measured
                // without it.
                if (!haveFormat) return fail(reason, "WAV data before its format");
                const bool pcm = format_ == 1 && (bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32);
                const bool flt = format_ == 3 && bits_ == 32;
                if ((!pcm && !flt) || channels_ < 1 || channels_ > 2 || rate_ <= 0 || rate_ > 384000)
                    return fail(reason, "unsupported WAV encoding");
                // 16-bit stereo takes 4 bytes a frame, 24-bit stereo 6.
                frameBytes_ = channels_ * bits_ / 8;
                dataStart_ = in_.tellg();
                // A size larger than the file (streamed writers) means "up to the end".
                in_.seekg(0, std::ios::end);
                const int64_t available = static_cast<int64_t>(in_.tellg()) - dataStart_;
                const int64_t declared = size;
                // Whole frames only: 1003 bytes of 4-byte frames count as 250, and the last 3
                // bytes are dropped.
                length_ = std::min(declared, available) / frameBytes_;
                if (length_ <= 0) return fail(reason, "empty WAV data");
                // Measuring the file moved the stream to its end, so it goes back for the first
                // read.
                in_.seekg(dataStart_);
                return true;
            } else {
                in_.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
            }
        }
    }

    int64_t read(float* out, int64_t maxFrames) override {
        // Stops at the end of the data chunk, so chunks stored after it are not played as sound.
        const int64_t frames = std::min(maxFrames, length_ - position_);
        if (frames <= 0) return 0;
        buffer_.resize(static_cast<size_t>(frames * frameBytes_));
        in_.read(reinterpret_cast<char*>(buffer_.data()), static_cast<std::streamsize>(buffer_.size()));
        // A truncated file can deliver less than asked for; only complete frames are converted and
        // counted.
        const int64_t got = in_.gcount() / frameBytes_;
        const unsigned char* p = buffer_.data();
        for (int64_t i = 0; i < got * channels_; ++i) {
            switch (bits_) {
            // 8-bit samples are unsigned around 128: 0 becomes -1.0, 128 becomes 0 and 255 about
            // 0.992.
            case 8: out[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f; p += 1; break;
            case 16: out[i] = static_cast<float>(static_cast<int16_t>(le16(p))) / 32768.0f; p += 2; break;
            case 24: {
                // The three bytes are placed at the top of the word and shifted back down, which
                // copies the sign: FF FF FF in hex becomes -1, not 16777215.
                int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
                out[i] = static_cast<float>(v) / 8388608.0f;
                p += 3;
                break;
            }
            // Only 32-bit samples get here, since init accepts no other sizes; the format tells
            // float from integer.
            default:
                if (format_ == 3) {
                    // Copies the bytes because p points into a byte buffer and should not be read
                    // as a float directly.
                    std::memcpy(&out[i], p, 4);
                } else {
                    out[i] = static_cast<float>(static_cast<int32_t>(le32(p))) / 2147483648.0f;
                }
                p += 4;
            }
        }
        position_ += got;
        return got;
    }

    bool seek(int64_t frame) override {
        // The length itself is a valid target; the next read then returns 0.
        if (frame < 0 || frame > length_) return false;
        // An earlier short read leaves the stream in a failed state, in which seekg would do
        // nothing.
        in_.clear();
        // With data starting at byte 44 and 4-byte frames, frame 1000 lies at byte 4044.
        in_.seekg(dataStart_ + frame * frameBytes_);
        position_ = frame;
        return static_cast<bool>(in_);
    }

private:
    static bool fail(std::string* reason, const char* why) {
        if (reason) *reason = why;
        return false;
    }
    std::ifstream in_;
    std::vector<unsigned char> buffer_;
    int format_ = 0;
    int bits_ = 0;
    int frameBytes_ = 0;
    int64_t dataStart_ = 0;
    int64_t position_ = 0;
};

} // namespace

std::unique_ptr<Decoder> Decoder::open(const std::string& path, std::string* reason) {
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
        if (reason) *reason = "file not found";
        return nullptr;
    }
    // Zero-filled so that a file shorter than four bytes still compares against defined contents.
    char magic[4] = {};
    probe.read(magic, 4);
    probe.close();
    if (std::memcmp(magic, "RIFF", 4) == 0) {
        auto wav = std::make_unique<WavDecoder>();
        if (!wav->init(path, reason)) return nullptr;
        return wav;
    }
    // Anything without the RIFF mark is tried as MP3, since such files may start with a tag or
    // directly with a frame; init turns down what does not decode.
    auto mp3 = std::make_unique<Mp3Decoder>();
    if (!mp3->init(path, reason)) return nullptr;
    return mp3;
}

} // namespace sound
