/*
 * Tests the sound layer with WAV files written on the spot, null output and a clock moved by hand,
 * so lengths and endings are checked in simulated time. In the fixture, open() and play() create
 * sounds and channels, run() moves the clock and updates the system, and end reports collect in
 * Ended. Settings are global: they are filled in before a system is created and put back to
 * defaults after it is released. The last test has no fixture and does the same for the event
 * layer.
 */
#include "sound/Channel.h"
#include "sound/DSP.h"
#include "sound/Sound.h"
#include "sound/Studio.h"
#include "sound/System.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Writes a 16-bit PCM WAV file of the given samples.
void writeWav(const std::filesystem::path& path, int rate, int channels, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Bytes go out in the machine's own order, which matches WAV's little-endian fields on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for the form name, 24 for the format chunk
    // and 8 for the data header make 36. Half a second of mono at 22050 Hz has 22050 data bytes,
    // so 22086 is written.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    // The format chunk holds 16 bytes, and format 1 is plain PCM.
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 and 2 for mono at 22050 Hz.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(data);
    // Samples must lie in -1 to 1, since larger ones do not fit 16 bits. A level of 0.5 becomes
    // 16384.
    for (float s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
}

// Mono sine. The sample count is cut down to a whole number, so 0.01 s at 22050 Hz gives 220
// samples.
std::vector<float> tone(int rate, double seconds, double hz, float level = 0.5f) {
    std::vector<float> s(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = level * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
    return s;
}

// A steady level lets any captured sample show the gain directly, whatever its place in time.
std::vector<float> constant(int rate, double seconds, float level) {
    return std::vector<float>(static_cast<size_t>(rate * seconds), level);
}

// Collects end reports. The callback ignores its user pointers and writes to static members, so
// the lists outlive a test and SetUp has to clear them.
struct Ended {
    static inline std::vector<sound::Channel*> channels;
    static inline bool insideStop = false;
    static inline bool reportedInsideStop = false;
    static sound::Result callback(sound::Channel* c, int control, int type, void*, void*) {
        EXPECT_EQ(control, sound::CHANNELCONTROL_CHANNEL);
        EXPECT_EQ(type, sound::CHANNELCONTROL_CALLBACK_END);
        // insideStop is true only while a test is inside stop(), so this records a report that
        // arrives too early.
        if (insideStop) reportedInsideStop = true;
        channels.push_back(c);
        return sound::Result::Ok;
    }
};

class SoundSystem : public support::TempDirTest {
protected:
    void SetUp() override {
        sound::settings().nullOutput = true;
        sound::settings().captureMixed = true;
        // With one update of delay, a non-blocking open is still loading when it returns and
        // settles in the next update.
        sound::settings().openDelayUpdates = 1;
        sound::settings().assetRoot = temp.path().string();
        // The clock reads this fixture's member, so the setting must not outlive the fixture;
        // TearDown replaces it.
        sound::settings().clock = [this] { return now; };
        Ended::channels.clear();
        Ended::reportedInsideStop = false;
        ASSERT_EQ(sound::System::create(&system), sound::Result::Ok);
        system->init(32, 0, nullptr);
        system->setSoftwareFormat(22050, sound::SPEAKERMODE_STEREO, 0);
        system->update();  // starts the clock
    }
    void TearDown() override {
        // The system goes first, while the settings and clock it was made with are still in place.
        system->release();
        sound::settings() = sound::Settings{};
    }
    // Advances the clock in frame-sized steps, updating after each.
    void run(double seconds, double dt = 1.0 / 60) {
        // The small slack absorbs rounding in the summed steps, which could otherwise add one step
        // too many: run(0.5) is 30 steps. Durations that are no multiple of dt are rounded up.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            now += dt;
            system->update();
        }
    }
    sound::Sound* open(const std::string& name, sound::Mode mode, bool stream = true) {
        sound::Sound* s = nullptr;
        const auto r = stream ? system->createStream(name.c_str(), mode, nullptr, &s)
                              : system->createSound(name.c_str(), mode, nullptr, &s);
        // A failure is recorded but does not stop the test, and the caller may then get null.
        EXPECT_EQ(r, sound::Result::Ok) << name;
        return s;
    }
    sound::Channel* play(sound::Sound* s) {
        sound::Channel* c = nullptr;
        EXPECT_EQ(system->playSound(s, nullptr, false, &c), sound::Result::Ok);
        // Every channel started here reports to Ended, which is why tests can count endings
        // without further setup.
        if (c) c->setCallback(&Ended::callback);
        return c;
    }

    sound::System* system = nullptr;
    // Seconds. The start is far from zero, so only differences between readings can give the right
    // lengths.
    double now = 1000.0;
};

TEST_F(SoundSystem, PackagedNamesResolveUnderTheAssetRootAndLengthsAreReal) {
    writeWav(temp / "tone.wav", 22050, 1, tone(22050, 0.5, 440));
    // The prefix stands for the asset root, so this opens tone.wav in the temporary folder.
    sound::Sound* s = open("file:///android_asset/tone.wav", sound::MODE_LOOP_OFF | sound::MODE_ACCURATETIME, false);
    unsigned int ms = 0, pcm = 0;
    ASSERT_EQ(s->getLength(&ms, sound::TIMEUNIT_MS), sound::Result::Ok);
    s->getLength(&pcm, sound::TIMEUNIT_PCM);
    // 11025 samples at 22050 Hz are exactly 500 ms.
    EXPECT_EQ(ms, 500u);
    EXPECT_EQ(pcm, 11025u);
}

TEST_F(SoundSystem, OpenFailuresAreReportedTheWayEachModeAllows) {
    sound::Sound* s = nullptr;
    // A missing file is reported at once even for a non-blocking open, and no sound is handed out.
    EXPECT_EQ(system->createStream((temp / "missing.mp3").c_str(), sound::MODE_NONBLOCKING, nullptr, &s),
              sound::Result::ErrFileNotFound);
    EXPECT_EQ(s, nullptr);

    // The file exists but holds one repeated byte, so a blocking open fails on its content, not on
    // its name.
    temp.write("junk.mp3", std::string(3000, '\x17'));
    EXPECT_EQ(system->createStream((temp / "junk.mp3").c_str(), sound::MODE_LOOP_OFF, nullptr, &s),
              sound::Result::ErrFormat);

    // Without blocking the damage shows up later, as the open state.
    s = open((temp / "junk.mp3").string(), sound::MODE_NONBLOCKING | sound::MODE_LOOP_OFF);
    sound::OpenState state{};
    s->getOpenState(&state);
    EXPECT_EQ(state, sound::OpenState::Loading);
    system->update();
    s->getOpenState(&state);
    EXPECT_EQ(state, sound::OpenState::Error);
    sound::Channel* c = nullptr;
    // A sound whose open failed stays unplayable and gives the same answer as one not yet ready.
    EXPECT_EQ(system->playSound(s, nullptr, false, &c), sound::Result::ErrNotReady);
}

TEST_F(SoundSystem, NonBlockingStreamBecomesReadyAfterTheConfiguredUpdates) {
    // Set before the open: two updates must still show loading and the third must show ready.
    sound::settings().openDelayUpdates = 3;
    writeWav(temp / "t.wav", 22050, 1, tone(22050, 0.2, 440));
    sound::Sound* s = open((temp / "t.wav").string(), sound::MODE_NONBLOCKING | sound::MODE_LOOP_OFF);
    sound::OpenState state{};
    for (int i = 0; i < 2; ++i) {
        system->update();
        s->getOpenState(&state);
        EXPECT_EQ(state, sound::OpenState::Loading);
    }
    system->update();
    s->getOpenState(&state);
    EXPECT_EQ(state, sound::OpenState::Ready);
    play(s);
    s->getOpenState(&state);
    EXPECT_EQ(state, sound::OpenState::Playing);
}

TEST_F(SoundSystem, ChannelEndsAfterItsLengthInMixedTimeAndIsDeadAfterTheReport) {
    writeWav(temp / "t.wav", 22050, 1, tone(22050, 0.5, 440));
    sound::Sound* s = open((temp / "t.wav").string(), sound::MODE_LOOP_OFF);
    sound::Channel* c = play(s);
    // Stops 0.05 s short of the end; the next 0.1 s passes it.
    run(0.45);
    EXPECT_TRUE(Ended::channels.empty());
    bool playing = false;
    c->isPlaying(&playing);
    EXPECT_TRUE(playing);
    run(0.1);
    ASSERT_EQ(Ended::channels.size(), 1u);
    EXPECT_EQ(Ended::channels[0], c);
    c->isPlaying(&playing);
    EXPECT_FALSE(playing);
    // Once the end is reported the handle refuses changes.
    EXPECT_EQ(c->setVolume(0.3f), sound::Result::ErrInvalidHandle);
    sound::Sound* current = nullptr;
    c->getCurrentSound(&current);
    EXPECT_EQ(current, s);  // still answers, so the report's receiver can release it
    // More time must not bring a second report for the same channel.
    run(0.5);
    EXPECT_EQ(Ended::channels.size(), 1u);
}

// Dead handles are never visited when a sound goes, so each one must find out
// for itself that its sound was released, even when a new sound now lives at
// the same address.
TEST_F(SoundSystem, DeadHandleForgetsItsReleasedSoundAndNeverTakesANewOne) {
    writeWav(temp / "click.wav", 22050, 1, tone(22050, 0.01, 440));
    const std::string path = (temp / "click.wav").string();
    sound::Sound* first = open(path, sound::MODE_LOOP_OFF, false);
    sound::Channel* dead = play(first);
    // The click lasts about 10 ms, so the channel is over long before these 100 ms are.
    run(0.1);
    ASSERT_EQ(Ended::channels.size(), 1u);
    first->release();

    // Starts out non-null, so the check below proves that the failing call itself writes null.
    sound::Sound* current = first;
    EXPECT_EQ(dead->getCurrentSound(&current), sound::Result::ErrInvalidHandle);
    EXPECT_EQ(current, nullptr);
    unsigned int position = 0;
    EXPECT_EQ(dead->getPosition(&position, sound::TIMEUNIT_MS), sound::Result::ErrInvalidParam);

    // Freed and allocated again, the address is often reused at once.
    for (int i = 0; i < 8; ++i) {
        sound::Sound* next = open(path, sound::MODE_LOOP_OFF, false);
        sound::Channel* live = play(next);
        // Even if the new sound has the old address, the dead handle must not take it for its own,
        // while the live one must find it.
        EXPECT_EQ(dead->getCurrentSound(&current), sound::Result::ErrInvalidHandle) << i;
        EXPECT_EQ(live->getCurrentSound(&current), sound::Result::Ok);
        EXPECT_EQ(current, next);
        run(0.1);
        next->release();
    }
}

TEST_F(SoundSystem, StopReportsTheEndInTheNextUpdateNotInsideStop) {
    writeWav(temp / "t.wav", 22050, 1, tone(22050, 1.0, 440));
    sound::Channel* c = play(open((temp / "t.wav").string(), sound::MODE_LOOP_OFF));
    run(0.1);
    // The flag is up only around stop(), so a report from within the call would be caught.
    Ended::insideStop = true;
    c->stop();
    Ended::insideStop = false;
    EXPECT_TRUE(Ended::channels.empty());
    system->update();
    EXPECT_EQ(Ended::channels.size(), 1u);
    EXPECT_FALSE(Ended::reportedInsideStop);
}

TEST_F(SoundSystem, MixedSamplesFollowVolumeAndPan) {
    writeWav(temp / "dc.wav", 22050, 1, constant(22050, 2.0, 0.5f));
    struct Case {
        float volume, pan, left, right;
    };
    // Pan lowers only the side it moves away from: at -0.5 the left keeps 0.5 and the right drops
    // to 0.25, and in the centre both stay full.
    for (const Case& k : {Case{1.0f, 0.0f, 0.5f, 0.5f}, Case{0.5f, 0.0f, 0.25f, 0.25f},
                          Case{1.0f, 1.0f, 0.0f, 0.5f}, Case{1.0f, -0.5f, 0.5f, 0.25f}}) {
        sound::Channel* c = play(open((temp / "dc.wav").string(), sound::MODE_LOOP_OFF, false));
        c->setVolume(k.volume);
        c->setPan(k.pan);
        // Throws away what was mixed so far, so the next capture holds this case alone.
        system->takeCaptured();
        run(0.1);
        const auto mixed = system->takeCaptured();
        ASSERT_GT(mixed.size(), 100u);
        // Samples alternate left and right, so the index must be even: 4410 values give 1102 * 2 =
        // 2204.
        const size_t middle = mixed.size() / 4 * 2;  // a left sample
        EXPECT_NEAR(mixed[middle], k.left, 1e-3) << k.volume << " " << k.pan;
        EXPECT_NEAR(mixed[middle + 1], k.right, 1e-3) << k.volume << " " << k.pan;
        c->stop();
        // The update completes the stop, so this channel does not mix into the next case.
        system->update();
    }
}

TEST_F(SoundSystem, PitchAndNegativeFrequencyChangeHowTimeRuns) {
    writeWav(temp / "t.wav", 22050, 1, tone(22050, 1.0, 440));
    sound::Sound* s = open((temp / "t.wav").string(), sound::MODE_LOOP_OFF, false);
    sound::Channel* fast = play(s);
    // Double pitch plays the one-second file in 0.5 s, so it is over after 0.55 s.
    fast->setPitch(2.0f);
    run(0.55);
    ASSERT_EQ(Ended::channels.size(), 1u);

    // Backwards from 100 ms before the end: ends after about 0.9 s.
    sound::Channel* back = play(s);
    float frequency = 0;
    back->getFrequency(&frequency);
    EXPECT_EQ(frequency, 22050.0f);
    // The sign sets the direction and the size keeps the normal speed, so from 900 ms the start is
    // reached in 0.9 s.
    back->setFrequency(-frequency);
    back->setPosition(900, sound::TIMEUNIT_MS);
    run(0.85);
    // Still the one report from the fast channel; the second must come between 0.85 s and 0.95 s.
    EXPECT_EQ(Ended::channels.size(), 1u);
    run(0.1);
    EXPECT_EQ(Ended::channels.size(), 2u);
}

TEST_F(SoundSystem, SuspendedMixerAdvancesNothing) {
    writeWav(temp / "t.wav", 22050, 1, tone(22050, 0.5, 440));
    sound::Channel* c = play(open((temp / "t.wav").string(), sound::MODE_LOOP_OFF));
    run(0.25);
    system->mixerSuspend();
    // Far longer than what is left of the sound, so counting suspended time would end it here or
    // on resuming.
    run(2.0);
    EXPECT_TRUE(Ended::channels.empty());
    system->mixerResume();
    // Played time is now 0.25 + 0.2 = 0.45 s of 0.5 s; the last run takes it past the end.
    run(0.2);
    EXPECT_TRUE(Ended::channels.empty());
    run(0.1);
    EXPECT_EQ(Ended::channels.size(), 1u);
    (void)c;
}

TEST_F(SoundSystem, LoopingStreamWrapsWithoutEnding) {
    writeWav(temp / "t.wav", 22050, 1, tone(22050, 0.2, 440));
    sound::Channel* c = play(open((temp / "t.wav").string(), sound::MODE_LOOP_NORMAL));
    // Five passes of the 0.2 s file. The position must count within one pass, hence the limit of
    // 200 ms.
    run(1.0);
    EXPECT_TRUE(Ended::channels.empty());
    unsigned int ms = 0;
    c->getPosition(&ms, sound::TIMEUNIT_MS);
    EXPECT_LT(ms, 200u);
}

// Root mean square over both sides together. An empty capture gives 0 and not a division by zero.
double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += double(x) * x;
    return std::sqrt(sum / std::max<size_t>(1, v.size()));
}

