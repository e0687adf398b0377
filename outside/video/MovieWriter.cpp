// Writing movie files: frames packed with zlib one by one as they come, so a
// long movie is never held unpacked.
#include "MovieWriter.h"

#include <zlib.h>

#include <cstring>

#include "MovieFile.h"
#include "leBytes.h"
#include "win/fileutil.h"

namespace {

// n bytes packed with zlib; empty when zlib refuses.
std::vector<uint8_t> Deflate(const void* data, size_t n) {
    // The bound is zlib's worst case for n bytes, so one call is enough; packedSize then comes
    // back as the length really used. Even n = 0 gives a few bytes of stream, which is why callers
    // can read an empty result as failure.
    uLongf packedSize = compressBound(static_cast<uLong>(n));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, static_cast<const Bytef*>(data), static_cast<uLong>(n),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);
    return packed;
}

// 16-bit values as the file stores them.
template <class T>
std::vector<T> ToLittleEndian(const T* values, size_t count) {
    // Swapping happens in a copy, so the caller's samples and the picture AddFrame keeps for
    // comparison stay in host order.
    std::vector<T> out(values, values + count);
    leBytes::Swap16InPlace(out.data(), out.size());
    return out;
}

// A record is an 8-byte head and its payload: the kind, three zero bytes, the 32-bit payload
// length. A repeat has length 0 and takes just those 8 bytes.
void AppendFrameRecord(std::vector<uint8_t>& out, uint8_t kind, const std::vector<uint8_t>& packed) {
    out.push_back(kind);
    out.insert(out.end(), 3, 0);
    leBytes::Append32(out, static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

}  // namespace

movieWriter_c::movieWriter_c(uint32_t width, uint32_t height, uint32_t rateNumerator, uint32_t rateDivisor)
    : width_(width), height_(height), rateNumerator_(rateNumerator), rateDivisor_(rateDivisor) {
    using namespace movieFormat;
    // A constructor cannot return failure, so bad arguments go through Refuse and make each later
    // call fail. The rate is compared by 64-bit cross-multiplication, without rounding or
    // overflow: 1/60 gives 60 < 60, which is false and accepted, while 1/61 gives 60 < 61 and is
    // refused.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        Refuse("the picture size must be 1 to 4096 pixels a side");
    } else if (rateNumerator == 0 || rateDivisor == 0 ||
               uint64_t{rateNumerator} > uint64_t{rateDivisor} * kMaxFramesPerSecond ||
               uint64_t{rateNumerator} * 60 < rateDivisor) {
        Refuse("the frame rate must be 1 a minute to 1000 a second");
    }
}

// Keeps the first reason only and returns false so that callers can return it directly. Nothing
// here clears error_, so one refusal ends the movie: Bytes then gives nothing.
bool movieWriter_c::Refuse(const std::string& reason) {
    if (error_.empty()) error_ = reason;
    return false;
}

// May come before, between or after the frames, since the sound is held apart from them until
// Bytes joins the two. A second call replaces the first track. frames counts one sample per
// channel, so 1000 frames in 2 channels are 2000 values, or 4000 bytes.
bool movieWriter_c::SetSoundTrack(const int16_t* samples, size_t frames, uint32_t rate, uint32_t channels) {
    using namespace movieFormat;
    if (!Ok()) return false;
    if (samples == nullptr || frames == 0 || rate < kMinSoundRate || rate > kMaxSoundRate || channels < 1 ||
        channels > 2 || uint64_t{frames} * channels * 2 > kMaxSoundBytes)
        return Refuse("the sound track needs samples at 8000 to 96000 Hz in 1 or 2 channels");
    std::vector<int16_t> stored = ToLittleEndian(samples, frames * channels);
    packedSound_ = Deflate(stored.data(), stored.size() * 2);
    if (packedSound_.empty()) return Refuse("the sound track could not be packed");
    // Set only once packing has worked, because a nonzero soundRate_ is what tells Bytes that
    // there is a track.
    soundRate_ = rate;
    soundChannels_ = channels;
    soundFrames_ = static_cast<uint32_t>(frames);
    return true;
}

