// Cost of the sound stand-in's mixer: one second of 22050 Hz stereo output
// with 32 channels playing.  "ours" mixes decoded samples with resampling,
// volume and pan; "sdl2" is SDL's own mixing of 32 ready buffers (no
// resampling) as a reference.  The decode pair compares 32 MP3 streams
// decoded through our channels with plain libmpg123.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <mpg123.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/Channel.h"
#include "sound/Sound.h"
#include "sound/System.h"

namespace {

// Output frames per second. Asking the mixer for kRate frames therefore yields one second of
// sound, which the per-iteration figures rely on.
constexpr int kRate = 22050;
constexpr int kChannels = 32;

// Each iteration is one second of audio: the share of one core it costs.
void reportCoreShare(benchmark::State& state, std::chrono::steady_clock::time_point started) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Valid only when an iteration is one second of audio: 400 iterations in 2 seconds of wall
    // time give 0.5 percent.
    state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}

// The directory name is fixed, so files survive between runs and are reused. After changing a
// generator below, delete the old files or the change has no effect.
std::filesystem::path scratchDir() {
    static const auto dir = [] {
        auto d = std::filesystem::temp_directory_path() / "egg-bench-sound";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// A 44.1 kHz stereo tone, so mixing at 22050 Hz has to resample.
std::string toneFile(double seconds) {
    const auto path = scratchDir() / "tone.wav";
    // The length is not part of the file name, so an existing tone is returned whatever duration
    // is asked for. Both callers ask for 10 seconds.
    if (std::filesystem::exists(path)) return path.string();
    const int rate = 44100;
    const auto frames = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes in memory order, which on a little-endian machine is the order a
    // WAV file uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8, plus 4 bytes per
    // stereo frame. Ten seconds are 441000 frames, giving 1764036.
    u32(36 + frames * 4);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM, followed by the channel count, sample rate, bytes per second, bytes
    // per frame and bits per sample. These must agree with one another and with the samples
    // written below.
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(frames * 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto s = static_cast<int16_t>(6000 * std::sin(i * 0.05));
        // The same sample goes to left and right, as the two channels are interleaved.
        u16(static_cast<uint16_t>(s));
        u16(static_cast<uint16_t>(s));
    }
    return path.string();
}

// 2 ms of 22050 Hz mono: shorter than one update of the long-play case.
std::string shortFile() {
    const auto path = scratchDir() / "click.wav";
    if (std::filesystem::exists(path)) return path.string();
    // 44 / 22050 is just under 2 ms, well below the 10 ms that BM_ManyShortSounds advances its
    // clock per sound.
    const uint32_t frames = 44;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    // Going through int16_t first handles the negative half of the wave; the second cast keeps its
    // bit pattern for u16.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(4000 * std::sin(i * 0.3))));
    return path.string();
}

// Returns an empty string when the encoder command fails, and callers must test for that before
// using the path. The tone is created first if needed, and an existing MP3 is reused without
// running the command.
std::string mp3File() {
    const auto mp3 = scratchDir() / "tone.mp3";
    if (!std::filesystem::exists(mp3)) {
        const std::string cmd = "lame --quiet -b 96 '" + toneFile(10.0) + "' '" + mp3.string() + "' 2>/dev/null";
        if (std::system(cmd.c_str()) != 0) return {};
    }
    return mp3.string();
}

// Shared body of the mixing and decoding cases; the flag changes only the source file and whether
// channels share one sound. All setup is done before the clock starts.
void mixOurs(benchmark::State& state, bool stream) {
    sound::settings().nullOutput = true;
    sound::settings().openDelayUpdates = 0;
    const std::string file = stream ? mp3File() : toneFile(10.0);
    if (file.empty()) {
        state.SkipWithError("lame is not installed");
        return;
    }
    sound::System* system = nullptr;
    sound::System::create(&system);
    system->init(kChannels, 0, nullptr);
    system->setSoftwareFormat(kRate, sound::SPEAKERMODE_STEREO, 0);
    // A decoded sample plays on every channel; a stream has one channel each.
    sound::Sound* sample = nullptr;
    // Looping keeps all channels busy however many iterations the library chooses, although the
    // tone lasts only ten seconds.
    if (!stream) system->createSound(file.c_str(), sound::MODE_LOOP_NORMAL, nullptr, &sample);
    for (int i = 0; i < kChannels; ++i) {
        sound::Sound* s = sample;
        if (stream) system->createStream(file.c_str(), sound::MODE_LOOP_NORMAL, nullptr, &s);
        sound::Channel* c = nullptr;
        system->playSound(s, nullptr, false, &c);
        c->setVolume(0.5f);
        // Cycles through -1, 0 and 1, so the channels are spread over three pan positions instead
        // of all taking the same one.
        c->setPan(static_cast<float>(i % 3) - 1.0f);
    }
    // Two interleaved floats per frame, while mixInto is given the number of frames; the buffer
    // must hold twice that count.
    std::vector<float> out(static_cast<size_t>(kRate) * 2);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        system->mixInto(out.data(), kRate);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
    state.SetBytesProcessed(state.iterations() * kRate * 2 * static_cast<int64_t>(sizeof(float)));
    reportCoreShare(state, started);
    system->release();
}

void BM_MixOurs(benchmark::State& state) { mixOurs(state, false); }
void BM_DecodeOurs(benchmark::State& state) { mixOurs(state, true); }

void BM_MixSdl(benchmark::State& state) {
    // The sources are already floats at the output rate and channel count, so the loop below does
    // nothing but scale and add.
    std::vector<std::vector<float>> sources(kChannels, std::vector<float>(static_cast<size_t>(kRate) * 2));
    for (int c = 0; c < kChannels; ++c)
        for (size_t i = 0; i < sources[c].size(); ++i) sources[c][i] = 0.1f * static_cast<float>(std::sin(i * 0.05 + c));
    std::vector<float> out(static_cast<size_t>(kRate) * 2);
    const auto bytes = static_cast<Uint32>(out.size() * sizeof(float));
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // SDL_MixAudioFormat adds to what the destination holds, so without clearing it the sum
        // would build up from one iteration to the next.
        std::fill(out.begin(), out.end(), 0.0f);
        // Half of SDL's maximum volume matches the 0.5 set on our channels. The length is given in
        // bytes, not samples.
        for (const auto& source : sources)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(source.data()),
                               AUDIO_F32SYS, bytes, SDL_MIX_MAXVOLUME / 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
    state.SetBytesProcessed(state.iterations() * kRate * 2 * static_cast<int64_t>(sizeof(float)));
    reportCoreShare(state, started);
}

// 32 handles each decoding one second's worth per iteration.
void BM_DecodeMpg123(benchmark::State& state) {
    const std::string file = mp3File();
    if (file.empty()) {
        state.SkipWithError("lame is not installed");
        return;
    }
    mpg123_init();
    std::vector<mpg123_handle*> handles;
    for (int i = 0; i < kChannels; ++i) {
        mpg123_handle* h = mpg123_new(nullptr, nullptr);
        // Float output makes the decoded data fit the float buffer below; it has to be set before
        // the file is opened.
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
        mpg123_open(h, file.c_str());
        handles.push_back(h);
    }
    std::vector<float> out(44100 * 2);
    for (auto _ : state) {
        for (mpg123_handle* h : handles) {
            size_t done = 0;
            // At the end of the file the handle is rewound, so it can go on decoding for any
            // number of iterations.
            if (mpg123_read(h, reinterpret_cast<unsigned char*>(out.data()), out.size() * sizeof(float), &done) == MPG123_DONE)
                mpg123_seek(h, 0, SEEK_SET);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRate);
    for (mpg123_handle* h : handles) mpg123_delete(h);
}

// A long play: 100 000 short sounds opened, played to their end and released
// one after another, as effects are over hours.  The per-sound cost of the
// first and the last thousand shows whether it grows with the handles made.
void BM_ManyShortSounds(benchmark::State& state) {
    sound::settings().nullOutput = true;
    sound::settings().openDelayUpdates = 0;
    double clock = 0.0;
    // Replaces real time with a counter advanced by hand, so sounds end without waiting. The
    // lambda refers to a local variable and must be removed before this function returns.
    sound::settings().clock = [&clock] { return clock; };
    const std::string file = shortFile();
    constexpr int kSounds = 100000;
    constexpr int kWindow = 1000;
    for (auto _ : state) {
        sound::System* system = nullptr;
        sound::System::create(&system);
        system->init(kChannels, 0, nullptr);
        system->setSoftwareFormat(kRate, sound::SPEAKERMODE_STEREO, 0);
        system->update();
        double first = 0.0, last = 0.0;
        auto windowStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kSounds; ++i) {
            sound::Sound* s = nullptr;
            system->createSound(file.c_str(), sound::MODE_DEFAULT, nullptr, &s);
            sound::Channel* c = nullptr;
            system->playSound(s, nullptr, false, &c);
            clock += 0.01;  // longer than the sound: it ends in this update
            system->update();
            s->release();
            // Runs at the end of every block of 1000 sounds, 100 times in all. Only the first and
            // the last block are kept; restarting the window each time stops the blocks in between
            // from adding to the last.
            if ((i + 1) % kWindow == 0) {
                const auto now = std::chrono::steady_clock::now();
                const double ns = std::chrono::duration<double, std::nano>(now - windowStart).count() / kWindow;
                if (i + 1 == kWindow) first = ns;
                if (i + 1 == kSounds) last = ns;
                windowStart = now;
            }
        }
        system->release();
        state.counters["first_1000_ns_per_sound"] = first;
        state.counters["last_1000_ns_per_sound"] = last;
        // Near 1 means the cost stays flat: 500 ns at first and 550 ns at the end give 1.1.
        state.counters["last_over_first"] = last / first;
    }
    // Drops the lambda while the variable it refers to still exists, so later cases cannot call
    // it.
    sound::settings().clock = nullptr;
}

} // namespace

// One iteration already plays 100000 sounds, and the counters are overwritten by each iteration,
// so the count is fixed at one.
BENCHMARK(BM_ManyShortSounds)->Name("sound/100k_short_sounds/ours")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixOurs)->Name("mix/32ch_1s/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixSdl)->Name("mix/32ch_1s/sdl2")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeOurs)->Name("decode/32mp3_1s/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMpg123)->Name("decode/32mp3_1s/mpg123")->Unit(benchmark::kMillisecond);
