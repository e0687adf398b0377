// Writing and reading saved games, the autosave and its companions.
#include "SavedGames.h"

#include <cstring>
#include <vector>

#include "DataFiles.h"
#include "DataPaths.h"
#include "GameSetupRecord.h"
#include "ScreenClass.h"
#include "SessionScreens.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "bufferFile_c.h"
#include "campaignHistory_c.h"
#include "fileHandle.h"
#include "gamingInfo_c.h"
#include "littleEndian.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

// ReadSaveBody fills this only after both the rules library and the render engine have accepted a
// save; a refused load leaves the earlier values.
ResumeBlock gResumeBlock;

namespace {

constexpr const char* kAutoSaveName = "AutoSave";
constexpr const char* kAutoSaveFile = "AutoSave.ato";
// A save larger than this is not a save of this game.
constexpr uint32_t kMaxSaveBytes = 8u * 1024u * 1024u;
// The fixed parts of the rules library's part before its campaign history.
constexpr uint32_t kRulesFixedHead = scenInfo_c::kSavedBodySize + gamingInfo_c::kRecordSize + settings_c::kFileSize;

void DebugLine(const std::string& text) { OutputDebugStringA((text + "\n").c_str()); }

// A short write counts as a failure, as does a null file.
bool WriteAll(fileHandle_c* file, const void* data, uint32_t size) {
    return file != nullptr && file->WriteBytes(data, size) == size;
}

void Put32(uint8_t* at, uint32_t value) { littleEndian::EncodeLE(at, value, 4); }
uint32_t Get32(const uint8_t* at) { return littleEndian::DecodeLE(at, 4); }

// The rest of a file from its position, whole; false when it could not be
// read or is too large to be a save.
bool ReadRest(fileHandle_c* file, std::vector<unsigned char>& bytes) {
    int64_t size = file->SizeInBytes();
    // A relative seek of 0 reports the position without moving it. With a size of 1000 and a
    // position of 200, the 800 bytes that remain are read; the size limit applies to those 800 and
    // not to the whole file.
    int64_t here = file->SeekTo(0, 1);
    if (size < 0 || here < 0 || size < here || size - here > kMaxSaveBytes) return false;
    return ReadExactly(file, bytes, static_cast<uint32_t>(size - here));
}

// The size of the rules library's part at the start of the bytes, from the
// played count its campaign history holds; 0 when the bytes cannot hold it.
uint32_t RulesPartSize(const std::vector<unsigned char>& bytes) {
    // The campaign history has no fixed length, so it is loaded into a scratch object just to see
    // how far the reader moves. The result is the fixed head, plus that distance, plus the
    // equipment-seen block that follows. The game's own state is not touched.
    if (bytes.size() < kRulesFixedHead) return 0;
    bufferFile_c rest(bytes.data() + kRulesFixedHead, static_cast<uint32_t>(bytes.size() - kRulesFixedHead));
    campaignHistory_c history;
    fileHandle_c* restFile = &rest;
    if (!history.LoadCampaignHistory(restFile)) return 0;
    return kRulesFixedHead + rest.Position() + gamingInfo_c::kEquipSeenSize;
}

bool SameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The source is read whole and closed before the target is written, so a source that cannot be
// read leaves the target as it was.
bool CopyFileSafely(const std::string& from, const std::string& to) {
    HANDLE file = CreateFileA(from.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
    std::vector<unsigned char> bytes;
    bool read = ReadRest(AsFileHandle(file), bytes);
    CloseHandle(file);
    return read && WriteFileSafely(to.c_str(), bytes.data(), bytes.size());
}

}  // namespace

std::string SaveFolderOfMode(uint32_t gameMode) {
    if (gameMode == gameSetup::kModeMultiplayer) return gFolders.savesMultiplayer;
    if (gameMode == gameSetup::kModeCampaign) return gFolders.savesCampaign;
    return gFolders.savesSingle;
}

// Multiplayer is tested before campaign, so a game with both flags set goes to the multiplayer
// folder.
std::string SaveFolderOfCurrentGame() {
    gamingInfo_c* game = quorGetPointer_c().GameInfo();
    if (game->GetMultiPlayerYN()) return gFolders.savesMultiplayer;
    if (game->GetCampaignYN()) return gFolders.savesCampaign;
    return gFolders.savesSingle;
}

// The order is fixed: the rules part, the setup record, the home screen code, three resume words
// and the engine's state. ReadSaveBody relies on it, so a change here needs the same change there.
bool WriteSaveBody(HANDLE file) {
    fileHandle_c* f = AsFileHandle(file);
    quorGetPointer_c access;
    if (f == nullptr || !access.GameInfo()->SaveGame(f)) return false;
    uint8_t home[4];
    Put32(home, gHomeScreenCode);
    uint8_t resume[12];
    BattleScreenSession* battle = BattleScreenOfSession();
    // Without a current screen the code is 0, and without a battle session the console mode is 2,
    // so the block has the same size in every save.
    Put32(resume, gpCurrentScreen != nullptr ? gpCurrentScreen->m_dwReturnCode : 0);
    Put32(resume + 4, battle != nullptr ? battle->GetConsoleMode() : 2);
    Put32(resume + 8, access.Random()->GetSeed());
    if (!WriteAll(f, gGameSetup.data(), static_cast<uint32_t>(gGameSetup.size())) || !WriteAll(f, home, sizeof home) ||
        !WriteAll(f, resume, sizeof resume)) {
        return false;
    }
    // The engine writes through the same handle, right after the bytes above, so its state must
    // come last. Without an engine the whole save fails.
    return RenderEngine != nullptr && RenderEngine->SaveState(file);
}

bool ReadSaveBody(HANDLE file) {
    fileHandle_c* f = AsFileHandle(file);
    std::vector<unsigned char> bytes;
    if (f == nullptr || !ReadRest(f, bytes)) {
        DebugLine("ERROR: ReadSaveBody(): the save cannot be read");
        return false;
    }
    // The layout is measured before anything is loaded, so a file too short for its rules and
    // program parts is turned away while the running game is still untouched.
    uint32_t rulesSize = RulesPartSize(bytes);
    if (rulesSize == 0 || bytes.size() < rulesSize + kSaveProgramPartSize) {
        DebugLine("ERROR: ReadSaveBody(): the save ends before its program part; nothing is loaded");
        return false;
    }
    bufferFile_c image(bytes);
    fileHandle_c* imageFile = &image;
    if (!quorGetPointer_c().GameInfo()->LoadGame(imageFile)) {
        DebugLine("ERROR: ReadSaveBody(): the rules part of the save is refused");
        return false;
    }
    // LoadGame leaves the image just behind the rules part, which is where the program part
    // begins. The pointer refers into bytes, so that vector must not change before the copies
    // below.
    const unsigned char* program = bytes.data() + image.Position();
    // The program part is stepped over, so that the engine starts reading at its own state.
    image.SeekTo(kSaveProgramPartSize, 1);
    if (RenderEngine == nullptr || !RenderEngine->LoadState(imageFile)) {
        DebugLine("ERROR: ReadSaveBody(): the render engine's part of the save is refused");
        return false;
    }
    // The globals are set last, after both loads have succeeded. The offsets follow the order of
    // writing: the home code at 512, then the return code at 516, the console mode at 520 and the
    // seed at 524.
    std::memcpy(gGameSetup.data(), program, gGameSetup.size());
    gHomeScreenCode = Get32(program + 512);
    gResumeBlock.returnCode = Get32(program + 516);
    gResumeBlock.consoleMode = Get32(program + 520);
    gResumeBlock.seed = Get32(program + 524);
    return true;
}

bool SaveGameFile(const char* name, const char* extension) {
    // The name and extension are checked before they become part of a path, and a null name is
    // printed as empty text.
    if (!IsPlainFileName(name) || !IsPlainFileName(extension)) {
        DebugLine(std::string("ERROR: SaveGameFile(): \"") + (name ? name : "") + "\" is not a plain file name");
        return false;
    }
    std::string path = SaveFolderOfCurrentGame() + name + "." + extension;
    {
        // The writer lives only in this block, so it is finished with the file before the
        // companion is copied. Without Commit the new bytes do not replace an earlier save.
        safeFileWriter_c writer(path.c_str());
        if (!writer.IsOpen() || !WriteSaveBody(writer.Handle()) || !writer.Commit()) {
            DebugLine("ERROR: SaveGameFile(): " + path + " could not be written; an earlier save stays as it was");
            return false;
        }
    }
    // The autosave is the source of the companion, so it gets none itself. A failed copy does not
    // fail the save.
    if (!SameName(name, kAutoSaveName)) CopyAutoSaveCompanion(name);
    return true;
}

bool SaveAutoSave() { return SaveGameFile(kAutoSaveName, "ato"); }
bool SaveLastTurn() { return SaveGameFile("LastTurn", "sav"); }
bool QuickSaveGame() { return SaveGameFile("QuickSave", "sav"); }

// The companion sits beside the save under the same name: QuickSave gets QuickSave.as, a copy of
// the current AutoSave.ato.
bool CopyAutoSaveCompanion(const char* name) {
    if (!IsPlainFileName(name)) return false;
    std::string folder = SaveFolderOfCurrentGame();
    return CopyFileSafely(folder + kAutoSaveFile, folder + name + ".as");
}

void RestoreAutoSaveCompanion(const char* name, uint32_t gameMode) {
    if (!IsPlainFileName(name)) return;
    std::string folder = SaveFolderOfMode(gameMode);
    // If the companion cannot be copied, the existing autosave is deleted, so that one from
    // another game is not taken for part of the restored game.
    if (!CopyFileSafely(folder + name + ".as", folder + kAutoSaveFile)) DeleteFileA((folder + kAutoSaveFile).c_str());
}

bool AutoSaveExists() {
    // Only the campaign and single-game folders are considered here, even in a multiplayer game.
    std::string folder = quorGetPointer_c().GameInfo()->GetCampaignYN() ? gFolders.savesCampaign : gFolders.savesSingle;
    return GetFileAttributesA((folder + kAutoSaveFile).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool LoadMultiplayerSave(const char* name) {
    if (!IsPlainFileName(name)) return false;
    std::string path = gFolders.savesMultiplayer + name + ".sav";
    // The share mode of 0 makes the open fail while another handle holds the file. Once opened,
    // the handle is closed whether or not the load succeeds.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
    bool ok = ReadSaveBody(file);
    CloseHandle(file);
    return ok;
}
