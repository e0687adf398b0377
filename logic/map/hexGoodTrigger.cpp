// The reward of a good trigger: a die of 100 picks one, a reward that cannot
// be given is rolled for again, and the player on the viewing side is told
// what was won.
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "unit_c.h"

namespace {

// Players use at most this many leaders before a new one is refused.
constexpr unsigned kMostLeadersInUse = 45;
// A new leader rolled below this level is raised to it.
constexpr unsigned char kLowestNewLeaderLevel = 3;
constexpr unsigned char kNewLeaderMaxLevel = 5;
constexpr int32_t kScoreBonus = 10;

// The message of each reward: an interface box message.
enum rewardMessage_e : unsigned short {
    msgSupplyDump = 2,
    msgScoreBonus = 3,
    msgPromotion = 4,
    msgLeaderSpecial = 5,
    msgRareEquipment = 6,
    msgCaptureEquipment = 7,
    msgProtoEquipment = 8,
    msgNewLeader = 9
};

// Builds the text ID of a message; the box shows it beside the picture of what was won.
objectID_c RewardMessage(unsigned short id) { return objectID_c(XA, Interface, 2, id, idStrName); }

}  // namespace

// Rolls until a reward can be given, then returns 1. The bands give 20 in 100 to a new leader, 20
// to supply, 18 to score, 15 each to promotion and leader power, 5 each to rare and captured
// equipment, and 2 to prototypes.
signed char playMap_c::ExecuteGoodTrigger(objectID_c unitId) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(unitId, 0);
    if (!unit || unit->GetUnitStatus() != statusOnMap) return 0;
    // Without a player in the game nothing can be won: no reward and no dice.
    const objectID_c playerId = unit->GetUnitPlayer();
    player_c* player = access.Player(playerId, 0);
    if (!player) return 0;
    random_c* dice = access.Random();
    // The limit ends the loop when no reward ever fits; the trigger then yields nothing and the
    // result is 0.
    for (int tries = 0; tries < kMaxRewardTries; ++tries) {
        const short roll = dice->RollDice(1, 100);
        unsigned short message;
        objectID_c shown;
        uint32_t extra = 0;
        bool given;
        if (roll <= 20) {
            uint32_t leader = 0;
            // The ID is written only on success, so a refused leader leaves 0 here and the roll is
            // repeated.
            given = EventProtoLeader(playerId, &leader) != 0;
            message = msgNewLeader;
            shown = objectID_c(leader);
        } else if (roll <= 40) {
            given = EventSupplyDump(unitId) != 0;
            message = msgSupplyDump;
            shown = unitId;
        } else if (roll <= 58) {
            given = EventScoreBonus(playerId) != 0;
            // No picture is set: shown keeps its default ID for this reward.
            message = msgScoreBonus;
        } else if (roll <= 73) {
            given = EventPromotion(unitId) != 0;
            message = msgPromotion;
            shown = unitId;
        } else if (roll <= 88) {
            given = EventLeaderSpecial(unitId) != 0;
            message = msgLeaderSpecial;
            shown = unitId;
            if (const leader_c* leader = unit->ActiveLeader(); given && leader) {
                // The power won: a new special power, else the class power.
                const int32_t special = leader->GetSpecialPower();
                extra = static_cast<uint32_t>(special != power0None ? special : leader->GetClassPower());
            }
        } else if (roll <= 93) {
            // The player's event fills in the ID of what was won, which becomes the picture.
            given = player->EventRareEquipment(&shown) != 0;
            message = msgRareEquipment;
        } else if (roll <= 98) {
            given = player->EventCaptureEquipment(&shown) != 0;
            message = msgCaptureEquipment;
        } else {
            given = player->EventProtoEquipment(&shown) != 0;
            message = msgProtoEquipment;
        }
        // A refused reward costs one try and a fresh roll, so its share passes to the others. For
        // a unit without an active leader, rolls 59 to 88 are all refused.
        if (!given) continue;
        const side_e side = player->GetSide();
        // Only the message depends on the viewing side; the reward has already been given, and the
        // result is 1 either way.
        if (IsSideInRange(side) && side == access.GameInfo()->GetViewingSide()) {
            BoxMessageCommand box;
            box.TextID = RewardMessage(message);
            box.PictureID = shown;
            box.Extra = extra;
            RaiseGameEvent(BuildBoxMessage(box));
        }
        return 1;
    }
    return 0;
}

