#pragma once
// SdlAudioDevice: the audio output on SDL2 (private to engine/audio). Implements:
//   - opening the default playback device for interleaved stereo float (SDL converts to
//     whatever the hardware takes; the rate may change to the device's own);
//   - a push queue (SDL_QueueAudio): the main thread mixes and queues, SDL's thread plays.
// No SDL type appears here; the device id is SDL's 32-bit handle.

#include <cstdint>
#include <string>

namespace engine {

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// False with the reason in error when there is no audio driver or device.
    bool Open(int wantedRate, std::string& error);
    void Close();
    int rate() const { return rate_; }
    /// Stereo frames queued and not yet played.
    int QueuedFrames() const;
    void Queue(const float* interleavedStereo, int frames);

private:
    uint32_t device_ = 0;
    int rate_ = 0;
    bool subsystem_ = false;
};

}  // namespace engine
