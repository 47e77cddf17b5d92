/*
 * Plays the mixer's output through SDL: openDevice starts the audio subsystem and a device, whose
 * callback then pulls frames from the System. Each successful subsystem start is matched by one
 * quit, either on a failed open or in the SdlOutput destructor. The System pointer is borrowed and
 * must outlive the device.
 */
#include "sound/Output.h"

#include <SDL.h>

#include "sound/System.h"

namespace sound {
namespace {

class SdlOutput final : public Output {
public:
    // SDL opens devices paused, so playback has to be started here.
    SdlOutput(SDL_AudioDeviceID device) : device_(device) { SDL_PauseAudioDevice(device_, 0); }
    ~SdlOutput() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void pause(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

private:
    SDL_AudioDeviceID device_;
};

void pull(void* userdata, Uint8* stream, int length) {
    auto* system = static_cast<System*>(userdata);
    // SDL counts bytes; a stereo float frame takes 8, so 8192 bytes become 1024 frames.
    system->mixInto(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

} // namespace

std::unique_ptr<Output> Output::openDevice(System* system, int rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // The dummy driver opens but plays nowhere; the null sink is honest then.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "disk") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull;
    want.userdata = system;
    SDL_AudioSpec have{};
    // With no allowed changes, SDL converts to the requested format, so pull can rely on stereo
    // floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlOutput>(device);
}

} // namespace sound
