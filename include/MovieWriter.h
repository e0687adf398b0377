// Writes movie files in the layout MovieFile.h describes: give the picture
// size and the frame rate, optionally a sound track, then the frames in
// order; a frame equal to the one before is stored as a repeat (a few bytes).
//
//   movieWriter_c movie(800, 600, 15);          // 15 frames a second
//   movie.SetSoundTrack(samples, frames, 22050, 1);
//   movie.AddFrame(pixels);                     // 800 x 600 5-6-5 pixels
//   movie.RepeatFrame();                        // the same picture again
//   movie.WriteFile("Video/Intro.bik");
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class movieWriter_c {
public:
    // width and height 1..4096; rateNumerator / rateDivisor frames a second
    // (1 to 1000, or as slow as one a minute).
    movieWriter_c(uint32_t width, uint32_t height, uint32_t rateNumerator, uint32_t rateDivisor = 1);

    // Interleaved signed 16-bit samples, frames x channels of them; rate
    // 8000..96000 Hz, channels 1 or 2. Replaces an earlier track.
    bool SetSoundTrack(const int16_t* samples, size_t frames, uint32_t rate, uint32_t channels);
    // One picture of width x height 5-6-5 pixels; rows pitchPixels apart
    // (0: width). A picture equal to the previous one becomes a repeat.
    bool AddFrame(const uint16_t* pixels, size_t pitchPixels = 0);
    // The previous picture once more (false before the first).
    bool RepeatFrame();

    uint32_t FrameCount() const { return frameCount_; }
    // False once a call was refused (bad sizes or arguments); the reason is
    // in Error() and nothing is written.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // The whole file (empty when not Ok or without frames).
    std::vector<uint8_t> Bytes() const;
    // Writes the file safely (the old one stays until every byte is down);
    // the path is a game path, folders matched without case.
    bool WriteFile(const char* path) const;

private:
    bool Refuse(const std::string& reason);

    uint32_t width_, height_, rateNumerator_, rateDivisor_;
    uint32_t soundRate_ = 0, soundChannels_ = 0, soundFrames_ = 0;
    std::vector<uint8_t> packedSound_;
    std::vector<uint8_t> frames_;  // frame records, in order
    std::vector<uint16_t> previous_;
    uint32_t frameCount_ = 0;
    std::string error_;
};
