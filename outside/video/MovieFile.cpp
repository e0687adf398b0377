// Reading the movie file: every size and record checked against its limits
// and against the bytes there before anything is unpacked.
#include "MovieFile.h"

#include <zlib.h>

#include <cstring>
#include <limits>

#include "leBytes.h"

namespace {

// The most a zlib stream of n bytes can take (zlib's own bound, with room
// for the stream header and check value), and whether packed bytes can
// unpack to n at all (deflate packs at most about 1032 to 1).
uint64_t PackedBound(uint64_t n) { return n + n / 1000 + 64; }
// Lets a false size be refused before memory is set aside for it: 10 packed bytes can stand for at
// most 10384.
bool CanUnpackTo(uint64_t packed, uint64_t n) { return n <= packed * 1032 + 64; }

}  // namespace

bool InflateExactly(const uint8_t* packed, size_t packedSize, void* out, size_t outSize) {
    // zlib counts in uInt, which can be narrower than size_t, and the casts below would cut a
    // larger size.
    if (packedSize > std::numeric_limits<uInt>::max() || outSize > std::numeric_limits<uInt>::max()) return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(packed);
    stream.avail_in = static_cast<uInt>(packedSize);
    stream.next_out = static_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(outSize);
    // The whole input and the whole output are there, so one call with Z_FINISH must reach the end
    // of the stream; any other result means damage or a wrong size.
    int result = inflate(&stream, Z_FINISH);
    // The stream must end exactly where the output is full and use every
    // packed byte.
    bool exact = result == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
    // Must run on success and failure alike once inflateInit has worked, or zlib's state leaks.
    inflateEnd(&stream);
    return exact;
}

// Empties the movie, so a refused file leaves no frames or sound behind, and returns false so that
// callers can pass the result straight on.
bool movieFile_c::Fail(const std::string& reason) {
    error_ = reason;
    bytes_.clear();
    sound_.clear();
    frames_.clear();
    width_ = height_ = rateNumerator_ = rateDivisor_ = soundRate_ = soundChannels_ = 0;
    soundSamples_ = 0;
    return false;
}

bool movieFile_c::ReadHeader(const uint8_t* data, size_t size) {
    using namespace movieFormat;
    // Comes before any read: the magic, the header fields and the later size - kHeaderSize all
    // rely on it.
    if (size < kHeaderSize) return Fail("the movie file is shorter than its header");
    if (std::memcmp(data, kMagic, sizeof(kMagic)) != 0) return Fail("the file is not a movie");
    leBytes::reader_c in(data + 4, kHeaderSize - 4);
    uint16_t version = in.U16();
    uint16_t headerSize = in.U16();
    if (version != kVersion || headerSize != kHeaderSize) return Fail("the movie file has an unknown version");
    width_ = in.U32();
    height_ = in.U32();
    rateNumerator_ = in.U32();
    rateDivisor_ = in.U32();
    uint32_t frames = in.U32();
    soundRate_ = in.U32();
    soundChannels_ = in.U16();
    uint16_t soundBits = in.U16();
    uint32_t soundFrames = in.U32();
    if (width_ == 0 || height_ == 0 || width_ > kMaxSide || height_ > kMaxSide)
        return Fail("the movie's picture size is impossible");
    if (frames == 0 || frames > kMaxFrames) return Fail("the movie's frame count is impossible");
    // At most kMaxFramesPerSecond, at least one frame a minute.
    uint64_t numerator = rateNumerator_, divisor = rateDivisor_;
    // Multiplying in 64 bits avoids both rounding and overflow. A rate of 1/60 passes, 1/61 is
    // refused because 60 < 61.
    if (numerator == 0 || divisor == 0 || numerator > divisor * kMaxFramesPerSecond || numerator * 60 < divisor)
        return Fail("the movie's frame rate is impossible");
    if (soundRate_ != 0) {
        if (soundRate_ < kMinSoundRate || soundRate_ > kMaxSoundRate || soundChannels_ < 1 || soundChannels_ > 2 ||
            soundBits != 16 || soundFrames == 0 || uint64_t{soundFrames} * soundChannels_ * 2 > kMaxSoundBytes)
            return Fail("the movie's sound track has an impossible format");
    } else if (soundChannels_ != 0 || soundBits != 0 || soundFrames != 0) {
        return Fail("the movie's sound fields are set without a sound rate");
    }
    // Every frame takes at least its record: a count the file cannot hold
    // is refused before anything is made for it.
    if (uint64_t{frames} * kFrameRecordSize > size - kHeaderSize) return Fail("the movie file is truncated");
    frames_.assign(frames, frameRecord_t{});
    // Counts the 16-bit values of all channels together, so stereo has two for each sound frame.
    soundSamples_ = size_t{soundFrames} * soundChannels_;
    return true;
}

