// The audio library's calls against a recording output: opening and closing,
// effects with their switch, volume and cache, music pieces, the movie
// track driver, bad and missing files, and every call answering without a
// device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TFXAudio.h"
#include "WaveFile.h"
#include "kit/audio/RecordingAudio.h"
#include "kit/platform/Captures.h"
#include "kit/platform/TempFolder.h"

namespace {

using tfxkit::recordingAudio_c;
using calls_t = std::vector<std::string>;

// The library keeps its paths, volumes and switch outside any object, so SetUp puts all of them
// back to known values. The sounds are real files in a temporary folder, and what the library asks
// of the device is read from the call list of output_.
class AudioLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSound("Sound/Click2Snd.WAV", 100);
        WriteSound("Sound/Click3Snd.WAV", 50);
        WriteSound("Music/Menu.WAV", 400);
        WriteSound("Music/HQ.WAV", 300);
        // One folder is given with a trailing backslash and the other without, so both spellings
        // must lead to the files.
        Audio_SetSoundPath(folder_.File("Sound\\").c_str());
        Audio_SetStreamPath(folder_.File("Music").c_str());
        Audio_ToggleSoundEffects(true);
        Audio_MusicSetSoundVolume(100);
        Audio_MusicSetStreamVolume(100);
    }
    // This runs before the members are destroyed, so the library closes its output while output_
    // still exists.
    void TearDown() override { Audio_Close(); }

    void WriteSound(const std::string& name, size_t frames) {
        std::vector<int16_t> samples(frames, 1000);
        folder_.Write(name, "");
        // A failed ASSERT leaves just this helper; the test that called it goes on with the
        // failure recorded.
        ASSERT_TRUE(WriteWaveFile(folder_.File(name).c_str(), samples.data(), frames, 22050, 1));
    }
    int32_t Init(audioDriver_i** driver = nullptr) { return Audio_Init(1, 16, 22050, 44100, 8, 2000000, driver); }

    tfxkit::tempFolder_c folder_;
    recordingAudio_c output_;
};

// Volumes set before opening are kept and passed on right after Open, so that nothing can sound at
// the wrong level.
TEST_F(AudioLibrary, InitOpensTheOutputWithTheLevelsAndHandsOutTheDriver) {
    Audio_MusicSetStreamVolume(90);
    Audio_MusicSetSoundVolume(80);
    audioDriver_i* driver = nullptr;
    EXPECT_EQ(Init(&driver), 1);
    EXPECT_NE(driver, nullptr);
    EXPECT_EQ(output_.Calls(), (calls_t{"Open 44100 8", "EffectsVolume 80", "MusicVolume 90"}));
    output_.Clear();
    Audio_Close();
    EXPECT_EQ(output_.Calls(), (calls_t{"Close"}));
    // Closing twice, or when never opened, does nothing more.
    Audio_Close();
    EXPECT_EQ(output_.Calls(), (calls_t{"Close"}));
}

// A rate of 5 is replaced by 44100, and the voices are held between 1 and 32: 500 becomes 32 and 0
// becomes 1.
TEST_F(AudioLibrary, InitFixesImpossibleRatesAndVoices) {
    Audio_Init(1, 16, 22050, 5, 500, 2000000, nullptr);
    EXPECT_EQ(output_.Calls().at(0), "Open 44100 32");
    output_.Clear();
    Audio_Init(1, 16, 22050, 22050, 0, 2000000, nullptr);  // an open library is closed first
    EXPECT_EQ(output_.Calls().at(0), "Close");
    EXPECT_EQ(output_.Calls().at(1), "Open 22050 1");
}

// The result tells whether the effect was accepted, not whether it was heard. Switched off it is
// 0; at volume 0 it is 1, although no Effect call reaches the output.
TEST_F(AudioLibrary, EffectsPlayWhileOnAndAudible) {
    Init();
    output_.Clear();
    EXPECT_EQ(Audio_PlaySound("Click2Snd.WAV", 0), 1);
    Audio_ToggleSoundEffects(false);
    EXPECT_EQ(Audio_PlaySound("Click3Snd.WAV", 0), 0);
    Audio_ToggleSoundEffects(true);
    Audio_MusicSetSoundVolume(0);
    EXPECT_EQ(Audio_PlaySound("Click3Snd.WAV", 0), 1);  // on its way, but nothing to hear
    // 250 is cut to 100, as the recorded volume shows.
    Audio_MusicSetSoundVolume(250);
    // The lower-case name still finds the file, and the output gets the name as it is written on
    // disk.
    EXPECT_EQ(Audio_PlaySound("click3snd.wav", 0), 1);
    EXPECT_EQ(output_.Calls(),
              (calls_t{"Effect Click2Snd.WAV", "EffectsVolume 0", "EffectsVolume 100", "Effect Click3Snd.WAV"}));
}