TEST_F(SoundSystem, LowAndHighPassFiltersAttenuateTheirStopBand) {
    writeWav(temp / "high.wav", 22050, 1, tone(22050, 1.0, 6000));
    writeWav(temp / "low.wav", 22050, 1, tone(22050, 1.0, 100));
    struct Case {
        const char* file;
        int type;
        float cutoff;
    };
    // Each tone lies far inside the band its filter removes: 6000 Hz against a cutoff of 300, and
    // 100 Hz against 4000.
    for (const Case& k : {Case{"high.wav", sound::DSP_TYPE_LOWPASS, 300}, Case{"low.wav", sound::DSP_TYPE_HIGHPASS, 4000}}) {
        sound::Sound* s = open((temp / k.file).string(), sound::MODE_LOOP_OFF, false);
        sound::Channel* plain = play(s);
        system->takeCaptured();
        run(0.2);
        // The unfiltered level of the same sound is the reference, so the check does not depend on
        // the mixer's overall gain.
        const double before = rms(system->takeCaptured());
        plain->stop();
        system->update();

        sound::DSP* dsp = nullptr;
        system->createDSPByType(k.type, &dsp);
        // Parameter 0 is the cutoff for both filter types.
        dsp->setParameterFloat(0, k.cutoff);
        sound::Channel* filtered = play(s);
        filtered->addDSP(0, dsp);
        system->takeCaptured();
        run(0.2);
        const double after = rms(system->takeCaptured());
        // A tenth of the level means at least 20 dB of attenuation.
        EXPECT_LT(after, before * 0.1) << k.file;
        sound::DSP* first = nullptr;
        filtered->getDSP(0, &first);
        EXPECT_EQ(first, dsp);
        filtered->stop();
        // Released only after the channel using it has been stopped.
        dsp->release();
        system->update();
    }
}

