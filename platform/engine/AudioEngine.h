#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

// The engine's second audio engine, standing in for a back-end this game does
// not install.  It makes no sound but keeps honest state: a play of a file
// that exists gets an id, its position advances with `update` while it plays,
// a sound that is not looping ends at its duration (known for MP3 files;
// sounds of unknown length play until stopped), and the finish callback then
// runs.  Stopping never runs the finish callback.  Main thread only, like the
// engine's other audio calls.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;

    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    // INVALID_AUDIO_ID when no such file is found.  Volume is kept in [0, 1].
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);

    static void setLoop(int audioId, bool loop);
    [[nodiscard]] static bool isLoop(int audioId);
    static void setVolume(int audioId, float volume);
    [[nodiscard]] static float getVolume(int audioId);

    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();
    static void stop(int audioId);
    static void stopAll();

    // False for an unknown id or a time outside the sound.
    static bool setCurrentTime(int audioId, float seconds);
    [[nodiscard]] static float getCurrentTime(int audioId);
    // TIME_UNKNOWN when the length cannot be told (or the id is unknown).
    [[nodiscard]] static float getDuration(int audioId);
    // ERROR for an id that is unknown, stopped or finished.
    [[nodiscard]] static AudioState getState(int audioId);

    static void setFinishCallback(int audioId, FinishCallback callback);

    // Advances every playing sound by one frame.  A play schedules this on the
    // director's current scheduler, so the main loop drives it and a paused
    // director holds it.  Finish callbacks run from here and may play or stop sounds.
    static void update(float dt);

    // Stops everything and forgets cached lengths; ids start again at 0.
    static void end();
};

} // namespace engine
