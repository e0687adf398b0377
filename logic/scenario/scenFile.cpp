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

template <class Stream, class Group>
bool GroupFields(Stream& s, Group& g) {
    return s(g.activation, g.countdown)
        .Block(g.spare1)(g.side, g.moveTogetherYN, g.existsYN, g.movedAlreadyYN)
        .Block(g.spare2)(g.curFocus, g.focus)
        .Block(g.spare3)
        .Ok();
}

// The header of a scenario file and of a saved game's body. The objectives
// id comes before the briefing id on disk.
template <class Stream, class Header>
bool HeaderFields(Stream& s, Header& h) {
    s(h.m_name, h.m_description, h.m_objectives, h.m_briefing)
        .Block(h.m_artName)(h.m_scenarioNumber, h.m_campaignScenYN, h.m_standAloneScenYN, h.m_multiPlayerScenYN,
                            h.m_latitude, h.m_ground, h.m_sky, h.m_front, h.m_frontDuration)
        .Block(h.m_frontSpare)(h.m_day, h.m_month, h.m_year, h.m_totalTurns, h.m_targetTurn, h.m_bonusPoints,
                               h.m_triggerSafeTurn, h.m_triggerStopTurn, h.m_triggerDump)
        .Block(h.m_exitsPrimary)
        .Block(h.m_exitsSecondary);
    for (auto& group : h.m_battleGroups)
        if (!GroupFields(s, group)) return false;
    return s(h.m_firstPlayer, h.m_surprisedYN).Block(h.m_reserved).Ok();
}

}  // namespace

bool scenInfo_c::DecodeHeader(void* file) {
    fileField::reader_c in(AsFileHandle(file));
    if (!HeaderFields(in, *this)) return false;
    // The art-map name becomes part of a file name: it must end in its field
    // and may not lead out of the data folder.
    fileField::TerminateText(m_artName, kArtNameSize);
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
    fileField::writer_c out(AsFileHandle(file));
    return HeaderFields(out, *this) ? 1 : 0;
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