TEST_F(AudioLibrary, AnEffectIsReadOnceUntilTheFolderChanges) {
    Init();
    EXPECT_EQ(Audio_PlaySound("Click2Snd.WAV", 0), 1);
    // The file is spoiled on disk, so the second play can only succeed from the copy kept in
    // memory.
    folder_.Write("Sound/Click2Snd.WAV", "gone");
    EXPECT_EQ(Audio_PlaySound("Click2Snd.WAV", 0), 1);
    tfxkit::debugCapture_c debug;
    // This is the same folder as before, yet setting it empties the cache, and the spoiled file is
    // read and refused.
    Audio_SetSoundPath(folder_.File("Sound").c_str());
    EXPECT_EQ(Audio_PlaySound("Click2Snd.WAV", 0), 0);
    EXPECT_TRUE(debug.Saw("ERROR: audio:"));
    EXPECT_TRUE(debug.Saw("Click2Snd.WAV refused: not a RIFF WAVE file"));
}

TEST_F(AudioLibrary, MissingBadAndUnsafeFilesAreRefusedWithADebugLine) {
    Init();
    tfxkit::debugCapture_c debug;
    EXPECT_EQ(Audio_PlaySound("Nothing.WAV", 0), 0);
    EXPECT_TRUE(debug.Saw("Nothing.WAV: the file is missing"));
    std::vector<int16_t> samples(10, 1);
    std::vector<uint8_t> cut = WaveBytes(samples.data(), 10, 22050, 1);
    // Ten mono frames of 16 bits make 20 bytes of sound. With one byte cut off, the chunk claims
    // more than the file holds.
    cut.resize(cut.size() - 1);
    folder_.Write("Sound/Cut.WAV", std::string(cut.begin(), cut.end()));
    EXPECT_EQ(Audio_PlaySound("Cut.WAV", 0), 0);
    EXPECT_TRUE(debug.Saw("Cut.WAV refused: a chunk runs past the end of the file (truncated)"));
    // This file does exist, so it is refused for the path in its name and not because it is
    // missing.
    EXPECT_EQ(Audio_PlaySound("../Music/Menu.WAV", 0), 0);
    EXPECT_TRUE(debug.Saw("not a plain file name"));
    // Cut.WAV was written to the sound folder, and music is looked for in the other one.
    EXPECT_FALSE(Audio_PlayStream("Cut.WAV", 0));
    EXPECT_EQ(Audio_PlaySound(nullptr, 0), 0);
    // The space after Effect matters: without it the EffectsVolume call made by Init would match
    // too.
    EXPECT_TRUE(output_.CallsStartingWith("Effect ").empty());
}

// A call that changes nothing leaves no line in the output: the piece already playing, the missing
// piece and the second stop are all absent from the list. A volume of -20 is raised to 0, and so
// is a fade of -5.
TEST_F(AudioLibrary, MusicPiecesCrossfadeAndStop) {
    Init();
    output_.Clear();
    EXPECT_FALSE(Audio_IsStreamPlaying());
    EXPECT_TRUE(Audio_PlayStream("Menu.WAV", 1500));
    EXPECT_TRUE(Audio_IsStreamPlaying());
    EXPECT_STREQ(Audio_CurrentStream(), "Menu.WAV");
    EXPECT_TRUE(Audio_PlayStream("menu.wav", 1500));     // already playing: left as it is
    EXPECT_FALSE(Audio_PlayStream("Battle.WAV", 1500));  // missing: the music goes on
    EXPECT_STREQ(Audio_CurrentStream(), "Menu.WAV");
    EXPECT_TRUE(Audio_PlayStream("HQ.WAV", 1500));
    Audio_MusicSetStreamVolume(-20);
    Audio_StopStream(800);
    Audio_StopStream(800);  // nothing plays any more
    EXPECT_FALSE(Audio_IsStreamPlaying());
    EXPECT_EQ(output_.Calls(), (calls_t{"Music Menu.WAV 1500", "Music HQ.WAV 1500", "MusicVolume 0", "StopMusic 800"}));
    EXPECT_TRUE(Audio_PlayStream("HQ.WAV", -5));
    EXPECT_EQ(output_.Calls().back(), "Music HQ.WAV 0");
    Audio_Close();
    EXPECT_FALSE(Audio_IsStreamPlaying());
}

