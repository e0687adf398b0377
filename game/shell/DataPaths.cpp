// The program folder and its sub-folders.
#include "DataPaths.h"

#include <vector>

#include "win/winapi.h"

// Builds the full paths of the game's folders from the place of the running program, and tests or
// makes those folders on disk. BuildDataPaths has to run first, since FindMissingDataFolder and
// MakeWritableFolders put gFolders.program before each relative name. Both report a folder by that
// relative name and success by an empty string.
ProgramFolders gFolders;

namespace {

// Folder names below the program folder, in the order the game names them.
constexpr const char* kArt = "2DArt/";
constexpr const char* kLanguage = "Language/Current/";
constexpr const char* kGameData = "GameData/";
constexpr const char* kRenderArt = "RendrArt/";
constexpr const char* kSound = "Sound/";
constexpr const char* kScreenShots = "ScrShots/";
constexpr const char* kSavesCampaign = "Saves/Campaign/";
constexpr const char* kSavesSingle = "Saves/SingleScen/";
constexpr const char* kSavesMultiplayer = "Saves/Multiplayer/";

std::string ProgramFolderOfModule() {
    std::vector<char> path(4096, '\0');
    // GetModuleFileNameA returns the buffer size when the path was cut off, so a length of 4096 is
    // refused like a failure and the current folder is used.
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) return "./";
    std::string full(path.data(), length);
    size_t slash = full.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : full.substr(0, slash + 1);
}

// Makes every missing folder along the path; false when one cannot be made.
bool MakeFolderPath(const std::string& folder) {
    // The search starts at 1 so that a leading '/' is no part of its own. Each later '/' ends one
    // part: "/g/Saves/Campaign/" gives /g, /g/Saves and /g/Saves/Campaign, and without the final
    // '/' the last would not be made.
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
        std::string part = folder.substr(0, at);
        if (FolderExists(part)) continue;
        if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    // A file of the same name passes the loop as already existing; this last check refuses it.
    return FolderExists(folder);
}

}  // namespace

std::string ProgramFolders::UnderProgram(const std::string& folder) const {
    bool absolute = (!folder.empty() && folder[0] == '/') || (folder.size() >= 2 && folder[1] == ':');
    return absolute ? folder : program + folder;
}

void BuildDataPaths() {
    ProgramFolders f;
    f.program = ProgramFolderOfModule();
    f.art = f.program + kArt;
    f.language = f.program + kLanguage;
    f.gameData = f.program + kGameData;
    f.renderArt = f.program + kRenderArt;
    f.sound = f.program + kSound;
    f.screenShots = f.program + kScreenShots;
    f.savesCampaign = f.program + kSavesCampaign;
    f.savesSingle = f.program + kSavesSingle;
    f.savesMultiplayer = f.program + kSavesMultiplayer;
    // The two configured folders are carried over, because a fresh ProgramFolders holds their
    // defaults and the assignment below replaces everything.
    f.videoSetting = gFolders.videoSetting;
    f.musicSetting = gFolders.musicSetting;
    gFolders = f;
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string FindMissingDataFolder() {
    for (const char* folder : {kArt, kLanguage, kGameData}) {
        if (!FolderExists(gFolders.program + folder)) return folder;
    }
    return "";
}

std::string MakeWritableFolders() {
    for (const char* folder : {kScreenShots, kSavesCampaign, kSavesSingle, kSavesMultiplayer}) {
        if (!MakeFolderPath(gFolders.program + folder)) return folder;
    }
    return "";
}
