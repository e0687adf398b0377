// The game's movie file (kept under ".bik" names): a header with the picture
// size, the frame rate and the frame count, an optional sound track, then the
// frames, each packed with zlib or marked as a repeat of the one before.
//
// Layout, every number little-endian:
//   header, 40 bytes:
//     0  "TFXM"            4  u16 version (1)     6  u16 header size (40)
//     8  u32 width        12  u32 height
//    16  u32 frame-rate numerator                 20  u32 frame-rate divisor
//        (numerator / divisor frames a second)
//    24  u32 frame count
//    28  u32 sound rate in Hz (0: no sound track)
//    32  u16 sound channels (1 or 2)              34  u16 bits a sample (16)
//    36  u32 sound frames (samples a channel)
//   sound track, when the sound rate is not 0:
//     u32 packed size, then a zlib stream of frames x channels signed 16-bit
//     samples, interleaved
//   frame count times:
//     u8 kind (0 repeat of the previous frame, 1 packed), 3 zero bytes,
//     u32 packed size (0 for a repeat), then a zlib stream of width x height
//     5-6-5 pixels of 16 bits, row by row from the top
//
// The reader checks everything it can see without unpacking the pictures
// when a file is opened: sizes inside their limits, every record inside the
// file and nothing after the last, the sound track and the first frame
// unpacked whole. A later frame whose stream is broken is reported when it
// is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace movieFormat {
inline constexpr char kMagic[4] = {'T', 'F', 'X', 'M'};
inline constexpr uint16_t kVersion = 1;
inline constexpr uint16_t kHeaderSize = 40;
inline constexpr uint32_t kFrameRecordSize = 8;  // kind, 3 zero bytes, packed size
inline constexpr uint8_t kRepeatFrame = 0;
inline constexpr uint8_t kPackedFrame = 1;
// Limits a movie must keep to.
inline constexpr uint32_t kMaxSide = 4096;
inline constexpr uint32_t kMaxFrames = 1000000;
inline constexpr uint32_t kMaxFramesPerSecond = 1000;  // and at least one frame a minute
inline constexpr uint32_t kMinSoundRate = 8000;
inline constexpr uint32_t kMaxSoundRate = 96000;
inline constexpr uint64_t kMaxSoundBytes = 256ull << 20;
}  // namespace movieFormat

class movieFile_c {
public:
    // Takes a whole file. False, with the reason in Error(), when the bytes
    // are not a movie this reader can play; the object is then empty.
    bool Open(std::vector<uint8_t> bytes);
    bool Open(const uint8_t* data, size_t size) { return Open(std::vector<uint8_t>(data, data + size)); }

    const std::string& Error() const { return error_; }
    bool IsOpen() const { return frames_.size() > 0; }

    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    uint32_t FrameCount() const { return static_cast<uint32_t>(frames_.size()); }
    uint32_t RateNumerator() const { return rateNumerator_; }
    uint32_t RateDivisor() const { return rateDivisor_; }
    // Milliseconds from the first frame to frame index (0-based).
    uint64_t FrameTimeMs(uint32_t index) const;

    bool HasSound() const { return soundRate_ != 0; }
    uint32_t SoundRate() const { return soundRate_; }
    uint32_t SoundChannels() const { return soundChannels_; }
    // The sound track's samples, interleaved (unpacked and checked at Open).
    const std::vector<int16_t>& SoundSamples() const { return sound_; }

    bool IsRepeat(uint32_t index) const { return index < frames_.size() && frames_[index].repeat; }
    // Writes frame index into pixels (Width() x Height(), resized as needed).
    // A repeat leaves pixels as they are, so frames are decoded in order.
    // False, with the reason in Error(), when the frame's stream is broken.
    bool DecodeFrame(uint32_t index, std::vector<uint16_t>& pixels);

private:
    struct frameRecord_t {
        bool repeat = false;
        size_t offset = 0;  // of the packed bytes
        uint32_t packedSize = 0;
    };
    bool Fail(const std::string& reason);
    bool ReadHeader(const uint8_t* data, size_t size);

    std::vector<uint8_t> bytes_;
    std::string error_;
    uint32_t width_ = 0, height_ = 0;
    uint32_t rateNumerator_ = 0, rateDivisor_ = 0;
    uint32_t soundRate_ = 0, soundChannels_ = 0;
    size_t soundSamples_ = 0;
    std::vector<int16_t> sound_;
    std::vector<frameRecord_t> frames_;
    std::vector<uint16_t> scratch_;
};

// Unpacks a zlib stream that must fill out exactly: false when the stream
// is broken, ends early or holds more.
bool InflateExactly(const uint8_t* packed, size_t packedSize, void* out, size_t outSize);
