// [SECTION] notes, scales and the writer
// [SECTION] parts: pad, bass, arpeggio, drums, lead
// [SECTION] the form

#include "engine/audio/SongComposer.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Semitones above the tonic for the seven scale degrees; Scale adds the octaves.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr float kTailSeconds = 2.5f;  // the last chord rings on after the last bar
constexpr int kSteps = 16;            // sixteenths per bar

// [SECTION] notes, scales and the writer

float Hz(int midi) { return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f); }

// Rounds down where C++ division truncates toward zero, for positive b: FloorDiv(-1, 7) is -1.
// Scale needs this so that its table index stays in 0..6 for degrees below the tonic.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

/// A pitch moved by octaves into [low, low + 12).
int Fold(int midi, int low) { return low + ((midi - low) % 12 + 12) % 12; }

/// One motif event: where it starts in two bars of sixteenths, how long it lasts, and its pitch
/// as a chord tone (index 0..2 of the bar's triad) or a scale step from the previous note.
struct MotifNote {
    int step;
    int length;
    bool chordTone;
    int value;  ///< chord tone index, or scale steps
};

// Appends notes part by part, not in time order; Compose sorts them at the end. It keeps
// references, so the plan and score must outlive it. The random stream and leadDegree carry over
// from call to call, so the order of Motif and Lead calls affects the result.
struct Writer {
    const SongPlan& plan;
    SongScore& score;
    // Frames per sixteenth, kept fractional: 5512.5 at 120 bpm. Rounding it here would make the
    // error grow along the track.
    double stepFrames;
    RandomStream rng;
    int leadTonic;
    int leadDegree = 4;  ///< the lead's last note, scale degrees above leadTonic

    Writer(const SongPlan& p, SongScore& s)
        : plan(p), score(s), stepFrames(SongComposer::kRate * 60.0 / p.bpm / 4.0), rng(p.seed),
          leadTonic(Fold(p.tonic, 60)) {}

    // Accepts any degree, in or beyond the first octave. In major, degree 9 is octave 1 plus index
    // 2, so tonic + 12 + 4.
    int Scale(int tonic, int degree) const {
        const int octave = FloorDiv(degree, 7);
        return tonic + 12 * octave + (plan.minor ? kMinor : kMajor)[degree - 7 * octave];
    }
    // Rounds the absolute position, so each onset is at most half a frame off. Only odd sixteenths
    // are delayed by the swing.
    int Frame(int step) const {
        const double late = (step % 2 == 1) ? plan.swing : 0.0;
        return static_cast<int>(std::lround((step + late) * stepFrames));
    }
    // Steps may be fractional to leave a gap before the next note. Swing moves the start but not
    // the length, which is at least one frame.
    void Note(SongInstrument instrument, int step, double steps, int midi, float velocity, float pan = 0.0f) {
        SongNote n;
        n.start = Frame(step);
        n.length = std::max(1, static_cast<int>(std::lround(steps * stepFrames)));
        n.instrument = instrument;
        n.hz = Hz(midi);
        n.velocity = velocity;
        n.pan = pan;
        score.notes.push_back(n);
    }
    /// MIDI notes of the triad on a scale degree.
    std::vector<int> Triad(int degree) const {
        // Stacks every other scale degree, so the chord quality follows from the scale: degree 4
        // in major lies 7, 11 and 14 semitones above the tonic. The notes are not folded; each
        // part chooses its own register.
        return {Scale(plan.tonic, degree), Scale(plan.tonic, degree + 2), Scale(plan.tonic, degree + 4)};
    }

    // [SECTION] parts: pad, bass, arpeggio, drums, lead

    void Pad(int bar, int degree, float velocity, double steps = kSteps) {
        const float pans[3] = {-0.3f, 0.0f, 0.3f};
        const std::vector<int> triad = Triad(degree);
        // Folding each tone by itself into 53..64 keeps the chords in one register and turns them
        // into inversions: 60, 64, 67 becomes 60, 64, 55.
        for (int i = 0; i < 3; ++i) Note(SongInstrument::Pad, bar * kSteps, steps, Fold(triad[i], 53), velocity, pans[i]);
    }

