// Writes the seed inputs of this folder's fuzz entry points into the folder
// named on the command line: one game message of every id
// (session_gamemessage), and a saved game of the
// small battle (session_savedgame); the fuzz driver cuts and damages them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "SavedGames.h"
#include "game/session/sessionFuzzState.h"
#include "kit/rules/memoryFile.h"
#include "littleEndian.h"
#include "quorGetPointer_c.h"

namespace {

bool Write(const std::filesystem::path& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void Put(std::vector<uint8_t>& m, uint32_t at, uint32_t v) {
    if (at + 4 <= m.size()) littleEndian::EncodeLE(m.data() + at, v, 4);
}

// A message of the id at its size (a chat of a few words), with the ids of
// the sender's unit and player where it names them.
std::vector<uint8_t> Message(uint32_t id, uint8_t sender) {
    uint32_t size = id == MSG_CHAT_ID ? 20 : GameMessageSize(id);
    std::vector<uint8_t> m(1 + size, 0);
    m[0] = sender;
    std::vector<uint8_t> body(size, 0);
    Put(body, 0, id);
    int slot = sender == 2 ? 1 : 0;
    uint32_t unit = quorGetPointer_c::UnitId(static_cast<unsigned short>(slot == 1 ? 2 : 0)).GetFullId();
    uint32_t player = quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)).GetFullId();
    switch (id) {
    case MSG_CHAT_ID: std::memcpy(body.data() + 8, "hello there", 11); break;
    case MSG_LOADGAME_ID: {
        auto record = EncodeGameSetupRecord(MakeCampaignGameSetup(1, 9));
        std::copy(record.begin(), record.end(), body.begin());
        break;
    }
    case MSG_PLAYERDATA_ID: EncodeSessionPlayerRow(SessionPlayerRow(), body.data()); break;
    case MSG_GAMEDATA_ID: EncodeGameDataBlock(GameDataBlock(), body.data()); break;
    case MSG_BIGSAVEGAME_ID:
        Put(body, 8, 1);
        std::memcpy(body.data() + 12, "Duel", 4);
        break;
    case MSG_REQUESTBIGSAVEGAME_ID:
        Put(body, 8, 2);
        std::memcpy(body.data() + 12, "Duel", 4);
        break;
    default:
        Put(body, 8, id >= MSG_BUILDALLUNITS_ID && id <= MSG_PROMOTELEADER_ID ? player : unit);
        if (id == MSG_ENDTURN_ID || id == MSG_ENDINITDEPLOY_ID) Put(body, 8, player);
        Put(body, 12, 0x00050006);
        break;
    }
    std::copy(body.begin(), body.end(), m.begin() + 1);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: session_makeseeds <seed folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    PrepareSessionFuzzState();
    bool ok = true;
    for (uint32_t id = 0; id < kNumGameMessageIds; ++id) {
        // From the other player's machine; the forced result and the combat
        // setting, which only this machine gives, from this one.
        const uint8_t sender = id == MSG_FORCERESULT_ID || id == MSG_CHEAT_ID ? 0 : 2;
        {
            ok = ok &&
                 Write(root / "session_gamemessage",
                       std::string(GameMessageName(id)) + "_" + std::to_string(sender) + ".msg", Message(id, sender));
        }
    }
    memoryFile_c save;
    ok = ok && WriteSaveBody(&save);
    std::vector<uint8_t> bytes = save.Bytes();
    ok = ok && Write(root / "session_savedgame", "small.sav", bytes);
    return ok ? 0 : 1;
}
