// Game-data files: equipment records and picture names, scenario information,
// art maps and the high scores.
#include "DataFiles.h"

#include <cstdio>

#include "DataPaths.h"
#include "UserError.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "highScore_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Closes the file when it goes.
class openFile_c {
public:
    // OPEN_EXISTING never creates a file. With the default share of 0, no one else can open the
    // file while this object holds it.
    explicit openFile_c(const std::string& path, DWORD share = 0, DWORD flags = FILE_ATTRIBUTE_NORMAL)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr)) {}
    ~openFile_c() {
        if (IsOpen()) CloseHandle(handle_);
    }
    // A copy would close the same handle a second time.
    openFile_c(const openFile_c&) = delete;
    openFile_c& operator=(const openFile_c&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

void DebugLine(const std::string& text) { OutputDebugStringA((text + "\n").c_str()); }

}  // namespace

// A missing file only logs a warning and returns true, leaving the equipment table untouched; a
// file of the wrong size brings up the fatal popup and returns false.
bool LoadEquipmentFile() {
    std::string path = gFolders.gameData + "TFXEquip.XC";
    openFile_c file(path);
    if (!file.IsOpen()) {
        DebugLine("WARN: LoadEquipmentFile(): " + path + " cannot be opened; no equipment records read");
        return true;
    }
    DWORD size = GetFileSize(file.Get(), nullptr);
    // With 64-byte records, 6400 bytes pass as 100 records, while 6410 leave a remainder of 10 and
    // are refused.
    if (size == INVALID_FILE_SIZE || size == 0 || size % equipment_c::kRecordSize != 0) {
        DebugLine("ERROR: LoadEquipmentFile(): " + path + " holds " + std::to_string(size) +
                  " bytes, not a whole number of 64-byte records");
        ShowUserErrorFatal(kMsgEquipmentFileDamaged);
        return false;
    }
    // The table reader takes at most 1000 records, the first 64000 bytes.
    equipment_c::LoadEquipmentTable(file.Get());
    return true;
}

// The old table goes first, so after any failure the table is empty rather than stale. The path is
// set after Free, which clears it, and so stays known even when the file cannot be read.
void EquipPictureTableClass::Load(const std::string& path) {
    Free();
    m_path = path;
    openFile_c file(path);
    if (!file.IsOpen()) return;
    DWORD size = GetFileSize(file.Get(), nullptr);
    if (size == INVALID_FILE_SIZE) return;
    // The division rounds down, so an incomplete record at the end of the file is ignored.
    uint32_t count = size / kRecordSize;
    std::vector<char> records(static_cast<size_t>(count) * kRecordSize);
    DWORD read = 0;
    if (count == 0 || !ReadFile(file.Get(), records.data(), static_cast<DWORD>(records.size()), &read, nullptr) ||
        read != records.size()) {
        return;
    }
    // Each name ends within its own 40 bytes, whatever the file holds.
    for (uint32_t i = 0; i < count * 4; ++i) records[static_cast<size_t>(i) * kNameSize + kNameSize - 1] = '\0';
    // The members change only here, after a whole read, so m_count always matches the records
    // held.
    m_records.swap(records);
    m_count = count;
}

void EquipPictureTableClass::Free() {
    m_records.clear();
    // clear() alone keeps the vector's memory; this asks for it to be given back.
    m_records.shrink_to_fit();
    m_count = 0;
    m_path.clear();
}

// The pointer leads into m_records, so it holds only until the next Load or Free. kSparePicture is
// itself a valid slot; anything outside the table gives null.
const char* EquipPictureTableClass::Name(uint32_t record, int slot) const {
    if (record >= m_count || slot < 0 || slot > kSparePicture) return nullptr;
    return m_records.data() + static_cast<size_t>(record) * kRecordSize + static_cast<size_t>(slot) * kNameSize;
}

// The name is checked before it becomes part of a path. The name "Alpha" opens "AlphaScen.scn" in
// the game-data folder, and other readers may have that file open at the same time.
bool LoadScenarioInfo(const char* baseName) {
    if (!IsPlainFileName(baseName)) return false;
    openFile_c file(gFolders.gameData + baseName + "Scen.scn", FILE_SHARE_READ, FILE_FLAG_SEQUENTIAL_SCAN);
    if (!file.IsOpen()) return false;
    return quorGetPointer_c().ScenInfo()->LoadScenInfo(file.Get()) != 0;
}

bool LoadArtMapFile(const char* artName) {
    if (!IsPlainFileName(artName)) return false;
    openFile_c file(gFolders.gameData + artName + "ArtMap.amp");
    if (!file.IsOpen()) return false;
    return quorGetPointer_c().Map()->m_artMap.LoadArtMap(file.Get()) != 0;
}

namespace {

const char kHighScoreFile[] = "Highscores.ini";

}  // namespace

// The table is set to its initial state before the file is tried, so a missing file is no error:
// it returns true with the fresh table.
bool ReadHighScoreFile() {
    highScore_c* table = quorGetPointer_c().HighScore();
    table->InitHighScores();
    const std::string path = gFolders.gameData + kHighScoreFile;
    openFile_c file(path);
    if (!file.IsOpen()) return true;
    if (table->LoadHighScores(file.Get())) return true;
    DebugLine("ERROR: ReadHighScoreFile(): " + path + " is damaged; the high scores start empty");
    return false;
}

bool WriteHighScoreFile() {
    const std::string path = gFolders.gameData + kHighScoreFile;
    safeFileWriter_c writer(path.c_str());
    // The tests run left to right and stop at the first failure, so Commit is reached only when
    // the file opened and the whole table was saved.
    if (!writer.IsOpen() || !quorGetPointer_c().HighScore()->SaveHighScores(writer.Handle()) || !writer.Commit()) {
        DebugLine("ERROR: WriteHighScoreFile(): " + path + " could not be written; the old file stays as it was");
        return false;
    }
    return true;
}