// Adds a new leader to the player's pool. The checks for the leader limit, a free pool slot and a
// free leader record all come before the first change, so a refusal leaves everything as it was.
signed char playMap_c::EventProtoLeader(objectID_c playerId, uint32_t* leaderOut) {
    quorGetPointer_c access;
    player_c* player = access.Player(playerId, 0);
    if (!player || player->HowManyLeadersInUse() >= kMostLeadersInUse) return 0;
    const unsigned short poolSlot = player->FindEmptyLeaderAvailSlot();
    if (poolSlot >= kPlayerLeaderSlots) return 0;
    const objectID_c leaderId = access.FindEmptyLeaderSlot();
    leader_c* leader = access.Leader(leaderId, 1);
    if (!leader) return 0;
    // Initialised first, so that the flags and nationality set afterwards are not wiped.
    leader->InitLeader();
    leader->SetActive(1);
    leader->SetProto(0);
    player->SetLeaderID(poolSlot, leaderId, 0);
    if (leaderOut) *leaderOut = leaderId.GetFullId();
    leader->SetNationality(player->GetNationality());
    // A trigger's leader is of better stock than the player's usual ones.
    const unsigned short quality = player->GetLeaderQuality();
    // The doubled quality is in force only during the roll and is put back right after it. An
    // early return added between the two would leave the player with the doubled value.
    player->SetLeaderQuality(static_cast<unsigned short>(quality * 2));
    leader->RollRandomLeader(player, 0, 0, kNewLeaderMaxLevel);
    player->SetLeaderQuality(quality);
    if (leader->GetActionMax() < kLowestNewLeaderLevel) leader->SetActionMax(kLowestNewLeaderLevel);
    player->SortLeaderPortraits(1, 1);
    player->AssignLeaderStats(leaderId);
    return 1;
}

signed char playMap_c::EventSupplyDump(objectID_c unitId) {
    unit_c* unit = quorGetPointer_c().Unit(unitId, 0);
    if (!unit) return 0;
    // A free refit: it restores as if none had been done, and is not counted.
    const unsigned char refits = unit->GetTimesRefitted();
    unit->SetTimesRefitted(0);
    // Asked with the count at zero, to learn whether there is anything to restore. Both ways out
    // put the real count back, so a refused dump leaves no trace.
    if (!unit->HowMuchRefit(nullptr, nullptr)) {
        unit->SetTimesRefitted(refits);
        return 0;
    }
    unit->DoRefit();
    unit->SetTimesRefitted(refits);
    unit->UpdateActionsLeft();
    return 1;
}

signed char playMap_c::EventScoreBonus(objectID_c playerId) {
    player_c* player = quorGetPointer_c().Player(playerId, 0);
    if (!player) return 0;
    player->SetScenarioScore(player->GetScenarioScore() + kScoreBonus);
    return 1;
}

// Raises the unit's active leader by one level. Without a player or leader, at the top level, or
// with the roster full where a slot is needed, it returns 0 and another reward is rolled.
signed char playMap_c::EventPromotion(objectID_c unitId) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(unitId, 0);
    if (!unit) return 0;
    const player_c* player = access.Player(unit->GetUnitPlayer(), 0);
    leader_c* leader = unit->ActiveLeader();
    if (!player || !leader) return 0;
    const unsigned char level = leader->GetActionMax();
    if (level >= leader_c::kLevels) return 0;
    // Levels 5 and 8 need a free roster slot.
    if ((level == 4 || level == 7) &&
        player->HowManySlotsInUse() >=
            player->GetModifiedMaxSlots(static_cast<unsigned char>(access.GameInfo()->GetGameTurn())))
        return 0;
    if (!leader->SetActionMax(static_cast<unsigned char>(level + 1))) return 0;
    // Actions are refreshed at once only for the unit now active.
    if (access.GameInfo()->GetActiveUnit() == unitId) unit->UpdateActionsLeft();
    return 1;
}

// Needs an active leader whose equipment class matches the unit's and who has no class power yet;
// otherwise it returns 0 and the caller rolls again.
signed char playMap_c::EventLeaderSpecial(objectID_c unitId) {
    const unit_c* unit = quorGetPointer_c().Unit(unitId, 0);
    if (!unit) return 0;
    leader_c* leader = unit->ActiveLeader();
    if (!leader || leader->GetEquipClassType() != unit->GetUnitEquipClass() ||
        leader->GetClassPower() != classPower0None)
        return 0;
    const player_c* player = unit->Owner();
    // A unit without an owner is rolled for as player 0.
    return leader->RollLeaderSpecial(player ? player->WhatPlayerAmI() : 0);
}