    void Bass(int bar, int degree, SongPlan::Bass style) {
        const int root = Fold(Triad(degree)[0], 36);
        const int s0 = bar * kSteps;
        switch (style) {
            case SongPlan::Bass::Held:
                Note(SongInstrument::Bass, s0, 7.5, root, 0.9f);
                Note(SongInstrument::Bass, s0 + 8, 7.5, root + 7, 0.7f);
                break;
            case SongPlan::Bass::Eighths: {
                const int shape[8] = {0, 0, 0, 0, 0, 0, 12, 7};
                for (int e = 0; e < 8; ++e) Note(SongInstrument::Bass, s0 + 2 * e, 1.6, root + shape[e], e % 2 ? 0.7f : 0.95f);
                break;
            }
            case SongPlan::Bass::Offbeat:
                Note(SongInstrument::Bass, s0, 1.8, root, 1.0f);
                // Hits fall on steps 2, 6, 10 and 14, alternating between the root and its octave.
                for (int e = 0; e < 4; ++e) Note(SongInstrument::Bass, s0 + 4 * e + 2, 1.8, root + (e % 2 ? 12 : 0), 0.75f);
                break;
            case SongPlan::Bass::Syncopated: {
                const int steps[7] = {0, 3, 6, 8, 10, 11, 14};
                const int shape[7] = {0, 0, 0, 0, 12, 0, 7};
                // The note at step 10 is cut to one step because the next begins at step 11; the
                // others have at least two steps of room.
                for (int i = 0; i < 7; ++i)
                    Note(SongInstrument::Bass, s0 + steps[i], i == 4 ? 1.0 : 1.7, root + shape[i], i == 0 ? 1.0f : 0.8f);
                break;
            }
        }
    }

    void Arpeggio(int bar, int degree, float velocity) {
        std::vector<int> triad = Triad(degree);
        for (int& n : triad) n = Fold(n, 64);
        // Folding can put the tones out of order, and the rising and falling pattern below needs
        // them ascending.
        std::sort(triad.begin(), triad.end());
        const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        const int every = plan.arpSixteenths ? 1 : 2;
        for (int s = 0, i = 0; s < kSteps; s += every, ++i) {
            const int k = order[i % 8];
            // Values 3 and 4 reuse the two lowest tones an octave up: k = 4 gives triad[1] + 12.
            // Eight entries make one rise and fall, played once per bar in eighths and twice in
            // sixteenths.
            const int midi = triad[static_cast<size_t>(k % 3)] + 12 * (k / 3);
            Note(SongInstrument::Pluck, bar * kSteps + s, every * 0.9, midi, velocity * (i % 2 ? 0.6f : 0.9f),
                 i % 2 ? 0.4f : -0.4f);
        }
    }

    void Drums(int bar, char section, bool fill) {
        struct Pattern {
            uint16_t kick, snare, hat, softHat;
        };
        // Packs a list of steps into a mask where bit s stands for sixteenth s, which the loop
        // below tests with 1 << s.
        auto bits = [](std::initializer_list<int> steps) {
            uint16_t m = 0;
            for (int s : steps) m = static_cast<uint16_t>(m | (1u << s));
            return m;
        };
        Pattern p{};
        switch (plan.drums) {
            case SongPlan::Drums::Light: p = {bits({0, 8, 10}), bits({4, 12}), bits({0, 2, 4, 6, 8, 10, 12, 14}), 0}; break;
            case SongPlan::Drums::FourOnTheFloor:
                p = {bits({0, 4, 8, 12}), bits({4, 12}), bits({2, 6, 10, 14}), bits({1, 3, 5, 7, 9, 11, 13, 15})};
                break;
            case SongPlan::Drums::HalfTime: p = {bits({0, 3, 10}), bits({8}), bits({0, 2, 4, 6, 8, 10, 12, 14}), bits({5, 13, 15})}; break;
            case SongPlan::Drums::Driving:
                p = {bits({0, 3, 6, 8, 11, 14}), bits({4, 12}), bits({0, 2, 4, 6, 8, 10, 12, 14}), bits({1, 3, 5, 7, 9, 11, 13, 15})};
                break;
        }
        const bool light = plan.drums == SongPlan::Drums::Light;
        const float snareVelocity = light ? 0.55f : 0.9f;
        const int s0 = bar * kSteps;
        for (int s = 0; s < kSteps; ++s) {
            const uint16_t at = static_cast<uint16_t>(1u << s);
            // The section thins the pattern: a breakdown loses its kick, and the regular snare
            // plays only in verse and chorus.
            const bool kick = (p.kick & at) && section != 'D';
            const bool snare = (p.snare & at) && (section == 'A' || section == 'B');
            if (kick) Note(SongInstrument::Kick, s0 + s, 2.0, 36, s % 4 == 0 ? 1.0f : 0.75f);
            // The regular snare gives way during a fill, otherwise step 12 would be struck twice.
            if (snare && !(fill && s >= 12)) Note(SongInstrument::Snare, s0 + s, 2.0, 60, snareVelocity, 0.05f);
            if (p.hat & at) {
                const bool open = section == 'B' && !light && s % 4 == 2;
                Note(open ? SongInstrument::OpenHat : SongInstrument::Hat, s0 + s, 1.0, 90,
                     section == 'D' ? 0.35f : (open ? 0.5f : 0.6f), 0.3f);
            } else if ((p.softHat & at) && section == 'B') {
                Note(SongInstrument::Hat, s0 + s, 1.0, 90, 0.3f, 0.3f);
            }
            // Four sixteenths get louder toward the next phrase, from 0.65 to 1.1 times the snare
            // velocity. This does not look at the section, so a breakdown gets its fill although
            // it has no regular snare.
            if (fill && s >= 12) Note(SongInstrument::Snare, s0 + s, 1.0, 60, snareVelocity * (0.5f + 0.15f * (s - 11)), 0.05f);
        }
    }