TEST_F(AudioLibrary, AMissingPieceIsReportedOnceUntilTheFolderChanges) {
    Init();
    tfxkit::debugCapture_c debug;
    EXPECT_FALSE(Audio_PlayStream("Battle.WAV", 0));
    EXPECT_FALSE(Audio_PlayStream("Battle.WAV", 0));
    size_t lines = 0;
    // The comparison adds 1 for each line that names the piece, so two failed calls must have left
    // a single line.
    for (const std::string& line : debug.Lines()) lines += line.find("Battle.WAV") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    WriteSound("Music/Battle.WAV", 10);
    // Setting the path again also drops the note that the piece was missing, so the file just
    // written is found.
    Audio_SetStreamPath(folder_.File("Music/").c_str());
    EXPECT_TRUE(Audio_PlayStream("Battle.WAV", 0));
}

// The length is counted in frames: 3 frames of 2 channels are the 6 samples of the array.
TEST_F(AudioLibrary, MoviesPlayTheirTrackThroughTheDriver) {
    audioDriver_i* driver = nullptr;
    Init(&driver);
    ASSERT_NE(driver, nullptr);
    const int16_t track[] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(driver->PlayTrack(track, 3, 22050, 2));
    ASSERT_NE(output_.LastTrack(), nullptr);
    EXPECT_EQ(output_.LastTrack()->samples, std::vector<int16_t>(track, track + 6));
    EXPECT_FALSE(driver->PlayTrack(track, 3, 100, 2));
    // One frame of 6 channels fits the array exactly, so it is the channel count that is refused
    // and not the length.
    EXPECT_FALSE(driver->PlayTrack(track, 1, 22050, 6));
    driver->StopTrack();
    EXPECT_EQ(output_.CallsStartingWith("Track"), (calls_t{"Track 22050 2 3"}));
    EXPECT_EQ(output_.CallsStartingWith("StopTrack").size(), 1u);
    Audio_Close();
    // The driver pointer stays usable after Close; it answers false and passes nothing on.
    EXPECT_FALSE(driver->PlayTrack(track, 3, 22050, 2));  // a driver kept past Close answers, silently
    driver->StopTrack();
    EXPECT_EQ(output_.CallsStartingWith("Track").size(), 1u);
}

// Without a device, and before audio is opened at all, every call answers
// and keeps its state; nothing reaches the output but the attempt to open.
TEST_F(AudioLibrary, EveryCallAnswersWithoutADevice) {
    EXPECT_EQ(Audio_PlaySound("Click2Snd.WAV", 0), 0);  // not opened yet
    EXPECT_FALSE(Audio_PlayStream("Menu.WAV", 0));
    output_.SetHasDevice(false);
    // The pointer starts out as a non-null value that is not used, so that null afterwards proves
    // Init wrote to it even though it failed.
    audioDriver_i* driver = reinterpret_cast<audioDriver_i*>(1);
    tfxkit::debugCapture_c debug;
    EXPECT_EQ(Init(&driver), 0);
    EXPECT_EQ(driver, nullptr);
    EXPECT_TRUE(debug.Saw("no sound device"));
    Audio_MusicSetStreamVolume(40);
    Audio_MusicSetSoundVolume(30);
    Audio_ToggleSoundEffects(true);
    // Files are still looked up without a device: a good effect answers 1 and a missing one 0, as
    // they would with sound.
    EXPECT_EQ(Audio_PlaySound("Click2Snd.WAV", 0), 1);
    EXPECT_EQ(Audio_PlaySound("Nothing.WAV", 0), 0);
    EXPECT_TRUE(Audio_PlayStream("Menu.WAV", 1500));
    // Whether a piece is playing is kept by the library itself, so callers see the usual starts
    // and stops in silence.
    EXPECT_TRUE(Audio_IsStreamPlaying());
    Audio_StopStream(800);
    EXPECT_FALSE(Audio_IsStreamPlaying());
    Audio_Close();
    EXPECT_EQ(output_.Calls(), (calls_t{"Open 44100 8"}));
    // A first argument of 0 ends in the same silent state without trying the device, so no second
    // Open appears.
    EXPECT_EQ(Audio_Init(0, 16, 22050, 44100, 8, 2000000, &driver), 0);  // asked to stay silent
    EXPECT_EQ(output_.Calls(), (calls_t{"Open 44100 8"}));
    EXPECT_TRUE(Audio_PlayStream("Menu.WAV", 0));
}

}  // namespace
