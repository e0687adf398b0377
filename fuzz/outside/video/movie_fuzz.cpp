// The movie reader on any bytes; when it takes them, the frames are decoded
// in order (at most 16 of them, to keep each run short).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MovieFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    movieFile_c movie;
    if (!movie.Open(data, size)) return 0;
    std::vector<uint16_t> picture;
    unsigned sum = movie.Width() + movie.Height() + static_cast<unsigned>(movie.SoundSamples().size());
    for (uint32_t i = 0; i < movie.FrameCount() && i < 16; ++i) {
        if (movie.DecodeFrame(i, picture)) sum += picture.empty() ? 0 : picture[0];
        sum += static_cast<unsigned>(movie.FrameTimeMs(i));
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
