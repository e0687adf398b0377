/*
 * Reduces the current game state to one 64-bit number by handing the game's own save routines a
 * file handle that hashes the bytes instead of storing them. Fields put one at a time go through
 * the same handle, so everything ends up in a single byte stream. The order of the calls is
 * therefore part of the result: two hashes compare only if both were taken with the same sequence.
 */
#include "kit/rules/stateHash.h"

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "fileField.h"
#include "fileHandle.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "leader_c.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// A write-only handle that folds every byte written into the hash.
class hashFile_c : public fileHandle_c {
public:
    uint32_t ReadBytes(void*, uint32_t) override { return 0; }
    uint32_t WriteBytes(const void* buffer, uint32_t count) override {
        // Read as unsigned, since a signed char above 0x7F would sign-extend in the XOR and flip
        // the upper hash bits as well.
        const unsigned char* b = static_cast<const unsigned char*>(buffer);
        for (uint32_t i = 0; i < count; ++i) {
            // XOR comes before the multiply, which wraps modulo 2^64. The running value carries
            // over between calls, so only the order of the bytes counts, not how they are split
            // into writes.
            m_hash ^= b[i];
            m_hash *= 1099511628211ull;
        }
        // Reports a full write, so a caller that checks the count sees no failure.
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

// Goes field by field rather than over the raw struct, whose padding bytes could differ between
// equal paths.
void HashMovePath(hashFile_c& h, const movePathInfo_t& m) {
    auto sections = [&h](const movePathSection_t* list) {
        // Takes all kSections entries whatever the counts say, so leftovers beyond the used part
        // of a path also change the hash.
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
    const gamingInfo_c* game = access.GameInfo();
    game->SaveGameInfo(&h);
    Put(h, game->m_wasReinforcementsYN);
    HashMovePath(h, *access.MovePath());
    // The generator's state counts too: two otherwise equal games with different seeds hash
    // differently.
    Put(h, access.Random()->GetSeed());
    Put(h, access.Random()->GetSeededYN());
    access.ScenInfo()->SaveScenInfo(&h);
    access.CampaignHistory()->SaveCampaignHistory(&h);
    access.Campaign()->SaveCampaign(&h);
    access.HighScore()->SaveHighScores(&h);
    const refuge_c& refuge = *access.Refuge();
    refuge.m_player.SavePlayer(&h);
    for (const leader_c& leader : refuge.m_leaders) leader.SaveLeaders(&h, 1);
    for (const unit_c& unit : refuge.m_units) unit.SaveUnit(&h);
    // Only the entries below the count are hashed here, so stale ones past it have no effect.
    for (unsigned char i = 0; i < refuge.GetNumNewLeaders(); ++i) Put(h, refuge.GetNewLeaderEntry(i));
    for (unsigned char i = 0; i < refuge.GetNumNewEquip(); ++i) Put(h, refuge.GetNewEquipEntry(i));
    // The counts mark where one list ends and the next begins: two leaders and one equipment entry
    // could otherwise give the same bytes as one and two.
    Put(h, refuge.GetNumNewLeaders());
    Put(h, refuge.GetNumNewEquip());
    Put(h, refuge.GetProtoEquipReward());
    for (unsigned short i = 0; i < kMaxEquipment; ++i) Put(h, game->GetEquipSeenYN(i));
    return h.Hash();
}
