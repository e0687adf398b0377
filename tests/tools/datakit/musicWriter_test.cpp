// The background music: the score's themes read with their faults named by
// line, and played as loops of the theme's length that sound its notes at
// their pitches (in the minor for battle) and join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MusicWriter.h"
#include "WaveFile.h"
#include "kitRun.h"

namespace {

using namespace datakit;

// Covers the score reader and the synthesiser in turn. The fixture writes score texts to a
// temporary file and checks the themes read from them, or the start of the refusal. The
// synthesiser tests skip the reader and build a theme in memory, then examine the samples for
// length, level, loop join and pitch. Pitch is judged by comparing the energy of neighbouring
// pitch classes within a bar, and the last test checks the finished wave bytes and the faults of a
// bad manifest entry.
class Scores : public ::testing::Test {
protected:
    Score Read(const std::string& text) {
        folder_.Write("music.txt", text);
        return ReadScore(folder_.File("music.txt"), "music.txt");
    }
    tfxkit::tempFolder_c folder_;
};

TEST_F(Scores, ThemesReadWithPitchesLengthsAndChords) {
    Score score = Read(
        "# a comment\n"
        "theme t key=Bb meter=2 tempo=90\n"
        "melody Fs4:0.5 Bb3:1.5 | r:0.25 C5:1.75\n"
        "chords Bbm7:2 | F\t F7\n");
    ASSERT_EQ(score.count("t"), 1u);
    const Theme& t = score.at("t");
    // Keys and chord roots are counted in semitones above C, so B flat is 10.
    EXPECT_EQ(t.key, 10);
    EXPECT_EQ(t.meter, 2);
    EXPECT_EQ(t.tempo, 90);
    ASSERT_EQ(t.melody.size(), 4u);
    // Pitches are numbered with C4 as 60 and a semitone a step: F sharp 4 is 66 and B flat 3 is
    // 58. A rest is held as a note of pitch -1, so it still takes up time.
    EXPECT_EQ(t.melody[0].pitch, 66);
    // Lengths are kept as whole quarters of a beat: 0.5 beats is 2, and 0.25 is 1.
    EXPECT_EQ(t.melody[0].quarters, 2);
    EXPECT_EQ(t.melody[1].pitch, 58);
    EXPECT_EQ(t.melody[2].pitch, -1);
    EXPECT_EQ(t.melody[2].quarters, 1);
    EXPECT_EQ(t.melody[3].pitch, 72);
    // The melody lasts 0.5 + 1.5 + 0.25 + 1.75 = 4 beats, or 16 quarters. The chords must last as
    // long: Bbm7 gives 2 beats, and F and F7, written without a length, give one each.
    EXPECT_EQ(t.QuartersLong(), 16);
    ASSERT_EQ(t.chords.size(), 3u);
    EXPECT_EQ(t.chords[0].root, 10);
    EXPECT_TRUE(t.chords[0].minor);
    EXPECT_TRUE(t.chords[0].seventh);
    EXPECT_FALSE(t.chords[1].minor);
    EXPECT_TRUE(t.chords[2].seventh);
}

TEST_F(Scores, FaultsNameTheirLine) {
    const std::string head = "theme t key=C meter=2 tempo=100\n";
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {head + "melody C4 D4 | E4\nchords C:2 | C:2\n", "music.txt:2: bar 2 holds 1"},
        {head + "melody C4 H4\nchords C:2\n", "music.txt:2: \"H4\" does not start with a note letter"},
        {head + "melody C4 D\nchords C:2\n", "music.txt:2: the note \"D\" needs its octave"},
        {head + "melody C4:0.3 D4:1.7\nchords C:2\n", "music.txt:2: the length \"0.3\""},
        {head + "melody C4:0 D4:2\nchords C:2\n", "music.txt:2: the length \"0\" is zero"},
        {head + "melody C9:2\nchords C:2\n", "music.txt:2: the note \"C9\" needs its octave"},
        {head + "melody C1:2\nchords C:2\n", "music.txt:2: the note C1 lies outside"},
        {head + "melody C4:2\nchords Cmaj:2\n", "music.txt:3: bad chord \"Cmaj\""},
        {head + "melody C4:2 | D4:2\nchords C:2\n", "music.txt:1: the chords of t last 2 beats, the melody 4"},
        {head + "melody C4:2\n", "music.txt:1: the theme t needs a melody and chords"},
        {head + "melody C4:2\nmelody D4:2\n", "music.txt:3: the theme t has its melody already"},
        {"melody C4:2\n", "music.txt:1: melody before any theme line"},
        {head + "melody C4:2\nchords C:2\n" + head, "music.txt:4: the theme t is given twice"},
        {"theme t key=H meter=2 tempo=100\n", "music.txt:1: \"H\" does not start"},
        {"theme t key=C meter=2 tempo=500\n", "music.txt:1:"},
        {head + "drums C4\n", "music.txt:2: unknown kind \"drums\""},
        {"# nothing\n", "music.txt: no themes"},
    };
    for (const Case& c : cases) kitrun::ExpectRefusal([&] { Read(c.text); }, c.expected, c.text);
}