bool movieWriter_c::AddFrame(const uint16_t* pixels, size_t pitchPixels) {
    if (!Ok()) return false;
    if (pixels == nullptr) return Refuse("a frame needs its pixels");
    if (frameCount_ >= movieFormat::kMaxFrames) return Refuse("a movie holds at most 1000000 frames");
    // The pitch counts pixels, not bytes, and 0 means rows without padding.
    if (pitchPixels == 0) pitchPixels = width_;
    if (pitchPixels < width_) return Refuse("a frame's rows cannot be shorter than its width");
    // Rows are gathered without their padding, so stray values beyond the width neither reach the
    // file nor spoil the comparison with the previous picture.
    std::vector<uint16_t> picture(size_t{width_} * height_);
    for (uint32_t y = 0; y < height_; ++y)
        std::memcpy(picture.data() + size_t{y} * width_, pixels + y * pitchPixels, size_t{width_} * 2);
    // An unchanged picture costs a bare record instead of a packed one. previous_ stays valid
    // across repeats, as a repeat shows that same picture.
    if (frameCount_ > 0 && picture == previous_) return RepeatFrame();
    std::vector<uint16_t> stored = ToLittleEndian(picture.data(), picture.size());
    std::vector<uint8_t> packed = Deflate(stored.data(), stored.size() * 2);
    if (packed.empty()) return Refuse("a frame could not be packed");
    AppendFrameRecord(frames_, movieFormat::kPackedFrame, packed);
    // Moved only after packing succeeded and the record was added; picture is not used again.
    previous_ = std::move(picture);
    ++frameCount_;
    return true;
}

bool movieWriter_c::RepeatFrame() {
    if (!Ok()) return false;
    if (frameCount_ == 0) return Refuse("the first frame cannot be a repeat");
    if (frameCount_ >= movieFormat::kMaxFrames) return Refuse("a movie holds at most 1000000 frames");
    // The empty payload marks that there is nothing to unpack for this frame.
    AppendFrameRecord(frames_, movieFormat::kRepeatFrame, {});
    ++frameCount_;
    return true;
}

std::vector<uint8_t> movieWriter_c::Bytes() const {
    using namespace movieFormat;
    // An empty result stands for both a refused movie and one without frames.
    if (!Ok() || frameCount_ == 0) return {};
    std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
    leBytes::Append16(out, kVersion);
    leBytes::Append16(out, kHeaderSize);
    // The order of these fields is the file layout, so it cannot change without changing the
    // readers too. The frame count is known only now, which is why the header is built here and
    // not as frames arrive.
    for (uint32_t v : {width_, height_, rateNumerator_, rateDivisor_, frameCount_, soundRate_})
        leBytes::Append32(out, v);
    leBytes::Append16(out, static_cast<uint16_t>(soundChannels_));
    leBytes::Append16(out, soundRate_ != 0 ? 16 : 0);
    leBytes::Append32(out, soundFrames_);
    // The packed sound and its length are left out altogether without a track; the zero rate in
    // the header shows that frame records follow at once.
    if (soundRate_ != 0) {
        leBytes::Append32(out, static_cast<uint32_t>(packedSound_.size()));
        out.insert(out.end(), packedSound_.begin(), packedSound_.end());
    }
    out.insert(out.end(), frames_.begin(), frames_.end());
    return out;
}

bool movieWriter_c::WriteFile(const char* path) const {
    // Builds the whole file in memory first, so a refused or empty movie returns before the disk
    // is touched.
    std::vector<uint8_t> bytes = Bytes();
    if (bytes.empty() || path == nullptr) return false;
    return WriteFileSafely(path, bytes.data(), bytes.size());
}
