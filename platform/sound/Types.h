#pragma once

// The sound engine stand-in: a small software mixer with the shape the
// system's sound back-end expects of its vendor engine: systems set up with
// plain numbers, streams opened without blocking whose open state is
// polled, channels with volume, pitch, pan, pause, position, frequency and an
// end report, DSP filters, mixer suspend/resume and a per-frame update.
//
// Numbers the back-end passes (modes, time units, DSP types, open states) are
// kept as the plain values it uses.

#include <cstdint>
#include <functional>
#include <string>

namespace sound {

enum class Result : int {
    Ok = 0,
    ErrFileNotFound,
    ErrFormat,          // the file exists but is not a sound we decode
    ErrInvalidHandle,   // a channel after its end report, a released object
    ErrInvalidParam,
    ErrNotReady,        // a non-blocking sound that has not opened (or failed to)
    ErrUnsupported,
    ErrEventNotFound,
};

[[nodiscard]] const char* describe(Result result);

// Creation modes (bit flags).
using Mode = unsigned int;
inline constexpr Mode MODE_DEFAULT = 0x0;
inline constexpr Mode MODE_LOOP_OFF = 0x1;
inline constexpr Mode MODE_LOOP_NORMAL = 0x2;
inline constexpr Mode MODE_ACCURATETIME = 0x4000;
inline constexpr Mode MODE_NONBLOCKING = 0x10000;

// Units for lengths and positions.
using TimeUnit = unsigned int;
inline constexpr TimeUnit TIMEUNIT_MS = 0x1;
inline constexpr TimeUnit TIMEUNIT_PCM = 0x2;
inline constexpr TimeUnit TIMEUNIT_PCMBYTES = 0x4;
inline constexpr TimeUnit TIMEUNIT_RAWBYTES = 0x8;

enum class OpenState : int {
    Ready = 0,
    Loading = 1,
    Error = 2,
    Playing = 6,
};

// DSP types with real processing; the others are accepted and pass sound
// through unchanged.
inline constexpr int DSP_TYPE_LOWPASS = 3;
inline constexpr int DSP_TYPE_HIGHPASS = 5;
inline constexpr int DSP_TYPE_ECHO = 6;
inline constexpr int DSP_TYPE_PITCHSHIFT = 13;
inline constexpr int DSP_TYPE_SFXREVERB = 19;

inline constexpr int SPEAKERMODE_MONO = 2;
inline constexpr int SPEAKERMODE_STEREO = 3;

// Control and callback types of a channel report; END is the only one sent.
inline constexpr int CHANNELCONTROL_CHANNEL = 0;
inline constexpr int CHANNELCONTROL_CALLBACK_END = 0;

class Channel;
class ChannelGroup;  // never defined: channels always play on the master mix
class DSP;
class Sound;
class System;

// Runs inside System::update on the thread that calls it, never inside
// stop() or the mixer.
using ChannelCallback = Result (*)(Channel* channel, int controlType, int callbackType, void* data1, void* data2);

// Extended creation info; only the fields the back-end sets are read.
struct CreateSoundExInfo {
    int cbsize = sizeof(CreateSoundExInfo);
    unsigned int decodeBufferSize = 0;
};

// Process-wide settings of the stand-in, set by the launcher and by tests
// before the first system is created.
struct Settings {
    // Where "file:///android_asset/<name>" is looked up (the package root).
    std::string assetRoot = "assets";
    // Skip the audio device and mix into the null sink, clocked by update().
    bool nullOutput = false;
    // How many update() calls a non-blocking sound stays "loading".
    int openDelayUpdates = 1;
    // Seconds; drives the null sink.  Defaults to a steady clock.
    std::function<double()> clock;
    // Keep what the null sink mixed (interleaved stereo floats) for tests.
    bool captureMixed = false;
};

Settings& settings();

// The file a sound or bank name opens: "file:///android_asset/<name>" is
// looked up under the settings' asset root, anything else is a path.
[[nodiscard]] std::string resolvePath(const char* name);

// Debugging is accepted and recorded; the stand-in logs nothing by itself.
Result debugInitialize(unsigned int flags, int mode, void* callback, const char* file);

} // namespace sound