    // Draws two bars of rhythm and pitch choices. The number of draws depends on the cells chosen,
    // so an edit to the cell list changes the music that existing seeds produce.
    std::vector<MotifNote> Motif() {
        std::vector<MotifNote> motif;
        // Rhythm cells of one beat (sixteenth onsets and lengths); a beat may also rest.
        static const std::vector<std::vector<std::pair<int, int>>> cells = {
            {{0, 4}}, {{0, 2}, {2, 2}}, {{0, 3}, {3, 1}}, {{0, 1}, {1, 1}, {2, 2}}, {{0, 2}, {2, 1}, {3, 1}}, {}, {{2, 2}}};
        for (int beat = 0; beat < 8; ++beat) {
            if (beat == 7) {  // the motif breathes at its end
                // A full beat at step 28, added without a draw, so the motif holds at least one
                // note even if all seven earlier beats rest.
                motif.push_back({28, 4, true, 0});
                break;
            }
            const auto& cell = cells[static_cast<size_t>(rng.Range(0, static_cast<int>(cells.size())))];
            for (auto [at, length] : cell) {
                const bool onBeat = at == 0;
                // Onsets on the beat get a chord tone; the rest move one scale step up or down
                // from whatever note precedes them.
                MotifNote n{beat * 4 + at, length, onBeat, onBeat ? rng.Range(0, 3) : (rng.Range(0, 2) ? 1 : -1)};
                motif.push_back(n);
            }
        }
        return motif;
    }

    /// Plays `motif` over two bars from `bar`, harmonised on each bar's chord; `lift` raises it
    /// by scale steps, `resolve` ends it on the chord's root.
    void Lead(int bar, const std::vector<MotifNote>& motif, const std::vector<int>& degrees, int lift, bool resolve) {
        for (size_t i = 0; i < motif.size(); ++i) {
            const MotifNote& m = motif[i];
            // Steps 0..15 use the first bar's chord and 16..31 the second's, so degrees must hold
            // two entries.
            const int chord = degrees[static_cast<size_t>(m.step / kSteps)];
            int degree;
            if (m.chordTone || (resolve && i + 1 == motif.size())) {
                // Shifting by 7 changes the octave but not the tone, and one octave always lands
                // within 3 degrees of the last note. With leadDegree 4, chord 5, tone 2 and no
                // lift, 9 is 5 away and drops to 2.
                const int tone = resolve && i + 1 == motif.size() ? 0 : m.value;
                // The chord tone nearest the last note, kept within the lead's range.
                degree = chord + 2 * tone + lift;
                while (degree - leadDegree > 3) degree -= 7;
                while (leadDegree - degree > 3) degree += 7;
            } else {
                // Lift is not added here: the previous note already carries it, and adding it
                // again would push each step higher.
                degree = leadDegree + m.value;
            }
            // Limits the lead to 19 semitones above leadTonic. The limited degree is the one
            // remembered, so the next step starts from the note really played.
            degree = std::clamp(degree, 0, 11);
            leadDegree = degree;
            const int midi = Scale(leadTonic, degree);
            const int step = bar * kSteps + m.step;
            Note(SongInstrument::Lead, step, m.length * 0.92, midi, 0.85f, 0.12f);
            Note(SongInstrument::Lead, step + 3, m.length * 0.8, midi, 0.3f, -0.45f);  // echo a dotted eighth on
        }
    }
};

}  // namespace

