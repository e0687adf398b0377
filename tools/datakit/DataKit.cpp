// The kit's run: sources in, staged files written and checked through the
// game's readers, then moved into the program folder.
#include "DataKit.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "ArtOutput.h"
#include "EquipmentTable.h"
#include "GameDataFiles.h"
#include "Manifest.h"
#include "MovieMaker.h"
#include "MusicWriter.h"
#include "OutputFiles.h"
#include "Painters.h"
#include "RendrFiles.h"
#include "SoundWriter.h"
#include "TextSources.h"
#include "Verify.h"

namespace fs = std::filesystem;

namespace datakit {

namespace {

// Files written below the staging folder, by their path in the program folder.
class Stage {
public:
    explicit Stage(std::string root) : root_(std::move(root)) {
        std::error_code ec;
        fs::remove_all(root_, ec);
        MakeFolder(root_);
    }
    ~Stage() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::string& Root() const { return root_; }
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

    void Put(const std::string& relative, const std::vector<uint8_t>& bytes) {
        WriteFileBytes(Path(relative), bytes);
        files_.push_back(relative);
    }
    void PutText(const std::string& relative, const std::string& text) {
        Put(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A file another library's writer put into the staging folder itself.
    void Adopt(const std::string& relative) { files_.push_back(relative); }
    const std::vector<std::string>& Files() const { return files_; }

    // Moves every staged file into the program folder.
    void Commit(const std::string& programDir) const {
        for (const std::string& relative : files_) {
            fs::path target = fs::path(programDir) / relative;
            MakeFolder(target.parent_path().string());
            std::error_code ec;
            fs::rename(Path(relative), target, ec);
            if (ec) throw SourceError(target.string() + ": cannot be written (" + ec.message() + ")");
        }
    }

private:
    std::string root_;
    std::vector<std::string> files_;
};

// Every picture of the manifest, painted on worker threads (each picture is
// made from its own line alone, so the bytes do not depend on the order).
void WriteArt(const Manifest& manifest, const EquipmentTable& equipment, Stage& stage) {
    struct Job {
        ArtEntry entry;
        ArtContext context;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    std::vector<Job> jobs;
    for (const ArtEntry& entry : manifest.art) {
        if (entry.name.find("%03d") == std::string::npos) {
            jobs.push_back({entry, {}, {}, {}});
            continue;
        }
        for (const EquipmentRecord& record : equipment.records) {
            Job job{entry, {}, {}, {}};
            char number[8];
            std::snprintf(number, sizeof number, "%03d", record.number);
            job.entry.name.replace(job.entry.name.find("%03d"), 4, number);
            job.entry.equipNumber = record.number;
            job.context.equipment = &record;
            jobs.push_back(std::move(job));
        }
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].bytes = PackPicture(PaintArt(jobs[i].entry, jobs[i].context), jobs[i].entry);
            } catch (const std::exception& error) {
                jobs[i].error = error.what();
            }
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (Job& job : jobs) {
        if (!job.error.empty()) throw SourceError(job.error);
        stage.Put(std::string(kArtFolder) + "/" + job.entry.name, job.bytes);
    }
}

// Files made one per worker thread (movies and music: few and long), put
// into a folder of the stage in the manifest's order.
template <class Entry, class Make>
void WriteEach(const std::vector<Entry>& entries, const char* folder, Make make, Stage& stage) {
    std::vector<std::vector<uint8_t>> bytes(entries.size());
    std::vector<std::string> errors(entries.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < entries.size(); ++i)
        threads.emplace_back([&, i] {
            try {
                bytes[i] = make(entries[i]);
            } catch (const std::exception& error) {
                errors[i] = error.what();
            }
        });
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!errors[i].empty()) throw SourceError(errors[i]);
        stage.Put(std::string(folder) + "/" + entries[i].name, bytes[i]);
    }
}

// The score files the music lines name, each read once.
std::map<std::string, Score> ReadScores(const Manifest& manifest, const std::string& dataDir) {
    std::map<std::string, Score> scores;
    for (const MusicEntry& piece : manifest.music) {
        if (!scores.count(piece.source)) scores[piece.source] = ReadScore(dataDir + "/" + piece.source, piece.source);
        if (!scores[piece.source].count(piece.theme))
            throw SourceError(piece.where, "no theme \"" + piece.theme + "\" in " + piece.source);
    }
    return scores;
}

}  // namespace

KitResult RunDataKit(const KitOptions& options) {
    const std::string data = options.dataDir;
    auto source = [&](const std::string& relative) { return data + "/" + relative; };
    Manifest manifest = ReadManifest(source("manifest.txt"), "manifest.txt");
    for (const ArtEntry& entry : manifest.art)
        if (FindPainter(entry.painter) == nullptr) entry.Fail("unknown painter \"" + entry.painter + "\"");

    CheckRendrLines(manifest);
    const std::map<std::string, Score> scores = ReadScores(manifest, data);

    const DataFileEntry* equipmentEntry = manifest.FindData("equipment");
    if (equipmentEntry == nullptr) throw SourceError("manifest.txt: no equipment line");
    EquipmentTable equipment = ReadEquipmentTable(source(equipmentEntry->source), equipmentEntry->source);

    MakeFolder(options.programDir);
    Stage stage(options.programDir + "/.datakit-stage");

    // Game data: equipment, art maps, scenarios, zones.
    GameDataSet gameData = BuildGameData(manifest, equipment, data);
    for (const auto& [path, bytes] : gameData.files) stage.Put(path, bytes);

    // Texts: the authored sources with the generated sections.
    TextSet texts = BuildTexts(manifest, equipment, gameData, data);
    for (const auto& [path, text] : texts.files) stage.PutText(path, text);

    // Everything goes back through the game's readers before it is kept: the
    // data first, so a bad source is refused before the pictures are painted.
    VerifyData(manifest, equipment, gameData, texts, stage.Root());

    WriteArt(manifest, equipment, stage);
    for (const SoundEntry& sound : manifest.sounds)
        stage.Put(std::string(kSoundFolder) + "/" + sound.name, SynthesiseSound(sound));
    WriteEach(
        manifest.movies, kVideoFolder, [](const MovieEntry& movie) { return MakeMovie(movie); }, stage);
    WriteEach(
        manifest.music, kMusicFolder,
        [&](const MusicEntry& piece) { return SynthesiseMusic(piece, scores.at(piece.source)); }, stage);
    // The render engine's meshes, from the art maps checked above, and its art.
    for (const std::string& file : WriteRendrFiles(manifest, stage.Root())) stage.Adopt(file);
    VerifyMedia(manifest, equipment, gameData, stage.Root());
    VerifyRendrFiles(manifest, gameData, stage.Root());

    stage.Commit(options.programDir);
    for (const std::string& folder : manifest.folders) MakeFolder(options.programDir + "/" + folder);
    KitResult result;
    result.files = stage.Files();
    std::sort(result.files.begin(), result.files.end());
    return result;
}

}  // namespace datakit
