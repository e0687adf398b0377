// The SDL_mixer output itself: on SDL's dummy device everything plays
// (effects, a crossfade, a movie track, volume changes) and closes cleanly;
// with no usable audio driver the library opens no device and still answers
// every call.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TFXAudio.h"
#include "WaveFile.h"
#include "kit/platform/Captures.h"
#include "kit/platform/TempFolder.h"

namespace {

class SdlOutput : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<int16_t> tone(2205);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
        for (const char* name : {"Sound/Click2Snd.WAV", "Music/Menu.WAV", "Music/HQ.WAV"}) {
            folder_.Write(name, "");
            ASSERT_TRUE(WriteWaveFile(folder_.File(name).c_str(), tone.data(), tone.size(), 22050, 1));
        }
        Audio_SetSoundPath(folder_.File("Sound").c_str());
        Audio_SetStreamPath(folder_.File("Music").c_str());
        Audio_ToggleSoundEffects(true);
    }
    void TearDown() override { Audio_Close(); }

    // Everything the program does with sound, once.
    void PlayEverything(audioDriver_i* driver) {
        Audio_MusicSetSoundVolume(90);
        Audio_MusicSetStreamVolume(90);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(Audio_PlaySound("Click2Snd.WAV", 0), 1);  // more than the voices
        EXPECT_TRUE(Audio_PlayStream("Menu.WAV", 50));
        EXPECT_TRUE(Audio_PlayStream("HQ.WAV", 50));
        if (driver != nullptr) {
            const std::vector<int16_t> track(4410, 100);
            EXPECT_TRUE(driver->PlayTrack(track.data(), 2205, 22050, 2));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the mixer runs meanwhile
        Audio_MusicSetStreamVolume(10);
        if (driver != nullptr) driver->StopTrack();
        EXPECT_TRUE(Audio_IsStreamPlaying());
        Audio_StopStream(20);
        EXPECT_FALSE(Audio_IsStreamPlaying());
    }

    tfxkit::tempFolder_c folder_;
};

TEST_F(SdlOutput, PlaysOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audioDriver_i* driver = nullptr;
    ASSERT_EQ(Audio_Init(1, 16, 22050, 44100, 8, 2000000, &driver), 1);
    ASSERT_NE(driver, nullptr);
    PlayEverything(driver);
    Audio_Close();
    // And again: a closed device opens anew.
    ASSERT_EQ(Audio_Init(1, 16, 22050, 22050, 4, 2000000, &driver), 1);
    PlayEverything(driver);
}

TEST_F(SdlOutput, WithoutADeviceEveryCallStillAnswers) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    tfxkit::debugCapture_c debug;
    audioDriver_i* driver = reinterpret_cast<audioDriver_i*>(1);
    EXPECT_EQ(Audio_Init(1, 16, 22050, 44100, 8, 2000000, &driver), 0);
    EXPECT_EQ(driver, nullptr);
    EXPECT_TRUE(debug.Saw("WARN: audio:"));
    PlayEverything(nullptr);
    Audio_Close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
