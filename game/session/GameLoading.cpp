// Bringing a scenario or a saved game, and a campaign definition, into the
// rules library.
#include <cstdio>
#include <string>

#include "DataFiles.h"
#include "DataPaths.h"
#include "GameStart.h"
#include "RenderBridge.h"
#include "SavedGames.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// The art name field of the scenario information.
constexpr short kArtNameSize = 260;

void DebugLine(const std::string& text) { OutputDebugStringA((text + "\n").c_str()); }

// Turns the platform's INVALID_HANDLE_VALUE into null, so that callers have one simple test for
// failure. A caller that gets a handle must close it.
HANDLE OpenForReading(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

}  // namespace

bool LoadGameOrScenario(const char* name, bool savedGame, uint32_t gameMode) {
    // Checked before the name becomes part of a path, so it cannot lead out of the chosen folder.
    if (!IsPlainFileName(name)) {
        DebugLine(std::string("ERROR: LoadGameOrScenario(): \"") + (name ? name : "") + "\" is not a plain file name");
        return false;
    }
    std::string path;
    if (savedGame) {
        bool autosave = std::string(name) == "AutoSave";
        if (!autosave) RestoreAutoSaveCompanion(name, gameMode);
        // For a save named "Alpha" the file is "Alpha.sav" in the mode's folder; "AutoSave" has
        // its own ending and gets no companion restored.
        path = SaveFolderOfMode(gameMode) + (autosave ? std::string("AutoSave.ato") : std::string(name) + ".sav");
    } else {
        path = gFolders.gameData + name + "Scen.scn";
    }
    HANDLE file = OpenForReading(path);
    if (file == nullptr) {
        DebugLine("ERROR: LoadGameOrScenario(): " + path + " cannot be opened");
        return false;
    }
    quorGetPointer_c access;
    scenInfo_c* info = access.ScenInfo();
    bool ok = info->LoadScenInfo(file) != 0;
    if (ok) {
        // One byte more than the size passed on, zero-filled, so the name stays terminated even
        // when all 260 characters are used.
        char art[kArtNameSize + 1] = {};
        info->GetMapArtName(art, kArtNameSize);
        if (!LoadArtMapFile(art)) DebugLine("WARN: LoadGameOrScenario(): the art map of " + path + " was not read");
        // Reading the information moved the file position. The full load below reads the same file
        // from its start, so a failed rewind counts as a failed load.
        ok = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0;
    } else {
        DebugLine("ERROR: LoadGameOrScenario(): the scenario information of " + path + " cannot be read");
    }
    if (ok) ok = savedGame ? ReadSaveBody(file) : info->LoadScenario(file, 0) != 0;
    CloseHandle(file);
    SendWeatherState();
    // The campaign id comes from the save just read, so this must follow ReadSaveBody. A missing
    // campaign file does not change the result.
    if (ok && savedGame && access.GameInfo()->GetCampaignYN()) {
        LoadCampaignFile(access.CampaignHistory()->GetCampaignID().GetID());
    }
    return ok;
}

bool LoadCampaignFile(unsigned number) {
    char leaf[32];
    std::snprintf(leaf, sizeof leaf, "TFXCmpn%u.cmp", number);
    std::string path = gFolders.gameData + leaf;
    // Its callers go on without it: a campaign that cannot be read shows as
    // a campaign without its next scenario.
    HANDLE file = OpenForReading(path);
    if (file == nullptr) return false;
    bool ok = quorGetPointer_c().Campaign()->LoadCampaign(file) != 0;
    CloseHandle(file);
    return ok;
}
