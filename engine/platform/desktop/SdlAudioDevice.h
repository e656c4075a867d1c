#pragma once
// SdlAudioDevice: the audio output on SDL2 (desktop platform). Opens the default playback
// device for interleaved stereo float (SDL converts to whatever the hardware takes) in queue
// mode (SDL_QueueAudio): the main thread mixes and queues, SDL's thread plays. No SDL type
// appears here; the device id is SDL's 32-bit handle.

#include "engine/platform/AudioDevice.h"

#include <cstdint>
#include <string>

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// False with the reason in error when there is no audio driver or device.
    bool Open(int wantedRate, std::string& error);
    void Close();
    int rate() const override { return rate_; }
    int QueuedFrames() const override;
    void Queue(const float* interleavedStereo, int frames) override;

private:
    uint32_t device_ = 0;
    int rate_ = 0;
    bool subsystem_ = false;
};

}  // namespace engine
