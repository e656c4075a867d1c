#pragma once
// SongSynth: the game's music — tracks composed in code (SongComposer) and streamed as they
// play (SongStream), stereo at 44100 Hz. A track clip costs its score in memory (a few
// thousand notes), never its samples: a minute of stereo float would be 21 MB.
//
//   Music       the menu: 96 beats per minute in C major, light drums, arpeggios throughout
//   MusicDay    highway by day: 126 bpm in D major, four on the floor, eighth-note bass
//   MusicNight  highway by night: 104 bpm in F sharp minor, half-time drums, sixteenth arpeggios
//   MusicArena  the arena: 140 bpm in E minor, driving drums and a syncopated bass
// Each lasts more than a minute and ends on its tonic, so a playlist can follow it with the next.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
struct SongPlan;

class SongSynth {
public:
    /// The track of that name, or nullptr when there is none.
    static std::shared_ptr<AudioClip> Make(const std::string& name);
    /// The track names, in the order above.
    static const std::vector<std::string>& Names();
    /// The plan of a track, or nullptr.
    static const SongPlan* Plan(const std::string& name);
};

}  // namespace engine
