// Reading the score and synthesising its themes.
#include "MusicWriter.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"
#include "WaveFile.h"

namespace datakit {

namespace {

// ---------------------------------------------------------------- reading

// "C4", "Fs5", "Bb3", "r" as a MIDI number (-1 for a rest).
int ParsePitchClass(const std::string& text, size_t& at, const SourcePlace& where) {
    // Semitones above C, indexed by the letter from A, so A is 9, B is 11 and C is 0.
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        throw SourceError(where, "\"" + text + "\" does not start with a note letter A..G");
    int pc = kLetters[text[0] - 'A'];
    // at tells the caller where the note name ends. ParsePitch expects an octave there, the key
    // must end there, and a chord may go on with its suffixes.
    at = 1;
    if (at < text.size() && text[at] == 's') {
        ++pc;
        ++at;
    } else if (at < text.size() && text[at] == 'b') {
        --pc;
        ++at;
    }
    // Brings both ends back into 0..11: Cb is -1 and becomes 11, Bs is 12 and becomes 0.
    return (pc + 12) % 12;
}

// The -1 of a rest is what the later code tests for with pitch >= 0, so no real note may take that
// value.
int ParsePitch(const std::string& text, const SourcePlace& where) {
    if (text == "r") return -1;
    size_t at = 0;
    const int pc = ParsePitchClass(text, at, where);
    // Exactly one character must be left. The length is tested first, so text[at] is not read when
    // the octave is missing.
    if (at + 1 != text.size() || text[at] < '1' || text[at] > '7')
        throw SourceError(where, "the note \"" + text + "\" needs its octave 1..7 (C4 is middle C)");
    // B#/Cb cross into the next or last octave the way they sound.
    int octave = text[at] - '0';
    // The pitch class has wrapped by now, but the octave written has not. Bs4 is 72, the same as
    // C5, and Cb4 is 59, the same as B3.
    if (text[0] == 'B' && pc == 0) ++octave;
    if (text[0] == 'C' && pc == 11) --octave;
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the pitch that Frequency turns into 440 Hz.
    return 12 * (octave + 1) + pc;
}

// "1", "0.5", "1.75", ".25": a length in quarters of a beat.
int ParseQuarters(const std::string& text, const SourcePlace& where) {
    size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot), part = dot == std::string::npos ? "" : text.substr(dot + 1);
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // digits accepts an empty text, so a lone dot needs its own test. Two digits at most before
    // the dot also keep std::stoi in range.
    if ((whole.empty() && part.empty()) || !digits(whole) || !digits(part) || whole.size() > 2)
        throw SourceError(where, "bad length \"" + text + "\"");
    int quarters = whole.empty() ? 0 : std::stoi(whole) * 4;
    // The part after the dot is compared as text: 1.75 gives 4 + 3 = 7 and 1.0 gives 4, but 1.50
    // is refused.
    if (part == "25")
        quarters += 1;
    else if (part == "5")
        quarters += 2;
    else if (part == "75")
        quarters += 3;
    else if (!part.empty() && part != "0")
        throw SourceError(where, "the length \"" + text + "\" is not a whole number of quarter beats");
    // A note of no length would add nothing to its bar, so it is refused here and later code can
    // count on at least one quarter.
    if (quarters <= 0) throw SourceError(where, "the length \"" + text + "\" is zero");
    return quarters;
}

// A length in quarters of a beat as a person writes it: "1", "1.5", "0.25".
std::string BeatsText(int quarters) {
    static const char* const kParts[4] = {"", ".25", ".5", ".75"};
    // The remainder picks the ending: 6 quarters give 1.5 and 3 give 0.75.
    return std::to_string(quarters / 4) + kParts[quarters % 4];
}

// The words of a melody or chords line as (symbol, quarters), bar lengths
// checked against the meter.
std::vector<std::pair<std::string, int>> ReadBars(const SourceLine& line, int meter) {
    std::vector<std::pair<std::string, int>> out;
    int inBar = 0, bar = 1;
    auto close = [&] {
        // A bar holds meter * 4 quarters, 12 in a meter of 3. Notes can't be held across a bar
        // line; they have to be split or the bar is refused.
        if (inBar != meter * 4)
            line.Fail("bar " + std::to_string(bar) + " holds " + BeatsText(inBar) + " beats, not " +
                      std::to_string(meter));
        inBar = 0;
        ++bar;
    };
    for (size_t i = 1; i < line.words.size(); ++i) {
        const std::string& w = line.words[i];
        // A bar line closes what stands before it, so one at the start of the line, or two in a
        // row, closes an empty bar and fails.
        if (w == "|") {
            close();
            continue;
        }
        size_t colon = w.find(':');
        // A symbol without a colon lasts one beat, which is 4 quarters.
        const int quarters = colon == std::string::npos ? 4 : ParseQuarters(w.substr(colon + 1), line.where);
        out.push_back({w.substr(0, colon), quarters});
        inBar += quarters;
    }
    // The last bar may go without its closing line but must be full all the same. After a closing
    // line inBar is 0 and nothing is closed twice.
    if (inBar != 0) close();
    if (out.empty()) line.Fail("no notes");
    return out;
}

}  // namespace