// The energy of a pitch class over a stretch of samples, summed over the
// octaves the pieces play in (Goertzel filters).
double ClassEnergy(const std::vector<int16_t>& s, size_t from, size_t to, int pitchClass) {
    double total = 0;
    // Expects a pitch class from 0 to 11. Class 0 is summed over six octaves, 36 to 96, and the
    // others over five, so a comparison with C would be uneven.
    for (int pitch = 36 + pitchClass; pitch <= 96; pitch += 12) {
        const double f = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
        const double k = 2 * std::cos(2 * 3.14159265358979 * f / kMusicRate);
        double p1 = 0, p2 = 0;
        for (size_t i = from; i < to; ++i) {
            // The window fades the stretch to zero at both ends. A hard cut would spread a note's
            // energy into the semitones beside it, which are the very ones being compared.
            const double window = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * (i - from) / (to - from));
            const double p = s[i] * window + k * p1 - p2;
            p2 = p1;
            p1 = p;
        }
        // The squared strength of the frequency follows from the filter's last two values alone,
        // whatever the phase of the note.
        total += p1 * p1 + p2 * p2 - k * p1 * p2;
    }
    return total;
}

// A theme of long notes, one a bar, over one chord, so each bar holds its
// note and the chord's.
Theme LongNotes() {
    Theme t;
    t.name = "long";
    t.key = 0;  // C
    t.meter = 4;
    t.tempo = 120;
    // Each note lasts 16 quarters, a full bar of 4 beats. E, A and B are the third, sixth and
    // seventh of C major, which the minor lowers by a semitone; D is the second, which it leaves
    // alone.
    for (int pitch : {64, 69, 71, 62}) t.melody.push_back({pitch, 16});  // E4 A4 B4 D4
    // The chord lasts 64 quarters to match the four notes of 16. This theme does not pass through
    // the reader, which would refuse unequal lengths, so keep the totals equal when changing it.
    t.chords.push_back({0, false, false, 64});
    return t;
}

TEST(MusicWriter, EveryStyleLoopsOverTheThemeWithoutASeam) {
    const Theme theme = LongNotes();
    const size_t frames = static_cast<size_t>(kMusicRate) * 8;  // 16 beats at 120
    for (const char* style : {"anthem", "march", "battle"}) {
        const std::vector<int16_t> s = SynthesiseMusicSamples(theme, style, {"manifest.txt", 3});
        // Stops the test on a wrong length, so the first and last samples and the sorted steps
        // used below are sure to exist.
        ASSERT_EQ(s.size(), frames) << style;
        // The same theme and style must give identical samples on every run, so any random element
        // in the synthesis has to be repeatable.
        EXPECT_EQ(s, SynthesiseMusicSamples(theme, style, {"manifest.txt", 3})) << style;
        int peak = 0;
        std::vector<int> steps;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            if (i + 1 < s.size()) steps.push_back(std::abs(s[i + 1] - s[i]));
        }
        EXPECT_GT(peak, 20000) << style;
        EXPECT_LT(peak, 32000) << style;  // headroom: no clipping
        // The step from the last sample to the first is one the piece takes
        // anyway: the notes ringing at the end carry on at the start.
        std::sort(steps.begin(), steps.end());
        // After sorting, this index marks the step that about 99 in 100 do not exceed; with 1000
        // steps it would be number 990. The join may be as large as that, but not among the
        // piece's rarest jumps.
        EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]) << style;
    }
}