TEST_F(SoundSystem, TheOldestVoiceGivesWayWhenAllAreBusy) {
    // A second init cuts the 32 voices from SetUp to two, so the third play below has to take one
    // over.
    system->init(2, 0, nullptr);
    writeWav(temp / "t.wav", 22050, 1, tone(22050, 1.0, 440));
    sound::Sound* s = open((temp / "t.wav").string(), sound::MODE_LOOP_OFF, false);
    sound::Channel* first = play(s);
    play(s);
    play(s);
    // The displaced channel's end is also reported from an update, not from within playSound.
    system->update();
    ASSERT_EQ(Ended::channels.size(), 1u);
    EXPECT_EQ(Ended::channels[0], first);
    EXPECT_EQ(system->playingChannels(), 2);
}

TEST_F(SoundSystem, Mp3StreamsDecodeWithTheirRealLength) {
    writeWav(temp / "src.wav", 22050, 1, tone(22050, 1.0, 440));
    const std::string cmd = "lame --quiet -b 64 '" + (temp / "src.wav").string() + "' '" + (temp / "t.mp3").string() + "' 2>/dev/null";
    // The encoder is an outside program; when the command fails the test is skipped.
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "lame is not installed";
    sound::Sound* s = open((temp / "t.mp3").string(), sound::MODE_NONBLOCKING | sound::MODE_LOOP_OFF);
    system->update();
    unsigned int ms = 0;
    ASSERT_EQ(s->getLength(&ms, sound::TIMEUNIT_MS), sound::Result::Ok);
    // Encoding adds padding in whole frames of 576 samples, about 26 ms each at this rate, so the
    // length may be off by about two frames.
    EXPECT_NEAR(ms, 1000.0, 60.0);
    play(s);
    system->takeCaptured();
    run(0.5);
    // A sine of level 0.5 has an RMS of about 0.35, so 0.2 rules out silence yet leaves room for a
    // quiet start.
    EXPECT_GT(rms(system->takeCaptured()), 0.2);
    // 1.1 s in total, beyond the longest length accepted above.
    run(0.6);
    EXPECT_EQ(Ended::channels.size(), 1u);
}

} // namespace