bool movieFile_c::Open(std::vector<uint8_t> bytes) {
    using namespace movieFormat;
    error_.clear();
    frames_.clear();
    if (!ReadHeader(bytes.data(), bytes.size())) return false;
    // The file is kept only once its header is accepted. Frames stay packed in it, and their
    // records hold offsets into it.
    bytes_ = std::move(bytes);
    leBytes::reader_c in(bytes_.data() + kHeaderSize, bytes_.size() - kHeaderSize);
    if (soundRate_ != 0) {
        uint32_t packedSize = in.U32();
        const uint8_t* packed = in.Take(packedSize);
        if (packed == nullptr) return Fail("the movie file is truncated in its sound track");
        // Checked before the buffer is made, so a few packed bytes cannot claim a huge sound
        // track.
        if (!CanUnpackTo(packedSize, uint64_t{soundSamples_} * 2)) return Fail("the movie's sound track is damaged");
        sound_.assign(soundSamples_, 0);
        if (!InflateExactly(packed, packedSize, sound_.data(), sound_.size() * 2))
            return Fail("the movie's sound track is damaged");
        leBytes::Swap16InPlace(sound_.data(), sound_.size());
    }
    const uint64_t frameBytes = uint64_t{width_} * height_ * 2;
    // Walks the records without unpacking them. Each offset and size is checked against the file
    // here, which is what lets DecodeFrame use them unchecked.
    for (uint32_t i = 0; i < frames_.size(); ++i) {
        uint8_t kind = in.U8();
        const uint8_t* reserved = in.Take(3);
        uint32_t packedSize = in.U32();
        // One check covers the three reads above and must come before reserved is used, which may
        // be null after a short read.
        if (in.Failed()) return Fail("the movie file is truncated at frame " + std::to_string(i + 1));
        if (reserved[0] != 0 || reserved[1] != 0 || reserved[2] != 0 || kind > kPackedFrame)
            return Fail("frame " + std::to_string(i + 1) + " of the movie has an unknown kind");
        frameRecord_t& frame = frames_[i];
        frame.repeat = kind == kRepeatFrame;
        frame.packedSize = packedSize;
        // The first frame has no picture before it to repeat, and a repeat carries no data.
        if (frame.repeat && (i == 0 || packedSize != 0))
            return Fail("frame " + std::to_string(i + 1) + " of the movie repeats nothing");
        if (!frame.repeat &&
            (packedSize == 0 || packedSize > PackedBound(frameBytes) || !CanUnpackTo(packedSize, frameBytes)))
            return Fail("frame " + std::to_string(i + 1) + " of the movie has an impossible size");
        // The reader began after the header, so the header's size is added to get a position in
        // bytes_.
        frame.offset = in.Offset() + kHeaderSize;
        if (in.Take(packedSize) == nullptr)
            return Fail("the movie file is truncated at frame " + std::to_string(i + 1));
    }
    if (in.Remaining() != 0) return Fail("the movie file has bytes after its last frame");
    std::vector<uint16_t> first;
    // The first frame is unpacked as a trial, so damage there already fails the opening. Damage
    // inside a later frame's stream shows only when that frame is decoded.
    if (!DecodeFrame(0, first)) return Fail(error_);
    return true;
}

uint64_t movieFile_c::FrameTimeMs(uint32_t index) const {
    if (rateNumerator_ == 0) return 0;
    // Multiplies before dividing and starts from the index each time, so rounding never adds up.
    // At 30000/1001, index 1 gives 33 ms and index 30 gives exactly 1001 ms.
    return uint64_t{index} * 1000u * rateDivisor_ / rateNumerator_;
}

bool movieFile_c::DecodeFrame(uint32_t index, std::vector<uint16_t>& pixels) {
    if (index >= frames_.size()) {
        error_ = "the movie has no frame " + std::to_string(index + 1);
        return false;
    }
    const size_t count = size_t{width_} * height_;
    // A picture of another size is replaced by a black one. One of the right size is kept, since a
    // repeated frame relies on what the caller passes in.
    if (pixels.size() != count) pixels.assign(count, 0);
    const frameRecord_t& frame = frames_[index];
    if (frame.repeat) return true;
    // Unpacked aside, so a broken stream leaves the picture as it was.
    scratch_.resize(count);
    if (!InflateExactly(bytes_.data() + frame.offset, frame.packedSize, scratch_.data(), count * 2)) {
        error_ = "frame " + std::to_string(index + 1) + " of the movie is damaged";
        return false;
    }
    leBytes::Swap16InPlace(scratch_.data(), count);
    // The swap hands over the new picture without a copy and keeps the old buffer for the next
    // frame.
    pixels.swap(scratch_);
    return true;
}
