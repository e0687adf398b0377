// The scenario header and the whole scenario body in files: the scenario
// file and the first part of a saved game. A body is read into memory whole
// and decoded into copies of the tables; only a complete and usable body is
// then stored, so a short or damaged file leaves the game as it was.
#include <memory>
#include <vector>

#include "artMapDef_c.h"
#include "bufferFile_c.h"
#include "entireMap_c.h"
#include "fileField.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

using namespace fileField;

bool ReadGroup(fileHandle_c* f, battleGroup_t& g) {
    bool ok = Read(f, g.activation) && Read(f, g.countdown) && ReadBlock(f, g.spare1, sizeof g.spare1) &&
              Read(f, g.side) && Read(f, g.moveTogetherYN) && Read(f, g.existsYN) && Read(f, g.movedAlreadyYN) &&
              ReadBlock(f, g.spare2, sizeof g.spare2) && Read(f, g.curFocus);
    for (coord_t& focus : g.focus) ok = ok && Read(f, focus);
    return ok && ReadBlock(f, g.spare3, sizeof g.spare3);
}

bool WriteGroup(fileHandle_c* f, const battleGroup_t& g) {
    bool ok = Write(f, g.activation) && Write(f, g.countdown) && WriteBlock(f, g.spare1, sizeof g.spare1) &&
              Write(f, g.side) && Write(f, g.moveTogetherYN) && Write(f, g.existsYN) && Write(f, g.movedAlreadyYN) &&
              WriteBlock(f, g.spare2, sizeof g.spare2) && Write(f, g.curFocus);
    for (const coord_t& focus : g.focus) ok = ok && Write(f, focus);
    return ok && WriteBlock(f, g.spare3, sizeof g.spare3);
}

}  // namespace

bool scenInfo_c::DecodeHeader(void* file) {
    fileHandle_c* f = AsFileHandle(file);
    // The objectives id comes before the briefing id on disk.
    bool ok = Read(f, m_name) && Read(f, m_description) && Read(f, m_objectives) && Read(f, m_briefing) &&
              ReadBlock(f, m_artName, kArtNameSize) && Read(f, m_scenarioNumber) && Read(f, m_campaignScenYN) &&
              Read(f, m_standAloneScenYN) && Read(f, m_multiPlayerScenYN) && Read(f, m_latitude) && Read(f, m_ground) &&
              Read(f, m_sky) && Read(f, m_front) && Read(f, m_frontDuration) &&
              ReadBlock(f, m_frontSpare, sizeof m_frontSpare) && Read(f, m_day) && Read(f, m_month) &&
              Read(f, m_year) && Read(f, m_totalTurns) && Read(f, m_targetTurn) && Read(f, m_bonusPoints) &&
              Read(f, m_triggerSafeTurn) && Read(f, m_triggerStopTurn) && Read(f, m_triggerDump[0]) &&
              Read(f, m_triggerDump[1]) && ReadBlock(f, m_exitsPrimary, kSides) &&
              ReadBlock(f, m_exitsSecondary, kSides);
    for (battleGroup_t& group : m_battleGroups) ok = ok && ReadGroup(f, group);
    ok = ok && Read(f, m_firstPlayer) && Read(f, m_surprisedYN) && ReadBlock(f, m_reserved, sizeof m_reserved);
    if (!ok) return false;
    // The art-map name becomes part of a file name: it must end in its field
    // and may not lead out of the data folder.
    TerminateText(m_artName, kArtNameSize);
    return artMapDef_c::IsArtNameSafeYN(m_artName) != 0;
}

signed char scenInfo_c::LoadScenInfo(void* file) {
    std::vector<unsigned char> bytes;
    if (!ReadExactly(AsFileHandle(file), bytes, kHeaderSize)) return 0;
    bufferFile_c image(bytes);
    scenInfo_c header(*this);
    if (!header.DecodeHeader(&image)) return 0;
    *this = header;
    return 1;
}

signed char scenInfo_c::SaveScenInfo(void* file) const {
    fileHandle_c* f = AsFileHandle(file);
    bool ok = Write(f, m_name) && Write(f, m_description) && Write(f, m_objectives) && Write(f, m_briefing) &&
              WriteBlock(f, m_artName, kArtNameSize) && Write(f, m_scenarioNumber) && Write(f, m_campaignScenYN) &&
              Write(f, m_standAloneScenYN) && Write(f, m_multiPlayerScenYN) && Write(f, m_latitude) &&
              Write(f, m_ground) && Write(f, m_sky) && Write(f, m_front) && Write(f, m_frontDuration) &&
              WriteBlock(f, m_frontSpare, sizeof m_frontSpare) && Write(f, m_day) && Write(f, m_month) &&
              Write(f, m_year) && Write(f, m_totalTurns) && Write(f, m_targetTurn) && Write(f, m_bonusPoints) &&
              Write(f, m_triggerSafeTurn) && Write(f, m_triggerStopTurn) && Write(f, m_triggerDump[0]) &&
              Write(f, m_triggerDump[1]) && WriteBlock(f, m_exitsPrimary, kSides) &&
              WriteBlock(f, m_exitsSecondary, kSides);
    for (const battleGroup_t& group : m_battleGroups) ok = ok && WriteGroup(f, group);
    ok = ok && Write(f, m_firstPlayer) && Write(f, m_surprisedYN) && WriteBlock(f, m_reserved, sizeof m_reserved);
    return ok ? 1 : 0;
}