// The event layer runs the core update, so end reports arrive inside it.
TEST(StudioSystem, BanksNameSoundsAndEventsPlayThem) {
    support::TempDir temp;
    // Starts from defaults, as no fixture has prepared the global settings.
    sound::settings() = sound::Settings{};
    sound::settings().nullOutput = true;
    sound::settings().assetRoot = temp.path().string();
    double now = 0;
    // Refers to a local variable, so the settings must be reset before this test returns.
    sound::settings().clock = [&] { return now; };
    std::filesystem::create_directories(temp / "sfx");
    writeWav(temp / "sfx" / "pop.wav", 22050, 1, tone(22050, 0.1, 440));
    // A bank is text with one event per line. The file name is relative to the bank's own folder,
    // sfx, not to the asset root.
    temp.write("sfx/game.bank", "# effects\nevent:/pop = pop.wav\n");

    sound::studio::System* studio = nullptr;
    ASSERT_EQ(sound::studio::System::create(&studio, 0x10906), sound::Result::Ok);
    sound::System* core = nullptr;
    studio->getCoreSystem(&core);
    ASSERT_NE(core, nullptr);
    studio->initialize(32, 0, 0, nullptr);
    ASSERT_EQ(studio->loadBankFile("file:///android_asset/sfx/game.bank", 0, nullptr), sound::Result::Ok);
    sound::studio::EventDescription* description = nullptr;
    ASSERT_EQ(studio->getEvent("event:/pop", &description), sound::Result::Ok);
    EXPECT_EQ(studio->getEvent("event:/none", &description), sound::Result::ErrEventNotFound);
    // Looked up again, so the test does not rely on what a failed lookup leaves in the pointer.
    studio->getEvent("event:/pop", &description);
    sound::studio::EventInstance* instance = nullptr;
    description->createInstance(&instance);
    ASSERT_EQ(instance->start(), sound::Result::Ok);
    studio->update();
    EXPECT_TRUE(instance->isPlaying());
    // 12 steps are 0.2 s, twice the length of the sound.
    for (int i = 0; i < 12; ++i) {
        now += 1.0 / 60;
        studio->update();
    }
    EXPECT_FALSE(instance->isPlaying());
    studio->unloadAll();
    // Unloading takes the event names away with the banks.
    EXPECT_EQ(studio->getEvent("event:/pop", &description), sound::Result::ErrEventNotFound);
    studio->release();
    sound::settings() = sound::Settings{};
}
