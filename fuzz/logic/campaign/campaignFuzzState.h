// Shared by the campaign fuzz entry points: the small scenario of the rules
// test kit as a campaign game, player 0 with kits, pools and prototypes, and
// the campaign history, high scores and refuge they use. Built once; each
// input starts from the same state again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "unit_c.h"

class campaignFuzzState_c {
public:
    // The state every input starts from.
    static void Restore() {
        static campaignFuzzState_c state;
        state.Put();
    }

private:
    campaignFuzzState_c() {
        smallScenario::Build();
        quorGetPointer_c access;
        stateBuilder_c().CampaignGame(true);
        player_c& p = stateBuilder_c::PlayerAt(0);
        for (int kit = 0; kit < player_c::kKits; ++kit)
            for (int c = 0; c < player_c::kKitClasses; ++c) {
                p.SetKitID(static_cast<kit_e>(kit), c, quorGetPointer_c::EquipId(smallScenario::kInfantry));
                p.SetKitNum(static_cast<kit_e>(kit), c, static_cast<unsigned char>(kit + c));
            }
        p.AddToAvailEquip(quorGetPointer_c::EquipId(smallScenario::kInfantry), 3);
        p.AddToAvailProto(quorGetPointer_c::EquipId(smallScenario::kFighter));
        for (int slot = 10; slot < 14; ++slot) {
            stateBuilder_c().Leader(slot, 1 + slot % 9, static_cast<uint8_t>(slot - 8));
            p.SetLeaderID(p.FindEmptyLeaderAvailSlot(), quorGetPointer_c::LeaderId(static_cast<unsigned short>(slot)),
                          0);
        }
        p.SetMaxLeaders(12);
        p.SetBonusLeaders(3);
        for (int i = 0; i < kMaxLeaders; ++i) m_leaders.push_back(stateBuilder_c::LeaderAt(i));
        for (int i = 0; i < kMaxPlayers; ++i) m_players.push_back(stateBuilder_c::PlayerAt(i));
        for (int i = 0; i < kMaxUnits; ++i) m_units.push_back(stateBuilder_c::UnitAt(i));
        m_seed = access.Random()->GetSeed();
    }
    void Put() const {
        quorGetPointer_c access;
        for (int i = 0; i < kMaxLeaders; ++i) stateBuilder_c::LeaderAt(i) = m_leaders[i];
        for (int i = 0; i < kMaxPlayers; ++i) stateBuilder_c::PlayerAt(i) = m_players[i];
        for (int i = 0; i < kMaxUnits; ++i) stateBuilder_c::UnitAt(i) = m_units[i];
        access.Campaign()->InitCampaign();
        *access.CampaignHistory() = campaignHistory_c();
        access.HighScore()->InitHighScores();
        access.Random()->SetSeed(m_seed);
    }

    std::vector<leader_c> m_leaders;
    std::vector<player_c> m_players;
    std::vector<unit_c> m_units;
    uint32_t m_seed = 0;
};

// The bytes a writer gives.
template <class Save>
std::vector<uint8_t> SavedBytes(Save save) {
    memoryFile_c file;
    save(&file);
    return file.Bytes();
}

// Reads the input with load. A refused input must leave what save writes as
// it was; a read one is written back in as many bytes as it took, and those
// read back give the same bytes again (a general's name then ends in its NUL
// and a history's two zone bytes agree). True when the input was read.
template <class Load, class Save>
bool ReadChecked(const uint8_t* data, size_t size, Load load, Save save) {
    const std::vector<uint8_t> before = SavedBytes(save);
    memoryFile_c file(data, size);
    if (!load(&file)) {
        if (SavedBytes(save) != before) std::abort();
        return false;
    }
    const std::vector<uint8_t> again = SavedBytes(save);
    if (again.size() != file.Position()) std::abort();
    memoryFile_c back(again);
    if (!load(&back) || SavedBytes(save) != again) std::abort();
    return true;
}
