/*
 * Simulates sound playback by keeping a table of sounds and moving their positions with the frame
 * time. A play resolves the file, makes sure the current scheduler calls update, finds the length
 * and enters a sound under a new id. The other calls look that id up, and update loops or removes
 * sounds that reach their length. One mutex guards the table, the cached lengths and the id
 * counter; it is released before finish callbacks run.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <mpg123.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

struct Sound {
    std::string path;
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
    double time = 0.0;
    double duration = AudioEngine::TIME_UNKNOWN;
    AudioEngine::FinishCallback onFinish;
};

struct State {
    std::mutex mutex;
    std::map<int, Sound> sounds;
    // TIME_UNKNOWN is stored as well, so a file whose length cannot be told is not examined at
    // each play.
    std::unordered_map<std::string, double> durations;  // by file system path
    int nextId = 0;
};

State& state() {
    // Its address is also the key under which update is scheduled, so it must stay the same
    // between calls.
    static State s;
    return s;
}

// std::clamp would let NaN through, as its comparisons with NaN are false; here it becomes
// silence.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

bool endsWith(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    // Compares from the last character backwards. Only the characters of s are lowered, so the
    // suffix must be given in lower case: "A.MP3" matches ".mp3".
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Length in seconds by a full scan of the MPEG frames; unknown for other kinds.
double measureDuration(const std::string& systemPath) {
    if (!endsWith(systemPath, ".mp3")) return AudioEngine::TIME_UNKNOWN;
    static std::once_flag init;
    // The library is set up once per process, before the first handle is made.
    std::call_once(init, [] { mpg123_init(); });
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return AudioEngine::TIME_UNKNOWN;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    double duration = AudioEngine::TIME_UNKNOWN;
    if (mpg123_open(handle, systemPath.c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        // The scan comes before mpg123_length so that the length rests on the frames actually in
        // the file rather than on an estimate.
        if (mpg123_scan(handle) == MPG123_OK && mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK &&
            rate > 0) {
            const off_t samples = mpg123_length(handle);
            // Samples are counted per channel, so the channel count plays no part: 441000 samples
            // at 44100 Hz last 10 seconds. A negative count means failure and leaves the length
            // unknown.
            if (samples >= 0) duration = static_cast<double>(samples) / static_cast<double>(rate);
        }
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return duration;
}

// Sounds advance with the frames of the director's current scheduler.  Each
// play makes sure that scheduler ticks us: after the main scheduler is set
// aside, the fresh one takes over, so sounds started over a pause go on;
// after a director reset the new scheduler is found at the next play.
void driveFromScheduler() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The check keeps a second play on the same scheduler from adding another update, which would
    // advance sounds twice per frame.
    if (scheduler && !scheduler->isUpdateScheduled(&state()))
        scheduler->scheduleUpdate([](float dt) { AudioEngine::update(dt); }, &state(), 0, false);
}

template <typename F>
void withSound(int id, F f) {
    // Runs f with the mutex held, and not at all for an unknown id, so getters preset the value
    // they return in that case. The mutex is not recursive: f must not call back into the audio
    // engine.
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (auto it = s.sounds.find(id); it != s.sounds.end()) f(it->second);
}

} // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    const std::string systemPath = FileUtils::getInstance()->systemPathForFilename(filePath);
    if (systemPath.empty()) return INVALID_AUDIO_ID;
    driveFromScheduler();
    State& s = state();
    double duration;
    {
        std::lock_guard lock(s.mutex);
        auto cached = s.durations.find(systemPath);
        // NaN means "not cached yet". It has to differ from TIME_UNKNOWN, which is a valid cached
        // answer.
        duration = cached != s.durations.end() ? cached->second : std::nan("");
    }
    if (std::isnan(duration)) {
        // The file is scanned without the lock, so a long scan does not hold up other users of the
        // table. The lock taken next ends with this block, before the one below is taken.
        duration = measureDuration(systemPath);
        std::lock_guard lock(s.mutex);
        s.durations[systemPath] = duration;
    }
    std::lock_guard lock(s.mutex);
    // Ids only grow until end() resets them, so an old id does not come to name a newer sound in
    // between.
    const int id = s.nextId++;
    Sound& sound = s.sounds[id];
    sound.path = filePath;
    sound.loop = loop;
    sound.volume = clampVolume(volume);
    sound.duration = duration;
    return id;
}

void AudioEngine::setLoop(int audioId, bool loop) {
    withSound(audioId, [&](Sound& s) { s.loop = loop; });
}

bool AudioEngine::isLoop(int audioId) {
    bool loop = false;
    withSound(audioId, [&](Sound& s) { loop = s.loop; });
    return loop;
}

void AudioEngine::setVolume(int audioId, float volume) {
    withSound(audioId, [&](Sound& s) { s.volume = clampVolume(volume); });
}

float AudioEngine::getVolume(int audioId) {
    float volume = 1.0f;
    withSound(audioId, [&](Sound& s) { volume = s.volume; });
    return volume;
}

void AudioEngine::pause(int audioId) {
    withSound(audioId, [](Sound& s) { s.paused = true; });
}

void AudioEngine::resume(int audioId) {
    withSound(audioId, [](Sound& s) { s.paused = false; });
}

void AudioEngine::pauseAll() {
    std::lock_guard lock(state().mutex);
    for (auto& [id, sound] : state().sounds) sound.paused = true;
}

void AudioEngine::resumeAll() {
    std::lock_guard lock(state().mutex);
    for (auto& [id, sound] : state().sounds) sound.paused = false;
}

void AudioEngine::stop(int audioId) {
    std::lock_guard lock(state().mutex);
    state().sounds.erase(audioId);
}

void AudioEngine::stopAll() {
    std::lock_guard lock(state().mutex);
    state().sounds.clear();
}

bool AudioEngine::setCurrentTime(int audioId, float seconds) {
    bool done = false;
    withSound(audioId, [&](Sound& s) {
        // With an unknown length, which is negative, there is no upper bound to check. Seeking
        // exactly to the end is accepted, and the next update then finishes or wraps the sound.
        if (seconds < 0.0f || (s.duration >= 0.0 && seconds > s.duration)) return;
        s.time = seconds;
        done = true;
    });
    return done;
}

float AudioEngine::getCurrentTime(int audioId) {
    float time = 0.0f;
    withSound(audioId, [&](Sound& s) { time = static_cast<float>(s.time); });
    return time;
}

float AudioEngine::getDuration(int audioId) {
    float duration = TIME_UNKNOWN;
    withSound(audioId, [&](Sound& s) { duration = static_cast<float>(s.duration); });
    return duration;
}

AudioState AudioEngine::getState(int audioId) {
    AudioState result = AudioState::ERROR;
    withSound(audioId, [&](Sound& s) { result = s.paused ? AudioState::PAUSED : AudioState::PLAYING; });
    return result;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    withSound(audioId, [&](Sound& s) { s.onFinish = std::move(callback); });
}

void AudioEngine::update(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    std::vector<std::pair<int, Sound>> finished;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        for (auto it = s.sounds.begin(); it != s.sounds.end();) {
            Sound& sound = it->second;
            if (sound.paused) {
                ++it;
                continue;
            }
            sound.time += dt;
            // A negative duration means the length is unknown, so such a sound never reaches its
            // end here.
            if (sound.duration < 0.0 || sound.time < sound.duration) {
                ++it;
            } else if (sound.loop) {
                // Keeps the overshoot so that loops stay in time: at length 2.0, 1.9 + 0.3 = 2.2
                // wraps to 0.2. A zero length is handled apart because fmod by zero gives NaN.
                sound.time = sound.duration > 0.0 ? std::fmod(sound.time, sound.duration) : 0.0;
                ++it;
            } else {
                // The sound is moved out before its entry is erased, so its path and callback
                // survive for the loop below. By the time the callback runs, the id is already
                // unknown.
                finished.emplace_back(it->first, std::move(sound));
                it = s.sounds.erase(it);
            }
        }
    }
    // Outside the lock: a callback may start the next sound.
    for (auto& [id, sound] : finished)
        if (sound.onFinish) sound.onFinish(id, sound.path);
}

void AudioEngine::end() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Callbacks are dropped without being run. The scheduled update stays in place and simply
    // finds an empty table until the next play.
    s.sounds.clear();
    s.durations.clear();
    s.nextId = 0;
}

} // namespace engine