// Rests count like notes. The sum is the length of the whole piece, from which the mix gets its
// size.
int Theme::QuartersLong() const {
    int n = 0;
    for (const ScoreNote& note : melody) n += note.quarters;
    return n;
}

// Reads line by line, with the latest theme line owning the melody and chords that follow. A theme
// can be checked as a whole only when the next one starts or the source ends, which is what finish
// is for.
Score ReadScore(const std::string& path, const std::string& shownName) {
    Score score;
    // Points at the theme stored in the score, not at a copy, so the lines that follow fill the
    // stored one.
    Theme* current = nullptr;
    auto finish = [&] {
        if (current == nullptr) return;
        if (current->melody.empty() || current->chords.empty())
            throw SourceError(current->where, "the theme " + current->name + " needs a melody and chords");
        int chordQuarters = 0;
        for (const ScoreChord& c : current->chords) chordQuarters += c.quarters;
        // The loop is as long as the melody, and the accompaniment is laid out from the chords. If
        // they differed, the chords would stop early or wrap round onto the start.
        if (chordQuarters != current->QuartersLong())
            throw SourceError(current->where, "the chords of " + current->name + " last " + BeatsText(chordQuarters) +
                                                  " beats, the melody " + BeatsText(current->QuartersLong()));
    };
    for (const SourceLine& line : ReadSourceLines(path, shownName)) {
        const std::string& kind = line.words[0];
        if (kind == "theme") {
            finish();
            line.CheckAttrs({"key", "meter", "tempo"});
            Theme theme;
            theme.where = line.where;
            theme.name = line.Word(1, "theme name");
            size_t at = 0;
            theme.key = ParsePitchClass(line.Need("key"), at, line.where);
            // The key is a bare note name such as Bb. Anything after it, as in C4 or Am, is
            // refused.
            if (at != line.Need("key").size()) line.Fail("bad key " + line.Need("key"));
            theme.meter = ParseIntIn(line.Need("meter"), 2, 6, line.where, "meter");
            theme.tempo = ParseIntIn(line.Need("tempo"), 40, 200, line.where, "tempo");
            // Tested before storing, because the assignment below would replace the earlier theme.
            if (score.count(theme.name)) line.Fail("the theme " + theme.name + " is given twice");
            current = &(score[theme.name] = theme);
        } else if (kind == "melody" || kind == "chords") {
            if (current == nullptr) line.Fail(kind + " before any theme line");
            line.CheckAttrs({});
            // A theme takes one melody line and one chords line, in either order. A line that was
            // read is not empty, as ReadBars refuses one without notes.
            if (!(kind == "melody" ? current->melody.empty() : current->chords.empty()))
                line.Fail("the theme " + current->name + " has its " + kind + " already");
            for (const auto& [symbol, quarters] : ReadBars(line, current->meter)) {
                if (kind == "melody") {
                    const int pitch = ParsePitch(symbol, line.where);
                    // A rest, being -1, passes the range test.
                    if (pitch >= 0 && (pitch < 40 || pitch > 96))
                        line.Fail("the note " + symbol + " lies outside E2..C7");
                    current->melody.push_back({pitch, quarters});
                } else {
                    ScoreChord chord;
                    size_t at = 0;
                    chord.root = ParsePitchClass(symbol, at, line.where);
                    // Steps over the character if it comes next and tells whether it did.
                    auto suffix = [&](char c) {
                        if (at >= symbol.size() || symbol[at] != c) return false;
                        ++at;
                        return true;
                    };
                    // The order is fixed: Am7 is minor with a seventh, while in A7m the m is left
                    // over and the chord is refused. The b of Bb7 has gone with the root already.
                    chord.minor = suffix('m');
                    chord.seventh = suffix('7');
                    if (at != symbol.size()) line.Fail("bad chord \"" + symbol + "\"");
                    chord.quarters = quarters;
                    current->chords.push_back(chord);
                }
            }
        } else {
            line.Fail("unknown kind \"" + kind + "\" (theme, melody, chords)");
        }
    }
    // No theme line follows the last theme, so it is checked here.
    finish();
    if (score.empty()) throw SourceError(shownName + ": no themes");
    return score;
}

