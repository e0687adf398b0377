/*
 * Puts one hosted two-player game into the program's globals and reduces part of them to a hash,
 * so a caller can tell whether an input changed them. The folder, the comms object and the render
 * engine pointer are set up once, while the battle, the set-up record and the session marks are
 * assigned anew on every call. Each global that goes into the hash is among those reassigned, so
 * one input's changes do not carry over into the next comparison.
 */
#include "game/session/sessionFuzzState.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DataPaths.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "SavedGames.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "combat_c.h"
#include "gamingInfo_c.h"
#include "kit/fakes/FakeComms.h"
#include "kit/fakes/FakeRenderEngine.h"
#include "kit/rules/smallScenario.h"
#include "movePathInfo_t.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "win/winapi.h"

namespace {

// The temporary folder, removed when the process ends.
std::string& FuzzFolder() {
    static std::string folder;
    return folder;
}
void RemoveFuzzFolder() {
    std::error_code ignored;
    if (!FuzzFolder().empty()) std::filesystem::remove_all(FuzzFolder(), ignored);
}

// Takes the running value and returns the new one, so calls chain; the multiply after each xor
// makes the order of the bytes count.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

void PrepareSessionFuzzState() {
    static bool ready = false;
    if (!ready) {
        ready = true;
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tfx-session-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        std::string root = made;
        FuzzFolder() = root;
        // Registered after FuzzFolder() has built its static string, so at exit the handler runs
        // before that string is destroyed; registered earlier, it would read a dead object.
        std::atexit(RemoveFuzzFolder);
        for (const char* folder : {"Saves/Multiplayer", "Saves/Campaign", "Saves/SingleScen"}) {
            std::filesystem::create_directories(root + "/" + folder);
        }
        gFolders.program = root + "/";
        gFolders.savesMultiplayer = root + "/Saves/Multiplayer/";
        gFolders.savesCampaign = root + "/Saves/Campaign/";
        gFolders.savesSingle = root + "/Saves/SingleScen/";
        gFolders.gameData = root + "/GameData/";
        gpComms = new TFXCommsClass(OnGameMessage, OnSystemMessage);
        RenderEngine = &FakeRenderEngine::Shared();
    }
    FakeRenderEngine::Shared().Reset();
    FakeRenderEngine::Shared().SetSavedState(std::vector<uint8_t>(kSaveEnginePartSize, 0x5A));
    FakeComms::Get().Reset();
    FakeComms::Get().SetOwnID(1);
    FakeComms::Get().SetThisIsTheHost(true);
    gpComms->m_dpidSelf = 1;
    gpComms->m_dwConnected = 1;
    gpComms->m_nSessionPlayers = 2;
    // Building the battle is cheap and always gives the same state.
    smallScenario::Build();
    quorGetPointer_c access;
    access.GameInfo()->SetGameTurn(1);
    access.GameInfo()->SetActivePlayerID(quorGetPointer_c::PlayerId(0));
    access.GameInfo()->SetMultiPlayerYN(1);
    // What the state builder keeps from one game to the next.
    access.Random()->SetSeed(12345);
    access.Random()->ResetSeed();
    *access.Combat() = combat_c();
    *access.MovePath() = movePathInfo_t{};
    GameSetupRecord setup = MakeCampaignGameSetup(1, 42);
    setup.block.gameMode = gameSetup::kModeMultiplayer;
    // Ids and player numbers run one above the slot: row 0 gets id 1, this machine's own, and row
    // 1 gets id 2 in slot 1.
    for (int i = 0; i < 2; ++i) {
        setup.rows[i].dpID = static_cast<DWORD>(i + 1);
        setup.rows[i].playerNumber = static_cast<uint8_t>(i + 1);
        setup.rows[i].slot = static_cast<uint8_t>(i);
        setup.rows[i].computer = 0;
    }
    gGameSetup = EncodeGameSetupRecord(setup);
    gLocalPlayerID = quorGetPointer_c::PlayerId(0);
    gHomeScreenCode = 26;
    gResumeBlock = ResumeBlock();
    gLeftPlayerID = objectID_c();
    gbPollNetwork = true;
    for (bool& done : gDeploymentDone) done = false;
}

void DrainSessionQueue() {
    MSG msg;
    // Messages are thrown away, not dispatched; without PM_REMOVE the same one would be found
    // again and the loop would not end.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

uint64_t SessionStateHash() {
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, gGameSetup.data(), gGameSetup.size());
    h = Mix(h, &gHomeScreenCode, sizeof gHomeScreenCode);
    h = Mix(h, &gResumeBlock, sizeof gResumeBlock);
    h = Mix(h, &gbPollNetwork, sizeof gbPollNetwork);
    uint32_t left = gLeftPlayerID.GetFullId();
    h = Mix(h, &left, sizeof left);
    return Mix(h, gDeploymentDone, sizeof gDeploymentDone);
}
