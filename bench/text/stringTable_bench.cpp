// The text table at the size of a full game's texts: 20,000 texts spread
// over the seven read owners, loaded from the sources and from the compiled
// file, and 100,000 lookups.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TFXStringTableClass.h"
#include "kit/platform/TempFolder.h"

namespace {

// Dealt out in turn to seven owners, this gives owner 0 2858 texts and the others 2857 each, in
// groups 0 to 5 of up to 500 ids.
constexpr int kTexts = 20000;
constexpr int kLookups = 100000;

// A folder holding the seven sources and the compiled file, made once.
class textFolder_c {
public:
    // Text k goes to owner k % 7, and the rest is split into group and id: k = 3507 gives owner 0,
    // rest 501, group 1, id 1. The sources are written first, then loaded once to produce the
    // compiled file, so both load benchmarks read the same texts.
    textFolder_c() {
        std::string sources[7];
        for (int k = 0; k < kTexts; ++k) {
            const int owner = k % 7, rest = k / 7;
            const int group = rest / 500, id = rest % 500;
            std::string& s = sources[owner];
            // An owner's ids come in rising order, so id 0 marks the start of a group and each
            // heading is written once, ahead of its texts.
            if (id == 0) s += "[Interface:" + std::to_string(group) + "]\r\n";
            s += "ID" + std::to_string(id) + ":1=The text number " + std::to_string(k) +
                 ", of about the length of a help line\r\n";
            // Pushed in step with k, so ids_ holds one id for each text written.
            ids_.push_back(objectID_c(static_cast<idOwner_e>(owner), Interface, static_cast<unsigned char>(group),
                                      static_cast<unsigned short>(id), idStrName));
        }
        for (int owner = 0; owner < 7; ++owner) {
            // Binary mode keeps the \r\n endings as written. The stream closes at the end of each
            // pass, so the files are complete before LoadFiles reads them.
            std::ofstream out(dir_ + IdOwnerName(owner) + "text.ini", std::ios::binary);
            out << sources[owner];
        }
        TFXStringTableClass table;
        table.LoadFiles(dir_.c_str(), true);
        table.SaveCompiledFile(dir_.c_str());
    }
    const std::string& Dir() const { return dir_; }
    const std::vector<objectID_c>& Ids() const { return ids_; }

private:
    // Must stay declared before dir_, whose initialiser calls folder_.Path(); members are
    // initialised in declaration order.
    tfxkit::tempFolder_c folder_;
    std::string dir_ = folder_.Path() + "/";
    std::vector<objectID_c> ids_;
};

textFolder_c& Folder() {
    // Built on the first call and shared from then on. The benchmarks call this ahead of their
    // loops, so writing the files is not timed.
    static textFolder_c folder;
    return folder;
}

void BM_LoadSources(benchmark::State& state) {
    const std::string& dir = Folder().Dir();
    for (auto _ : state) {
        // A new table for each pass, so each load starts from an empty one; making and destroying
        // it is part of the measured time.
        TFXStringTableClass table;
        table.LoadFiles(dir.c_str(), true);
        if (table.GetStringCount() != kTexts) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_LoadSources)->Unit(benchmark::kMillisecond);

void BM_LoadCompiled(benchmark::State& state) {
    const std::string& dir = Folder().Dir();
    for (auto _ : state) {
        TFXStringTableClass table;
        table.LoadCompiledFile(dir.c_str());
        if (table.GetStringCount() != kTexts) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_LoadCompiled)->Unit(benchmark::kMillisecond);

void BM_Lookups(benchmark::State& state) {
    TFXStringTableClass table;
    table.LoadCompiledFile(Folder().Dir().c_str());
    const std::vector<objectID_c>& ids = Folder().Ids();
    for (auto _ : state) {
        size_t found = 0;
        for (int k = 0; k < kLookups; ++k) {
            // 7919 has no factor in common with 20000, so the steps jump about the table (0, 7919,
            // 15838, 3757, ...) and reach each id once in 20000 lookups, five times in a pass.
            const char* text = table.GetText(ids[(static_cast<size_t>(k) * 7919u) % ids.size()]);
            found += text != nullptr;
        }
        benchmark::DoNotOptimize(found);
        // Each id was written to the sources, so a single null answer makes the run fail instead
        // of reporting a time for misses.
        if (found != static_cast<size_t>(kLookups)) state.SkipWithError("a lookup missed");
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_Lookups)->Unit(benchmark::kMillisecond);

}  // namespace