float SongComposer::Seconds(const SongPlan& plan) {
    // Four beats per bar: 8 phrases at 120 bpm are 32 bars or 64 s, 66.5 s with the tail. The
    // tempo must not be zero.
    return static_cast<float>(Bars(plan) * 4 * 60.0 / plan.bpm) + kTailSeconds;
}

// [SECTION] the form

SongScore SongComposer::Compose(const SongPlan& plan) {
    SongScore score;
    score.rate = kRate;
    score.frames = static_cast<int>(std::lround(Seconds(plan) * kRate));
    Writer w(plan, score);
    // Both motifs come from one random stream, in this order, before any part is written. Swapping
    // the calls, or drawing in between, would change the melody for a given seed.
    const std::vector<MotifNote> verseMotif = w.Motif();
    const std::vector<MotifNote> chorusMotif = w.Motif();
    const int phrases = static_cast<int>(plan.form.size());
    const bool arpAlways = plan.drums == SongPlan::Drums::Light;
    for (int ph = 0; ph < phrases; ++ph) {
        const char section = plan.form[static_cast<size_t>(ph)];
        // Past the last phrase 'E' stands in, a letter that none of the section tests match.
        const char next = ph + 1 < phrases ? plan.form[static_cast<size_t>(ph + 1)] : 'E';
        const std::vector<int>& progression = section == 'B' ? plan.chorus : plan.verse;
        for (int b = 0; b < 4; ++b) {
            const int bar = ph * 4 + b;
            // Short progressions repeat within the phrase, and the count restarts at each phrase,
            // so chords after the fourth are not reached. The progression must not be empty, as
            // its size is the divisor.
            const int degree = progression[static_cast<size_t>(b) % progression.size()];
            const bool last = section == 'O' && b == 3;
            const float padVelocity = section == 'B' ? 0.9f : (section == 'D' ? 1.0f : 0.7f);
            if (last) {  // the tonic rings out into the tail
                // Converts 2 s of the tail into steps: at 120 bpm a step lasts 0.125 s, so the pad
                // is held 16 + 16 steps. The last half second is left for its release.
                w.Pad(bar, 0, 0.9f, kSteps + kTailSeconds * 0.8 / (w.stepFrames / kRate));
                w.Note(SongInstrument::Bass, bar * kSteps, kSteps, Fold(w.Triad(0)[0], 36), 0.9f);
                w.Note(SongInstrument::Kick, bar * kSteps, 2.0, 36, 1.0f);
                continue;
            }
            w.Pad(bar, degree, padVelocity);
            // A track that opens with an intro holds the bass back for two bars.
            const bool bass = !(section == 'I' && b < 2 && ph == 0);
            if (bass) w.Bass(bar, degree, section == 'D' || section == 'O' ? SongPlan::Bass::Held : plan.bass);
            if (section == 'B' || section == 'D' || arpAlways) w.Arpeggio(bar, degree, section == 'D' ? 1.0f : 0.75f);
            const bool fill = b == 3 && (next == 'B' || section == 'D' || next == 'O');
            // The outro drops its drums after two bars, ahead of the closing chord.
            if (section != 'O' || b < 2) w.Drums(bar, section, fill);
        }
        if (section == 'A' || section == 'B') {
            const auto& motif = section == 'B' ? chorusMotif : verseMotif;
            const int lift = section == 'B' ? 2 : 0;
            for (int half = 0; half < 2; ++half) {
                // Picks chords 0 and 1, then 2 and 3, with the same wrap as the backing above, so
                // lead and pad agree in every bar.
                const std::vector<int> degrees = {progression[static_cast<size_t>(2 * half) % progression.size()],
                                                  progression[static_cast<size_t>(2 * half + 1) % progression.size()]};
                w.Lead(ph * 4 + 2 * half, motif, degrees, lift, half == 1);
            }
        }
    }
    // SongStream searches by start, so the order is required. The stable sort keeps notes with
    // equal starts in the order they were written, which makes the score repeatable.
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const SongNote& a, const SongNote& b) { return a.start < b.start; });
    return score;
}

}  // namespace engine
