/*
 * Plays sound by handing blocks of samples to SDL's own queue. OpenDefault gives out a device only
 * once Open has succeeded; until then Queue drops its input and QueuedFrames is 0. Close undoes
 * whatever part of Open was reached, so a failed Open and the destructor share it, and a second
 * call does nothing.
 */
#include "engine/platform/desktop/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(int wantedRate, std::string& error) {
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open(wantedRate, error)) return nullptr;
    return device;
}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(int wantedRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = wantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queue mode
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    // SDL may grant another rate than the one wanted, say 44100 for 48000, so the mixer has to go
    // by rate().
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

int SdlAudioDevice::QueuedFrames() const {
    if (device_ == 0) return 0;
    // A stereo float frame takes 8 bytes: 8192 queued bytes are 1024 frames.
    return static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
}

void SdlAudioDevice::Queue(const float* interleavedStereo, int frames) {
    if (device_ == 0 || frames <= 0) return;
    SDL_QueueAudio(device_, interleavedStereo, static_cast<Uint32>(frames * 2 * sizeof(float)));
}

}  // namespace engine
