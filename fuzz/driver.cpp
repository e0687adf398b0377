// Runs a fuzz entry point over every file in the folders named on the command
// line, then over a fixed number of deterministic mutations of each (bytes
// flipped, cut short, grown), so malformed input is tried on every run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint32_t NextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

void RunMutations(const std::vector<uint8_t>& seed, uint32_t salt, int rounds) {
    uint32_t state = 0x9E3779B9u ^ salt;
    for (int round = 0; round < rounds; ++round) {
        std::vector<uint8_t> input = seed;
        switch (NextRandom(state) % 4) {
        case 0:  // flip a few bytes
            for (int i = 0, n = 1 + NextRandom(state) % 8; i < n && !input.empty(); ++i)
                input[NextRandom(state) % input.size()] ^= static_cast<uint8_t>(1 + NextRandom(state) % 255);
            break;
        case 1:  // cut short
            if (!input.empty()) input.resize(NextRandom(state) % input.size());
            break;
        case 2:  // grow with junk
            for (int i = 0, n = 1 + NextRandom(state) % 64; i < n; ++i)
                input.push_back(static_cast<uint8_t>(NextRandom(state)));
            break;
        default:  // overwrite a word with an extreme value
            if (input.size() >= 4) {
                size_t at = NextRandom(state) % (input.size() - 3);
                static const uint32_t extremes[] = {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu};
                uint32_t v = extremes[NextRandom(state) % 5];
                for (int b = 0; b < 4; ++b) input[at + b] = static_cast<uint8_t>(v >> (8 * b));
            }
            break;
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    int files = 0;
    LLVMFuzzerTestOneInput(nullptr, 0);
    for (int a = 1; a < argc; ++a) {
        std::error_code ec;
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(argv[a], ec))
            if (entry.is_regular_file()) paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(data.data(), data.size());
            RunMutations(data, static_cast<uint32_t>(files * 7919), 200);
            ++files;
        }
    }
    std::printf("fuzz driver: %d seed files, each with 200 mutations\n", files);
    return files > 0 ? 0 : 1;
}
