#pragma once
// ClipSynth: the game's sounds made from code when no WAV file of that name exists, so every
// scene plays something recognisable without shipping audio files (the music is SongSynth's,
// the engine, rotor and skid loops have generators of their own). 44100 Hz float; the same
// name always gives the same samples (noise comes from a stream seeded by the name). Make
// returns a lazy clip (AudioClip::CreateLazy): its length is known at once, its samples are
// drawn on their first read.
//
// Names (seconds; "loop" clips join end to start without a click):
//   EngineLoop 1.0 loop    engine hum (40 Hz crank, 8 harmonics), pitched up by the car
//   Skid       1.0 loop    tyre squeal over filtered noise
//   Horn       1.5         two-tone horn
//   GearShift  0.3         clunk of a gear change
//   Crash      1.2         impact thump, noise and metal ringing (Crash2, Crash3: heavier)
//   Coin       0.4         two-note chime
//   Battery    0.7         rising power-up sweep
//   LowBattery 1.2         three falling warning beeps
//   NearMiss   0.7         passing whoosh
//   ButtonClick 0.06       user-interface click
//   EngineStart 1.0        starter cranking, then the engine catching
//   Wolf       2.5         howl        Owl 1.6   two hoots
//   Rotor      1.0 loop    helicopter blade slap and turbine whine
// A name may end in a number ("Crash2", "GearShift3"): a variant with its own noise and a
// tone 4% lower per step (number 1 is the plain recipe).

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class ClipSynth {
public:
    static constexpr int kFrequency = 44100;

    /// The clip of that name, or nullptr when the name is no recipe (nor recipe + number).
    static std::shared_ptr<AudioClip> Make(const std::string& name);
    /// The recipe names, in the order above.
    static const std::vector<std::string>& Names();
};

}  // namespace engine
