#pragma once
// AudioDevice: the platform's sound output as the mixer feeds it: interleaved stereo float
// frames pushed into a queue from the main thread, played by the platform's own thread. The
// platform build makes the device (desktop: SDL2 audio).

#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Opens the default playback device near wantedRate (the rate may change to the device's
    /// own); nullptr with the reason in error when there is no audio driver or device.
    static std::unique_ptr<AudioDevice> OpenDefault(int wantedRate, std::string& error);

    /// Frames per second actually played.
    virtual int rate() const = 0;
    /// Stereo frames queued and not yet played.
    virtual int QueuedFrames() const = 0;
    virtual void Queue(const float* interleavedStereo, int frames) = 0;
};

}  // namespace engine