namespace {

// ---------------------------------------------------------------- synthesis

double Frequency(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

// One cycle of a tone made of harmonics, read with linear interpolation.
class Wavetable {
public:
    // Adds up sines at whole multiples of the base frequency, harmonics[0] being the strength of
    // the base itself. Dividing by the peak gives all the tones the same height, so a gain means
    // the same for each instrument. The tiny starting peak keeps an all-zero list from dividing by
    // zero.
    explicit Wavetable(const std::vector<double>& harmonics) : table_(kSize + 1) {
        double peak = 1e-9;
        for (int i = 0; i < kSize; ++i) {
            double v = 0;
            for (size_t h = 0; h < harmonics.size(); ++h)
                v += harmonics[h] * std::sin(2 * kPi * static_cast<double>(h + 1) * i / kSize);
            table_[i] = v;
            peak = std::max(peak, std::fabs(v));
        }
        for (int i = 0; i < kSize; ++i) table_[i] /= peak;
        // The extra last entry repeats the first, so At can read i + 1 at the end of the cycle and
        // run smoothly into the next.
        table_[kSize] = table_[0];
    }
    // The phase must stay below 1, which Note sees to. 0.3 falls at 614.4 and is read 40 percent
    // of the way from entry 614 to 615.
    double At(double phase) const {  // phase in cycles, 0..1
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        return table_[i] + (table_[i + 1] - table_[i]) * (x - i);
    }

private:
    static constexpr int kSize = 2048;
    std::vector<double> table_;
};

// The tone and loudness curve of an instrument: a straight rise to 1, an exponential fall to the
// sustain level, and another to silence after the note. The wave is not owned; it points at one of
// the static tables below, which outlive the mix.
struct Voice {
    const Wavetable* wave;
    double attack;   // seconds to full
    double decay;    // time constant toward the sustain level
    double sustain;  // level held
    double release;  // time constant after the note ends
    double vibrato;  // depth in semitones, after the first fifth of a second
};

// The piece being mixed: a ring of samples, so whatever sounds past the end
// is heard at the start and the loop has no seam.
class Mix {
public:
    Mix(size_t length, double samplesPerQuarter) : ring_(length, 0.0), perQuarter_(samplesPerQuarter) {}
    // Rounds the position counted from the start of the piece rather than adding up rounded
    // lengths, so the error stays within half a sample. Lengths are taken as differences of two
    // positions, which leaves no gaps between notes.
    size_t At(int quarter) const { return static_cast<size_t>(std::lround(quarter * perQuarter_)); }

    void Add(size_t sample, double value) { ring_[sample % ring_.size()] += value; }

    // A pitched note from sample `start`, held `held` samples, then released.
    void Note(size_t start, size_t held, double pitch, double gain, const Voice& v) {
        const double f = Frequency(pitch);
        // After five time constants the level is down to about 0.7 percent, low enough to stop
        // without a click.
        const size_t tail = static_cast<size_t>(v.release * 5 * kMusicRate);
        // Below one sample the attack counts as one sample, which avoids dividing by zero.
        const double attackStep = 1.0 / std::max(1.0, v.attack * kMusicRate);
        // The factor for one sample: after v.decay seconds the part above the sustain level has
        // shrunk to 1/e, about 37 percent.
        const double decayKeep = std::exp(-1.0 / (v.decay * kMusicRate));
        const double releaseKeep = std::exp(-1.0 / (v.release * kMusicRate));
        double phase = 0, level = 0, above = 1.0 - v.sustain;
        bool rising = true;
        for (size_t i = 0; i < held + tail; ++i) {
            if (i < held) {
                if (rising) {
                    level = std::min(1.0, level + attackStep);
                    rising = level < 1.0;
                } else {
                    above *= decayKeep;
                    level = v.sustain + above;
                }
            } else {
                // The release starts from whatever level was reached, so a note that ends during
                // its rise fades without a jump.
                level *= releaseKeep;
            }
            const double t = static_cast<double>(i) / kMusicRate;
            // The vibrato swings 5.2 times a second. It is absent for the first 0.2 s and grows to
            // full depth over the next third of a second.
            const double wobble = t > 0.2 ? v.vibrato * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, (t - 0.2) * 3) : 0;
            // The phase is advanced step by step instead of being computed from the time, so a
            // changing frequency bends the tone without breaking the wave.
            phase += f * (1.0 + wobble * 0.0578) / kMusicRate;  // 2^(1/12) - 1 per semitone
            phase -= std::floor(phase);
            Add(start + i, gain * level * v.wave->At(phase));
        }
    }

    // A drum: a falling tone and a burst of noise in the band from a third
    // of `brightness` up to it.
    void Drum(size_t start, double gain, double fromHz, double toHz, double toneDecay, double tone, double noise,
              double noiseDecay, double brightness, Noise& random) {
        const size_t n = static_cast<size_t>(0.9 * kMusicRate);
        const double toneKeep = std::exp(-1.0 / (toneDecay * kMusicRate));
        const double noiseKeep = std::exp(-1.0 / (noiseDecay * kMusicRate));
        LowPass top(brightness, kMusicRate), bottom(brightness / 3, kMusicRate);
        double phase = 0, toneLevel = tone, noiseLevel = noise, sweep = fromHz;
        // The pitch closes in on toHz with a time constant of 40 ms. The bass drum starts at 110
        // Hz and is near 71 Hz after 40 ms, on its way to 48.
        const double sweepKeep = std::exp(-1.0 / (0.04 * kMusicRate));
        for (size_t i = 0; i < n; ++i) {
            sweep = toHz + (sweep - toHz) * sweepKeep;
            phase += sweep / kMusicRate;
            phase -= std::floor(phase);
            // Taking the lower band away from the filtered noise leaves the band between the two
            // limits.
            const double high = top(random.Next()), low = bottom(high);
            // The first 40 samples rise from zero, which keeps the stroke from starting with a
            // click.
            const double attack = std::min(1.0, i / 40.0);
            Add(start + i, gain * attack * (toneLevel * std::sin(2 * kPi * phase) + 2 * noiseLevel * (high - low)));
            toneLevel *= toneKeep;
            noiseLevel *= noiseKeep;
        }
    }

    // Mostly noise, with a short weak tone. Here ring is the time constant of the noise.
    void Snare(size_t start, double gain, double ring, Noise& random) {
        Drum(start, gain, 200, 180, 0.03, 0.3, 1.0, ring, 4000, random);
    }
    void BassDrum(size_t start, double gain, Noise& random) {
        Drum(start, gain, 110, 48, 0.16, 1.0, 0.2, 0.02, 500, random);
    }
    // Mostly tone; here ring is the time constant of the tone. It starts 6 percent above hz, about
    // a semitone, and settles on it.
    void Timpani(size_t start, double gain, double hz, double ring, Noise& random) {
        Drum(start, gain, hz * 1.06, hz, ring, 1.0, 0.15, 0.03, 850, random);
    }

    // Scales by the loudest sample, so the gains in the arrangements matter only in relation to
    // each other. The curve maps the peak to 26000 and lifts quieter samples: half the peak comes
    // out near 16250, not 13000.
    std::vector<int16_t> Samples() const {
        double peak = 1e-9;
        for (double x : ring_) peak = std::max(peak, std::fabs(x));
        std::vector<int16_t> out(ring_.size());
        for (size_t i = 0; i < ring_.size(); ++i)
            out[i] = static_cast<int16_t>(std::lround(std::tanh(ring_[i] / peak * 1.1) / std::tanh(1.1) * 26000));
        return out;
    }

private:
    std::vector<double> ring_;
    double perQuarter_;
};

// Like the four below, the table is built on the first call and kept, so the pointers that voices
// hold to it stay valid. Its strong upper harmonics make it brighter than the horn.
const Wavetable& Brass() {
    static const Wavetable w({1.0, 0.75, 0.6, 0.45, 0.3, 0.2, 0.12, 0.07});
    return w;
}
const Wavetable& Horn() {
    static const Wavetable w({1.0, 0.45, 0.18, 0.08});
    return w;
}
const Wavetable& Reed() {
    static const Wavetable w({1.0, 0.1, 0.35, 0.05, 0.15});
    return w;
}
const Wavetable& Tuba() {
    static const Wavetable w({1.0, 0.55, 0.25, 0.1});
    return w;
}
const Wavetable& Strings() {
    static const Wavetable w({1.0, 0.5, 0.33, 0.25, 0.2, 0.16, 0.12, 0.1});
    return w;
}

// The chord sounding at a quarter.
const ScoreChord& ChordAt(const Theme& theme, int quarter) {
    int at = 0;
    for (const ScoreChord& c : theme.chords) {
        at += c.quarters;
        // A chord's end is not part of it: with two chords of 16 quarters, quarter 15 is in the
        // first and 16 in the second. A quarter past the end gets the last chord, which exists
        // because ReadScore refuses a theme without chords.
        if (quarter < at) return c;
    }
    return theme.chords.back();
}

// A chord's notes from a low pitch: root, third, fifth (and seventh), each
// the first of its class at or above `from`.
std::vector<int> ChordPitches(const ScoreChord& c, int from) {
    std::vector<int> classes = {c.root, (c.root + (c.minor ? 3 : 4)) % 12, (c.root + 7) % 12};
    if (c.seventh) classes.push_back((c.root + 10) % 12);
    std::vector<int> out;
    // The second + 12 and % 12 are there because % gives negative results when pc is below from.
    // From 50, C major gives 60, 52 and 55: the notes stay within one octave, and the root need
    // not be the lowest.
    for (int pc : classes) out.push_back(from + ((pc - from) % 12 + 12) % 12);
    return out;
}

// The same rule for one note, with a result from `from` to from + 11: class 0 from 38 gives 48.
int Lowest(int pitchClass, int from) { return from + ((pitchClass - from) % 12 + 12) % 12; }

// The minor of a theme written in the major: the third, sixth and seventh of
// the key a semitone lower, chords on those degrees moved with them.
Theme InTheMinor(const Theme& theme) {
    Theme out = theme;
    auto lowered = [&](int pitch) {
        const int degree = ((pitch - theme.key) % 12 + 12) % 12;
        // Degrees are semitones above the key, so 4, 9 and 11 are its major third, sixth and
        // seventh. In C the notes E, A and B become Eb, Ab and Bb.
        return degree == 4 || degree == 9 || degree == 11 ? pitch - 1 : pitch;
    };
    for (ScoreNote& n : out.melody)
        if (n.pitch >= 0) n.pitch = lowered(n.pitch);
    for (ScoreChord& c : out.chords) {
        const int degree = ((c.root - theme.key) % 12 + 12) % 12;
        if (degree == 4 || degree == 9 || degree == 11) {
            // Adding 11 and wrapping lowers the root by a semitone without going below 0. The
            // chord becomes major, so in C an Em turns into Eb and an Am into Ab.
            c.root = (c.root + 11) % 12;
            c.minor = false;
        } else if (degree == 0 || degree == 5 || degree == 7) {
            // These chords keep their root, but the melody's note on their third has been lowered.
            // In C, a G left major would sound its B against the tune's Bb.
            c.minor = true;
        }
        // Sevenths are dropped from all the chords, so G7 in C becomes plain Gm.
        c.seventh = false;
    }
    return out;
}

// The melody, note by note.
void PlayMelody(Mix& mix, const Theme& theme, int transpose, double gain, const Voice& voice, double legato) {
    int quarter = 0;
    for (const ScoreNote& n : theme.melody) {
        // A rest plays nothing but still moves the time on below.
        if (n.pitch >= 0) {
            const size_t start = mix.At(quarter);
            // legato is the share of the written length that is held: at 0.85 a note of 10000
            // samples is held for 8500, and its release fades into the gap.
            const size_t held = static_cast<size_t>((mix.At(quarter + n.quarters) - start) * legato);
            mix.Note(start, held, n.pitch + transpose, gain, voice);
        }
        quarter += n.quarters;
    }
}

// Lays the horn melody over held string chords and a low root, all in the same mix. The order of
// the layers doesn't change the tones, since they are summed.
void Anthem(Mix& mix, const Theme& theme, Noise& random) {
    const Voice horn{&Horn(), 0.07, 0.6, 0.8, 0.12, 0.12};
    const Voice pad{&Strings(), 0.35, 1.5, 0.85, 0.35, 0.04};
    const Voice bass{&Tuba(), 0.08, 1.2, 0.7, 0.25, 0.0};
    PlayMelody(mix, theme, 0, 0.55, horn, 0.97);
    int at = 0;
    for (const ScoreChord& c : theme.chords) {
        const size_t start = mix.At(at), held = mix.At(at + c.quarters) - start;
        for (int p : ChordPitches(c, 50)) mix.Note(start, held, p, 0.13, pad);
        mix.Note(start, held, Lowest(c.root, 38), 0.3, bass);
        at += c.quarters;
    }
    // A soft timpani on the first beat of every bar.
    const int bar = theme.meter * 4;
    for (int q = 0; q < theme.QuartersLong(); q += bar) {
        // Tuned to the root in the same low octave as the bass, so the drum and the bass strike
        // the same note when a chord starts with the bar.
        const double hz = Frequency(Lowest(ChordAt(theme, q).root, 38));
        mix.Timpani(mix.At(q), 0.35, hz, 0.45, random);
    }
}

void March(Mix& mix, const Theme& theme, Noise& random) {
    const Voice brass{&Brass(), 0.02, 0.25, 0.7, 0.05, 0.08};
    const Voice reed{&Reed(), 0.015, 0.2, 0.6, 0.04, 0.05};
    const Voice tuba{&Tuba(), 0.015, 0.15, 0.5, 0.05, 0.0};
    const Voice stab{&Horn(), 0.01, 0.08, 0.3, 0.03, 0.0};
    PlayMelody(mix, theme, 0, 0.5, brass, 0.85);
    PlayMelody(mix, theme, 12, 0.12, reed, 0.8);  // a piccolo an octave above
    const int bar = theme.meter * 4, total = theme.QuartersLong();
    // Goes beat by beat and looks up the chord each time, so a chord that changes in the middle of
    // a beat is heard here from the next beat.
    for (int q = 0; q < total; q += 4) {
        const ScoreChord& c = ChordAt(theme, q);
        const int beat = (q % bar) / 4;
        const size_t start = mix.At(q), beatLength = mix.At(q + 4) - start;
        // Even beats within the bar get the bass and odd ones the chord, so a meter of 3 goes oom,
        // pah, oom.
        if (beat % 2 == 0) {
            // Oom: the root, and the fifth below it every other bar.
            const int root = Lowest(c.root, 36);
            // Five semitones below the root lies the chord's fifth, an octave down. The bass holds
            // 6 tenths of the beat, which keeps the notes apart.
            mix.Note(start, beatLength * 6 / 10, (q / bar) % 2 == 0 ? root : root - 5, 0.42, tuba);
        } else {
            // Pah: the chord, short.
            for (int p : ChordPitches(c, 55)) mix.Note(start, beatLength * 4 / 10, p, 0.1, stab);
        }
        // The snare on every beat, a lighter stroke between, a roll into the
        // loop's start in the last bar.
        const bool lastBar = q >= total - bar;
        mix.Snare(start, beat == 0 ? 0.22 : 0.16, 0.06, random);
        if (lastBar && beat == theme.meter - 1) {
            // Three strokes at the quarters of the last beat, with gains of 0.11, 0.14 and 0.17,
            // lead into the first beat when the loop comes round. They take the place of the
            // lighter stroke.
            for (int k = 1; k < 4; ++k) mix.Snare(start + beatLength * k / 4, 0.08 + 0.03 * k, 0.05, random);
        } else {
            mix.Snare(start + beatLength / 2, 0.07, 0.04, random);
        }
        if (beat == 0) mix.BassDrum(start, 0.55, random);
    }
}

// Plays the theme in the minor, so it works on a changed copy and the score's own theme stays as
// it was.
void Battle(Mix& mix, const Theme& major, Noise& random) {
    const Theme theme = InTheMinor(major);
    const Voice horn{&Brass(), 0.04, 0.5, 0.75, 0.1, 0.1};
    const Voice low{&Strings(), 0.25, 2.0, 0.9, 0.3, 0.03};
    // The tune in the horns' middle range: a theme written high drops an
    // octave.
    int sum = 0, count = 0;
    for (const ScoreNote& n : theme.melody)
        if (n.pitch >= 0) sum += n.pitch, ++count;
    // Rests are left out of the average, and the count is tested first because a melody of rests
    // alone would divide by zero. An average of 72 drops the tune to 60; one of 69 stays.
    const int transpose = count > 0 && sum / count >= 70 ? -12 : 0;
    PlayMelody(mix, theme, transpose, 0.5, horn, 0.95);
    int at = 0;
    for (const ScoreChord& c : theme.chords) {
        const size_t start = mix.At(at), held = mix.At(at + c.quarters) - start;
        const int root = Lowest(c.root, 36);
        // Root, fifth and octave without a third, so the held notes suit major and minor chords
        // alike.
        for (int p : {root, root + 7, root + 12}) mix.Note(start, held, p, 0.16, low);
        at += c.quarters;
    }
    // A galloping timpani on the chord's root: strong, light, light on each
    // beat; the snare on the second beat of each pair.
    const int total = theme.QuartersLong();
    for (int q = 0; q < total; q += 4) {
        const double hz = Frequency(Lowest(ChordAt(theme, q).root, 36));
        const size_t start = mix.At(q), beat = mix.At(q + 4) - start;
        mix.Timpani(start, 0.5, hz, 0.35, random);
        mix.Timpani(start + beat / 2, 0.25, hz, 0.2, random);
        mix.Timpani(start + beat * 3 / 4, 0.25, hz, 0.2, random);
        // Beats are counted from the start of the piece, not of the bar, so in a meter of 3 the
        // snare falls on different beats in successive bars.
        if ((q / 4) % 2 == 1) mix.Snare(start, 0.2, 0.08, random);
    }
}

}  // namespace

