#pragma once
// ClipStream: the samples of a streamed clip (AudioClip::CreateStreamed), made on demand for
// any range of frames, so a long clip (a music track) never sits in memory whole. Read is a
// pure function of the frame range: the same range gives the same samples whatever was read
// before, so the mixer may seek, loop and read from any thread.

namespace engine {

class ClipStream {
public:
    virtual ~ClipStream() = default;
    /// Writes frames [firstFrame, firstFrame + frames) interleaved (channels of the clip) into
    /// out; frames outside the clip are silence.
    virtual void Read(int firstFrame, int frames, float* out) const = 0;
};

}  // namespace engine