TEST(MusicWriter, TheMelodySoundsAtItsPitchesAndInTheMinorForBattle) {
    const Theme theme = LongNotes();
    const size_t bar = static_cast<size_t>(kMusicRate) * 2;
    auto louder = [&](const std::vector<int16_t>& s, int index, int pitchClass, int than) {
        // An eighth of the bar is left out at each end, away from the change of notes. A bar is 2
        // seconds here, so bar 1 is measured from 2.25 to 3.75 seconds.
        const size_t from = bar * index + bar / 8, to = bar * (index + 1) - bar / 8;
        return ClassEnergy(s, from, to, pitchClass) > 2 * ClassEnergy(s, from, to, than);
    };
    for (const char* style : {"anthem", "march"}) {
        const std::vector<int16_t> s = SynthesiseMusicSamples(theme, style, {"m", 1});
        EXPECT_TRUE(louder(s, 0, 4, 3)) << style << ": E over E flat";
        // A, B and D do not belong to the C major chord under them, so bars 1 to 3 test the melody
        // more sharply than bar 0, where the chord holds an E as well.
        EXPECT_TRUE(louder(s, 1, 9, 8)) << style << ": A over A flat";
        EXPECT_TRUE(louder(s, 2, 11, 10)) << style << ": B over B flat";
        EXPECT_TRUE(louder(s, 3, 2, 1)) << style << ": D over D flat";
    }
    // Battle plays the theme in C minor: E flat, A flat and B flat; D stays.
    const std::vector<int16_t> s = SynthesiseMusicSamples(theme, "battle", {"m", 1});
    // The classes are swapped against the major checks: 3 must now outweigh 4. The chord has to
    // turn minor along with the melody, as a major one would keep sounding its E.
    EXPECT_TRUE(louder(s, 0, 3, 4)) << "E flat over E";
    EXPECT_TRUE(louder(s, 1, 8, 9)) << "A flat over A";
    EXPECT_TRUE(louder(s, 2, 10, 11)) << "B flat over B";
    EXPECT_TRUE(louder(s, 3, 2, 1)) << "D over D flat";
}

TEST(MusicWriter, APieceIsAMonoWaveOfTheAudioLibrary) {
    Score score;
    // Themes are looked up by this key, which the music entry below names as its theme.
    score["long"] = LongNotes();
    MusicEntry piece{{"manifest.txt", 7}, "HQ.WAV", "march", "long", "music.txt"};
    const std::vector<uint8_t> bytes = SynthesiseMusic(piece, score);
    waveSound_t wave;
    std::string why;
    // The wave's fields mean something only after a successful read, so a failure ends the test
    // here and prints the reader's reason.
    ASSERT_TRUE(ReadWave(bytes.data(), bytes.size(), wave, why)) << why;
    EXPECT_EQ(wave.rate, static_cast<uint32_t>(kMusicRate));
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_EQ(wave.Frames(), static_cast<size_t>(kMusicRate) * 8);
    // Faults name the manifest line.
    kitrun::ExpectRefusal(
        [&] {
            SynthesiseMusic({piece.where, "x.WAV", "waltz", "long", "music.txt"}, score);
        },
        "manifest.txt:7: unknown music style \"waltz\"", "an unknown style");
    kitrun::ExpectRefusal(
        [&] {
            // The score is already in memory, so music.txt serves here as the name quoted in the
            // message.
            SynthesiseMusic({piece.where, "x.WAV", "march", "polka", "music.txt"}, score);
        },
        "manifest.txt:7: no theme \"polka\" in music.txt", "an unknown theme");
}

}  // namespace