std::vector<int16_t> SynthesiseMusicSamples(const Theme& theme, const std::string& style, const SourcePlace& where) {
    // Samples in a quarter of a beat. At tempo 120 a beat is half a second, so this is an eighth
    // of a second's worth, kept as a fraction until At rounds it.
    const double perQuarter = kMusicRate * 60.0 / theme.tempo / 4.0;
    // Rounded the same way as in At, so the ring ends exactly where the next round's first beat
    // belongs.
    Mix mix(static_cast<size_t>(std::lround(theme.QuartersLong() * perQuarter)), perQuarter);
    // The seed comes from the theme's length and tempo, so it is the same each time the theme is
    // made.
    Noise random(static_cast<uint32_t>(theme.QuartersLong() * 131 + theme.tempo));
    if (style == "anthem")
        Anthem(mix, theme, random);
    else if (style == "march")
        March(mix, theme, random);
    else if (style == "battle")
        Battle(mix, theme, random);
    else
        throw SourceError(where, "unknown music style \"" + style + "\" (anthem, march, battle)");
    return mix.Samples();
}

// Errors about the piece name its manifest line, while a theme that is too long names its line in
// the score, where it can be shortened.
std::vector<uint8_t> SynthesiseMusic(const MusicEntry& piece, const Score& score) {
    auto it = score.find(piece.theme);
    if (it == score.end()) throw SourceError(piece.where, "no theme \"" + piece.theme + "\" in " + piece.source);
    const std::vector<int16_t> samples = SynthesiseMusicSamples(it->second, piece.style, piece.where);
    // Exactly 30 seconds still passes; at tempo 120 that is 60 beats, or 15 bars of 4.
    if (samples.size() > static_cast<size_t>(kMusicRate) * 30)
        throw SourceError(it->second.where, "the theme " + piece.theme + " plays longer than 30 seconds");
    std::vector<uint8_t> bytes = WaveBytes(samples.data(), samples.size(), kMusicRate, 1);
    if (bytes.empty()) throw SourceError(piece.where, "the audio library's writer refuses the music");
    return bytes;
}

}  // namespace datakit
