// The music mixer: a piece fades in, a new piece crossfades with the old one
// (each side moving one way only, no jump), a stop fades to silence and
// frees the piece, the volume ramps, and a short piece loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "MusicMixer.h"

namespace {

constexpr int32_t kRate = 1000;  // one frame a millisecond keeps the numbers plain

// A stereo piece of frames frames, left sample l and right sample r.
musicMixer_c::samples_t Piece(size_t frames, int16_t l, int16_t r) {
    auto s = std::make_shared<std::vector<int16_t>>();
    for (size_t i = 0; i < frames; ++i) {
        s->push_back(l);
        s->push_back(r);
    }
    return s;
}

std::vector<int16_t> Render(musicMixer_c& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, 77);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(MusicMixer, SilentUntilAPieceStarts) {
    musicMixer_c mixer(kRate);
    EXPECT_FALSE(mixer.IsPlaying());
    for (int16_t s : Render(mixer, 10)) EXPECT_EQ(s, 0);
}

TEST(MusicMixer, APieceFadesInToItsFullLevel) {
    musicMixer_c mixer(kRate);
    mixer.Start(Piece(1000, 10000, 10000), 100);
    EXPECT_TRUE(mixer.IsPlaying());
    const std::vector<int16_t> out = Render(mixer, 200);
    EXPECT_EQ(out[0], 0);
    for (size_t f = 1; f < 100; ++f) EXPECT_GE(out[2 * f], out[2 * (f - 1)]) << "frame " << f;
    EXPECT_NEAR(out[2 * 50], 10000 * std::sin(0.5 * std::numbers::pi / 2), 200);
    for (size_t f = 101; f < 200; ++f) EXPECT_EQ(out[2 * f], 10000) << "frame " << f;
}

TEST(MusicMixer, ANewPieceCrossfadesWithTheOld) {
    musicMixer_c mixer(kRate);
    mixer.Start(Piece(500, 8000, 0), 0);  // the old piece on the left only
    Render(mixer, 10);
    mixer.Start(Piece(500, 0, 8000), 200);  // the new one on the right
    EXPECT_EQ(mixer.Voices(), 2u);
    const std::vector<int16_t> out = Render(mixer, 300);
    EXPECT_EQ(out[0], 8000);
    EXPECT_EQ(out[1], 0);
    for (size_t f = 1; f < 300; ++f) {
        EXPECT_LE(out[2 * f], out[2 * (f - 1)]) << "the old piece only falls, frame " << f;
        EXPECT_GE(out[2 * f + 1], out[2 * (f - 1) + 1]) << "the new piece only rises, frame " << f;
        EXPECT_LE(std::abs(out[2 * f] - out[2 * (f - 1)]), 80) << "no jump, frame " << f;
    }
    // Equal power: halfway, each side is at sin(pi/4) of its level.
    EXPECT_NEAR(out[2 * 100], 8000 * std::sqrt(0.5), 100);
    EXPECT_NEAR(out[2 * 100 + 1], 8000 * std::sqrt(0.5), 100);
    EXPECT_EQ(out[2 * 299], 0);
    EXPECT_EQ(out[2 * 299 + 1], 8000);
    EXPECT_EQ(mixer.Voices(), 1u);  // the old piece is gone
}

TEST(MusicMixer, AStopFadesToSilenceAndFreesThePiece) {
    musicMixer_c mixer(kRate);
    musicMixer_c::samples_t piece = Piece(100, 5000, -5000);
    std::weak_ptr<const std::vector<int16_t>> watch = piece;
    mixer.Start(std::move(piece), 0);
    mixer.Stop(50);
    EXPECT_FALSE(mixer.IsPlaying());
    const std::vector<int16_t> out = Render(mixer, 60);
    EXPECT_EQ(out[0], 5000);
    EXPECT_EQ(out[1], -5000);
    EXPECT_EQ(out[2 * 55], 0);
    EXPECT_EQ(mixer.Voices(), 0u);
    EXPECT_TRUE(watch.expired());
}

TEST(MusicMixer, TheVolumeRampsToItsNewLevel) {
    musicMixer_c mixer(kRate);
    mixer.Start(Piece(1000, 20000, 20000), 0);
    Render(mixer, 5);
    mixer.SetVolume(50);
    const std::vector<int16_t> out = Render(mixer, 100);
    EXPECT_GT(out[0], 19000);
    for (size_t f = 1; f < 100; ++f) EXPECT_LE(std::abs(out[2 * f] - out[2 * (f - 1)]), 700) << "frame " << f;
    EXPECT_EQ(out[2 * 99], 10000);
    mixer.SetVolume(0);
    EXPECT_EQ(Render(mixer, 100)[2 * 99], 0);
    EXPECT_TRUE(mixer.IsPlaying());  // silent, but still the piece of the moment
}

TEST(MusicMixer, AShortPieceLoopsAndLoudPiecesClip) {
    musicMixer_c mixer(kRate);
    auto piece = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{1, 2, 3, 4, 5, 6});
    mixer.Start(piece, 0);
    EXPECT_EQ(Render(mixer, 5), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4}));
    // Two full-scale pieces crossfading never wrap around.
    mixer.Start(Piece(100, 32767, -32768), 0);
    mixer.Start(Piece(100, 32767, -32768), 100);
    for (size_t f = 0; f < 50; ++f) {
        const std::vector<int16_t> out = Render(mixer, 1);
        EXPECT_GT(out[0], 0);
        EXPECT_LT(out[1], 0);
    }
}

TEST(MusicMixer, OnlyAFewPiecesSoundAtOnce) {
    musicMixer_c mixer(kRate);
    for (int i = 0; i < 10; ++i) mixer.Start(Piece(10, 1, 1), 1000);
    EXPECT_EQ(mixer.Voices(), musicMixer_c::kMaxVoices);
    mixer.Start(nullptr, 0);
    Render(mixer, 1);
    EXPECT_EQ(mixer.Voices(), 0u);
}

}  // namespace
