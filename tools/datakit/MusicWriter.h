// The background music: short looping pieces synthesised from the themes of
// a score file, each played in one of three styles, written as 16-bit mono
// PCM WAV files (22,050 samples a second) by the audio library's writer.
//
// Score file (data/music.txt), read like every source of the kit:
//   theme <name> key=<note> meter=<beats a bar> tempo=<beats a minute>
//   melody <note>[:<beats>] ... | ...    the tune; a note is a letter A..G, then
//                                        s (sharp) or b (flat), then its octave
//                                        (C4 is middle C); r is a rest
//   chords <chord>[:<beats>] ... | ...   the harmony under it: a root letter, s or
//                                        b, then m for minor and 7 for a seventh
// Lengths are in beats, in quarters of a beat (1, 0.5, 0.25, 1.5 ...; 1 when
// left out); | closes a bar, which must hold the meter's beats, and melody
// and chords must last as long.
//
// Styles: anthem (a horn over held chords and a soft timpani), march (brass
// over oom-pah bass, snare and bass drum) and battle (the theme in the minor
// over low power chords, a galloping timpani and a snare). A piece is the
// theme played once and loops without a seam: notes still sounding at its
// end ring on at its start.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Manifest.h"

namespace datakit {

inline constexpr int kMusicRate = 22050;

struct ScoreNote {
    int pitch = -1;    // MIDI note number (60 is middle C); -1 a rest
    int quarters = 4;  // length in quarters of a beat
};

struct ScoreChord {
    int root = 0;  // pitch class 0..11
    bool minor = false;
    bool seventh = false;
    int quarters = 4;
};

struct Theme {
    SourcePlace where;
    std::string name;
    int key = 0;  // pitch class of the key note
    int meter = 4;
    int tempo = 100;
    std::vector<ScoreNote> melody;
    std::vector<ScoreChord> chords;
    int QuartersLong() const;
};

using Score = std::map<std::string, Theme>;

// Reads a score file; throws SourceError with the line of the first fault.
Score ReadScore(const std::string& path, const std::string& shownName);

// The samples of a theme played in a style (throws SourceError at `where`
// for an unknown style).
std::vector<int16_t> SynthesiseMusicSamples(const Theme& theme, const std::string& style, const SourcePlace& where);
// The WAV file of one manifest music line, its theme found in the score.
std::vector<uint8_t> SynthesiseMusic(const MusicEntry& piece, const Score& score);

}  // namespace datakit
