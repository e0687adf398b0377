// Decoding one 800 x 600 movie frame (unpacking it, and unpacking and
// copying it onto a surface-sized buffer as the movie player does), each
// reported beside a memcpy of the frame's bytes timed in the same run: the
// counter "x_memcpy" is the decode's time over the memcpy's.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MovieDecoder.h"
#include "MovieFile.h"
#include "MovieWriter.h"

namespace {

constexpr uint32_t kW = 800, kH = 600;

// A picture like a movie's: smooth shading with a few hard-edged shapes and
// a little grain, so zlib has real work to do.
std::vector<uint16_t> MoviePicture() {
    std::vector<uint16_t> p(size_t{kW} * kH);
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < kH; ++y)
        for (uint32_t x = 0; x < kW; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>((noise >> 29) & 3);
            int r = static_cast<int>(16 + 12 * std::sin(x / 90.0)) + grain;
            int g = static_cast<int>(32 + 20 * std::cos(y / 70.0)) + grain;
            int b = static_cast<int>((x + y) / 60) % 32;
            if ((x / 100 + y / 100) % 3 == 0) r = 31 - r / 2;
            p[size_t{y} * kW + x] = static_cast<uint16_t>(((r & 31) << 11) | ((g & 63) << 5) | (b & 31));
        }
    return p;
}

std::vector<uint8_t> OneFrameMovie() {
    movieWriter_c writer(kW, kH, 15);
    writer.AddFrame(MoviePicture().data());
    return writer.Bytes();
}

// Nanoseconds a memcpy of the frame takes, the best of a few rounds.
double MemcpyNanoseconds() {
    std::vector<uint8_t> from(size_t{kW} * kH * 2, 7), to(from.size());
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        constexpr int kCopies = 50;
        for (int i = 0; i < kCopies; ++i) {
            std::memcpy(to.data(), from.data(), from.size());
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / kCopies);
    }
    return best;
}

template <class F>
void RunAgainstMemcpy(benchmark::State& state, F&& decode) {
    const double memcpyNs = MemcpyNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) decode();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    state.counters["x_memcpy"] = took.count() / static_cast<double>(state.iterations()) / memcpyNs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 2);
}

void BM_Memcpy800x600(benchmark::State& state) {
    std::vector<uint8_t> from(size_t{kW} * kH * 2, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 2);
}
BENCHMARK(BM_Memcpy800x600);

void BM_UnpackFrame800x600(benchmark::State& state) {
    movieFile_c movie;
    if (!movie.Open(OneFrameMovie())) {
        state.SkipWithError(movie.Error().c_str());
        return;
    }
    std::vector<uint16_t> picture;
    RunAgainstMemcpy(state, [&] {
        movie.DecodeFrame(0, picture);
        benchmark::DoNotOptimize(picture.data());
    });
}
BENCHMARK(BM_UnpackFrame800x600);

// The player's work for a frame: BinkDoFrame and BinkCopyToBuffer onto an
// 800 x 600 target.
void BM_DecodeAndCopyFrame800x600(benchmark::State& state) {
    const std::string path = "/tmp/tfx-bench-" + std::to_string(getpid()) + ".bik";
    const std::vector<uint8_t> bytes = OneFrameMovie();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    HBINK movie = BinkOpen(path.c_str(), 0);
    std::remove(path.c_str());
    if (movie == nullptr) {
        state.SkipWithError(BinkGetError());
        return;
    }
    std::vector<uint16_t> target(size_t{kW} * kH);
    RunAgainstMemcpy(state, [&] {
        BinkDoFrame(movie);
        BinkCopyToBuffer(movie, target.data(), kW * 2, kH, 0, 0, kBinkCopy565);
        benchmark::ClobberMemory();
    });
    BinkClose(movie);
}
BENCHMARK(BM_DecodeAndCopyFrame800x600);

}  // namespace
