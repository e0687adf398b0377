#include "kit/rules/stateHash.h"

#include "entireMap_c.h"
#include "equipment_c.h"
#include "fileField.h"
#include "fileHandle.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// A write-only handle that folds every byte written into the hash.
class hashFile_c : public fileHandle_c {
public:
    uint32_t ReadBytes(void*, uint32_t) override { return 0; }
    uint32_t WriteBytes(const void* buffer, uint32_t count) override {
        const unsigned char* b = static_cast<const unsigned char*>(buffer);
        for (uint32_t i = 0; i < count; ++i) {
            m_hash ^= b[i];
            m_hash *= 1099511628211ull;
        }
        return count;
    }
    int64_t SeekTo(int64_t, int) override { return -1; }
    int64_t SizeInBytes() override { return 0; }
    uint64_t Hash() const { return m_hash; }

private:
    uint64_t m_hash = 1469598103934665603ull;
};

template <class T>
void Put(hashFile_c& h, const T& value) {
    fileField::Write(&h, value);
}

void PutBlock(hashFile_c& h, const void* bytes, uint32_t count) { fileField::WriteBlock(&h, bytes, count); }

void HashGameInfo(hashFile_c& h, const gamingInfo_c& g) {
    Put(h, g.m_gameTurn);
    Put(h, g.m_activePlayer);
    Put(h, g.m_activeUnit);
    Put(h, g.m_activeSide);
    Put(h, g.m_viewingSide);
    Put(h, g.m_winningSide);
    Put(h, g.m_victoryLevel);
    Put(h, g.m_multiplayerYN);
    Put(h, g.m_mostCommonClass);
    Put(h, g.m_secondCommonClass);
    for (const auto& row : g.m_modifiers)
        for (difficultyAdjustment_e level : row) Put(h, level);
    Put(h, g.m_gameRating);
    Put(h, g.m_campaignYN);
    Put(h, g.m_undoYN);
    Put(h, g.m_scenOverYN);
    Put(h, g.m_enquireContinueYN);
    Put(h, g.m_wasReinforcementsYN);
    PutBlock(h, g.m_reserved, sizeof g.m_reserved);
}

void HashScenInfo(hashFile_c& h, const scenInfo_c& s) {
    Put(h, s.m_name);
    Put(h, s.m_description);
    Put(h, s.m_briefing);
    Put(h, s.m_objectives);
    PutBlock(h, s.m_artName, sizeof s.m_artName);
    Put(h, s.m_scenarioNumber);
    Put(h, s.m_campaignScenYN);
    Put(h, s.m_standAloneScenYN);
    Put(h, s.m_multiPlayerScenYN);
    Put(h, s.m_latitude);
    Put(h, s.m_ground);
    Put(h, s.m_sky);
    Put(h, s.m_front);
    Put(h, s.m_frontDuration);
    Put(h, s.m_day);
    Put(h, s.m_month);
    Put(h, s.m_year);
    Put(h, s.m_totalTurns);
    Put(h, s.m_targetTurn);
    Put(h, s.m_bonusPoints);
    Put(h, s.m_triggerSafeTurn);
    Put(h, s.m_triggerStopTurn);
    for (int16_t v : s.m_triggerDump) Put(h, v);
    PutBlock(h, s.m_exitsPrimary, sizeof s.m_exitsPrimary);
    PutBlock(h, s.m_exitsSecondary, sizeof s.m_exitsSecondary);
    for (const battleGroup_t& g : s.m_battleGroups) {
        Put(h, g.activation);
        Put(h, g.countdown);
        Put(h, g.side);
        Put(h, g.moveTogetherYN);
        Put(h, g.existsYN);
        Put(h, g.movedAlreadyYN);
        Put(h, g.curFocus);
        for (const coord_t& focus : g.focus) Put(h, focus);
    }
    Put(h, s.m_firstPlayer);
    Put(h, s.m_surprisedYN);
    PutBlock(h, s.m_reserved, sizeof s.m_reserved);
}

void HashMovePath(hashFile_c& h, const movePathInfo_t& m) {
    auto sections = [&h](const movePathSection_t* list) {
        for (int i = 0; i < movePathInfo_t::kSections; ++i) {
            Put(h, list[i].hex);
            Put(h, list[i].firstRevealed);
            Put(h, list[i].lastRevealed);
            Put(h, list[i].seenYN);
        }
    };
    sections(m.forward);
    sections(m.moveBack);
    for (const objectID_c& id : m.revealed) Put(h, id);
    Put(h, m.revealedCount);
    Put(h, m.forwardCount);
    Put(h, m.moveBackCount);
    Put(h, m.result);
    Put(h, m.blockingUnit);
    Put(h, m.secondUnit);
    Put(h, m.retreatYN);
    Put(h, m.airTransportYN);
    Put(h, m.paradropYN);
    Put(h, m.start);
    Put(h, m.destination);
    Put(h, m.medium);
    Put(h, m.movingUnit);
    Put(h, m.forwardYN);
    Put(h, m.currentSection);
}

}  // namespace

uint64_t GameStateHash() {
    quorGetPointer_c access;
    hashFile_c h;
    const entireMap_c* map = access.Map();
    map->m_artMap.SaveArtMap(&h);
    map->m_scenMap.SaveScenMap(&h);
    map->m_playMap.SavePlayMap(&h);
    for (unsigned short i = 0; i < kMaxEquipment; ++i)
        access.Equip(quorGetPointer_c::EquipId(i), 1)->SaveEquipRecord(&h);
    access.Settings()->SaveGameSettings(&h);
    for (unsigned short i = 0; i < kMaxLeaders; ++i)
        access.Leader(quorGetPointer_c::LeaderId(i), 1)->SaveLeaders(&h, 1);
    for (unsigned short i = 0; i < kMaxPlayers; ++i) access.Player(quorGetPointer_c::PlayerId(i), 1)->SavePlayer(&h);
    for (unsigned short i = 0; i < kMaxUnits; ++i) access.Unit(quorGetPointer_c::UnitId(i), 1)->SaveUnit(&h);
    HashGameInfo(h, *access.GameInfo());
    HashMovePath(h, *access.MovePath());
    Put(h, access.Random()->GetSeed());
    Put(h, access.Random()->GetSeededYN());
    HashScenInfo(h, *access.ScenInfo());
    return h.Hash();
}