namespace {

// Copies of the tables a scenario body fills, decoded before anything is
// stored. Each starts as the table it stands for, so fields a body does not
// carry (the portrait ids of a scenario file) keep their values as they
// would if the body were read in place.
struct scenarioImage_t {
    std::unique_ptr<scenInfo_c> header;
    std::unique_ptr<leader_c[]> leaders;
    std::unique_ptr<player_c[]> players;
    std::unique_ptr<playMap_c> playMap;
    std::unique_ptr<scenMapDef_c> scenMap;
    std::unique_ptr<unit_c[]> units;

    scenarioImage_t(const scenInfo_c& currentHeader) {
        quorGetPointer_c access;
        header = std::make_unique<scenInfo_c>(currentHeader);
        leaders = std::make_unique<leader_c[]>(kMaxLeaders);
        for (unsigned short i = 0; i < kMaxLeaders; ++i) leaders[i] = *access.Leader(quorGetPointer_c::LeaderId(i), 1);
        players = std::make_unique<player_c[]>(kMaxPlayers);
        for (unsigned short i = 0; i < kMaxPlayers; ++i) players[i] = *access.Player(quorGetPointer_c::PlayerId(i), 1);
        playMap = std::make_unique<playMap_c>(access.Map()->m_playMap);
        scenMap = std::make_unique<scenMapDef_c>(access.Map()->m_scenMap);
        units = std::make_unique<unit_c[]>(kMaxUnits);
        for (unsigned short i = 0; i < kMaxUnits; ++i) units[i] = *access.Unit(quorGetPointer_c::UnitId(i), 1);
    }

    bool Decode(fileHandle_c* f, signed char savedGameYN) {
        if (!header->DecodeHeader(f)) return false;
        for (int i = 0; i < kMaxLeaders; ++i)
            if (!leaders[i].LoadLeaders(f, savedGameYN)) return false;
        for (int i = 0; i < kMaxPlayers; ++i)
            if (!players[i].LoadPlayer(f)) return false;
        if (!playMap->LoadPlayMap(f)) return false;
        if (!scenMap->LoadScenMap(f, savedGameYN)) return false;
        for (int i = 0; i < kMaxUnits; ++i)
            if (!units[i].LoadUnit(f)) return false;
        return true;
    }

    void Store(scenInfo_c& target) const {
        quorGetPointer_c access;
        target = *header;
        for (unsigned short i = 0; i < kMaxLeaders; ++i) *access.Leader(quorGetPointer_c::LeaderId(i), 1) = leaders[i];
        for (unsigned short i = 0; i < kMaxPlayers; ++i) *access.Player(quorGetPointer_c::PlayerId(i), 1) = players[i];
        access.Map()->m_playMap = *playMap;
        access.Map()->m_scenMap = *scenMap;
        for (unsigned short i = 0; i < kMaxUnits; ++i) *access.Unit(quorGetPointer_c::UnitId(i), 1) = units[i];
    }
};

}  // namespace

signed char scenInfo_c::LoadScenario(void* file, signed char savedGameYN) {
    std::vector<unsigned char> bytes;
    if (!ReadExactly(AsFileHandle(file), bytes, BodySize(savedGameYN))) return 0;
    bufferFile_c body(bytes);
    scenarioImage_t image(*this);
    if (!image.Decode(&body, savedGameYN)) return 0;
    image.Store(*this);

    // The game progress starts for the scenario. A saved game goes on under
    // the weather it was saved with, so every machine that loads it plays on
    // from the same state.
    const int32_t sky = m_sky, front = m_front;
    const uint8_t duration = m_frontDuration;
    quorGetPointer_c().GameInfo()->InitScenGameInfo();
    if (savedGameYN) {
        m_sky = sky;
        m_front = front;
        m_frontDuration = duration;
    }
    return 1;
}

signed char scenInfo_c::SaveScenario(void* file, signed char savedGameYN) const {
    quorGetPointer_c access;
    if (!SaveScenInfo(file)) return 0;
    for (unsigned short i = 0; i < kMaxLeaders; ++i)
        if (!access.Leader(quorGetPointer_c::LeaderId(i), 1)->SaveLeaders(file, savedGameYN)) return 0;
    for (unsigned short i = 0; i < kMaxPlayers; ++i)
        if (!access.Player(quorGetPointer_c::PlayerId(i), 1)->SavePlayer(file)) return 0;
    if (!access.Map()->m_playMap.SavePlayMap(file)) return 0;
    if (!access.Map()->m_scenMap.SaveScenMap(file)) return 0;
    for (unsigned short i = 0; i < kMaxUnits; ++i)
        if (!access.Unit(quorGetPointer_c::UnitId(i), 1)->SaveUnit(file)) return 0;
    return 1;
}
