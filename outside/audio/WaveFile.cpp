// RIFF WAVE files: the reader checks each chunk against the bytes there and
// the format against what the mixer takes; the writer makes plain 16-bit PCM.
#include "WaveFile.h"

#include <cstring>

#include "leBytes.h"
#include "win/fileutil.h"

namespace {

constexpr uint16_t kPcm = 1;

// Compares four bytes and leaves out the terminator; the array size makes a tag literal of another
// length fail to compile.
bool Is(const uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

bool Refuse(std::string& why, const char* reason) {
    why = reason;
    return false;
}

}  // namespace

// Walks the chunks in file order and returns at the first data chunk, so the format must come
// before it and anything after the samples goes unread. The fields of sound count only when the
// result is true.
bool ReadWave(const uint8_t* data, size_t size, waveSound_t& sound, std::string& why) {
    using namespace waveFormat;
    sound = waveSound_t{};
    leBytes::reader_c file(data, size);
    const uint8_t* riff = file.Take(12);
    if (riff == nullptr || !Is(riff, "RIFF") || !Is(riff + 8, "WAVE")) return Refuse(why, "not a RIFF WAVE file");
    // The RIFF size may be larger than the file (some writers never fix it
    // up); every chunk is judged against the bytes actually there.
    bool haveFormat = false;
    uint16_t blockAlign = 0;
    while (file.Remaining() >= 8) {
        const uint8_t* tag = file.Take(4);
        const uint32_t chunkSize = file.U32();
        const uint8_t* body = file.Take(chunkSize);
        if (body == nullptr) return Refuse(why, "a chunk runs past the end of the file (truncated)");
        // The pad byte is not part of the stated size. A last odd chunk may lack it, so nothing is
        // taken then and the file still passes.
        if (chunkSize % 2 == 1) file.Take(file.Remaining() > 0 ? 1 : 0);  // chunks are padded to even sizes
        if (Is(tag, "fmt ")) {
            if (chunkSize < 16) return Refuse(why, "the format chunk is too short");
            leBytes::reader_c format(body, chunkSize);
            const uint16_t encoding = format.U16();
            sound.channels = format.U16();
            sound.rate = format.U32();
            format.U32();  // bytes a second: derived, not trusted
            blockAlign = format.U16();
            sound.bits = format.U16();
            if (encoding != kPcm) return Refuse(why, "not uncompressed PCM");
            if (sound.channels < 1 || sound.channels > 2) return Refuse(why, "only mono and stereo are played");
            if (sound.bits != 8 && sound.bits != 16) return Refuse(why, "only 8- and 16-bit samples are played");
            if (sound.rate < kMinRate || sound.rate > kMaxRate) return Refuse(why, "the sample rate is impossible");
            // Stereo at 16 bits must state 2 * 16 / 8 = 4 bytes a frame. With channels and bits
            // checked above, a match also means blockAlign is at least 1, so the data branch
            // cannot divide by zero.
            if (blockAlign != sound.channels * sound.bits / 8) return Refuse(why, "the block size does not fit");
            haveFormat = true;
        } else if (Is(tag, "data")) {
            if (!haveFormat) return Refuse(why, "the samples come before their format");
            if (chunkSize > kMaxDataBytes) return Refuse(why, "the sound is too long");
            // With 4-byte frames, a chunk of 10 bytes gives 10 / 4 = 2 frames, so 4 samples; the 2
            // bytes left over are dropped.
            const size_t count = (chunkSize / blockAlign) * sound.channels;  // whole frames only
            if (count == 0) return Refuse(why, "the sound holds no samples");
            sound.samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                // 8-bit WAVE samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512; 16-bit ones are signed already.
                sound.samples[i] = sound.bits == 8 ? static_cast<int16_t>((body[i] - 128) * 256)
                                                   : static_cast<int16_t>(leBytes::Get16(body + 2 * i));
            }
            return true;
        }
    }
    sound = waveSound_t{};
    return Refuse(why, haveFormat ? "the file holds no samples" : "the file has no format chunk");
}

// Refused input gives an empty vector. Otherwise samples must hold frames * channels values,
// interleaved for stereo.
std::vector<uint8_t> WaveBytes(const int16_t* samples, size_t frames, uint32_t rate, uint16_t channels) {
    using namespace waveFormat;
    if (samples == nullptr || rate < kMinRate || rate > kMaxRate || channels < 1 || channels > 2) return {};
    const uint64_t dataBytes = uint64_t{frames} * channels * 2;
    if (dataBytes == 0 || dataBytes > kMaxDataBytes) return {};
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte tag and size, so the 44-byte header counts as 36.
    // One 16-bit stereo frame adds 4, and 40 is written.
    leBytes::Append32(out, static_cast<uint32_t>(36 + dataBytes));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    leBytes::Append32(out, 16);
    leBytes::Append16(out, kPcm);
    leBytes::Append16(out, channels);
    leBytes::Append32(out, rate);
    leBytes::Append32(out, rate * channels * 2);
    leBytes::Append16(out, static_cast<uint16_t>(channels * 2));
    leBytes::Append16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    leBytes::Append32(out, static_cast<uint32_t>(dataBytes));
    for (size_t i = 0; i < frames * channels; ++i) leBytes::Append16(out, static_cast<uint16_t>(samples[i]));
    return out;
}

// Input that WaveBytes refuses leaves the path untouched, since the write is reached only with
// bytes to put there.
bool WriteWaveFile(const char* path, const int16_t* samples, size_t frames, uint32_t rate, uint16_t channels) {
    std::vector<uint8_t> bytes = WaveBytes(samples, frames, rate, channels);
    return path != nullptr && !bytes.empty() && WriteFileSafely(path, bytes.data(), bytes.size());
}
