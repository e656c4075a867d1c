#pragma once
// SongStream: plays a SongScore as a stereo ClipStream — each note drawn by its instrument
// (band-limited wavetable oscillators with envelopes for pad, bass, pluck and lead; sines and
// hashed noise for the drums), then a gentle soft clip. Every sample is a pure function of its
// frame, so any range can be read at any time, and twice gives the same bytes. Memory: the
// score's notes and four 4096-sample tables; no audio is kept.

#include "engine/audio/ClipStream.h"
#include "engine/audio/SongScore.h"

namespace engine {

class SongStream : public ClipStream {
public:
    explicit SongStream(SongScore score);

    void Read(int firstFrame, int frames, float* out) const override;
    const SongScore& score() const { return score_; }

    /// Seconds an instrument rings on after its note is let go.
    static float Release(SongInstrument instrument);

private:
    void AddNote(const SongNote& note, int firstFrame, int frames, float* out) const;

    SongScore score_;
};

}  // namespace engine
