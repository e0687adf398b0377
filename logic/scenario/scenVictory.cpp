// Objective counts and the end of the scenario: what each side and player
// holds, whether a side is wiped out or has lost its objectives, and the
// slot allowance left to the scenario's players.
#include <cstring>

#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"

namespace {

using col = vicHexCount_t;

// Sides index the count tables below, so sideNone has to be kept out.
bool IsPlayingSide(side_e side) { return side == side0 || side == side1; }

// A player in use of a slot, else null.
player_c* LivePlayer(int slot) { return quorGetPointer_c().PlayerInSlot(slot); }

// The slot of a player id that names a player in use; -1 otherwise.
int LivePlayerSlot(objectID_c id) {
    const player_c* player = quorGetPointer_c().Player(id, 0);
    return player ? static_cast<int>(player->WhatPlayerAmI()) : -1;
}

}  // namespace

// Sorts each counted hex into the primary, secondary or other column and credits both its holder
// and its original owner. Take a primary hex that began with side1, slot 2, and is now held by
// side0, slot 0: the total, CurrentSide(0), OriginalSide(1) and CurrentPlayer(0) each gain 1,
// NetPlayer(0) gains 1 and NetPlayer(2) loses 1.
void scenInfo_c::GetVicHexCount(vicHexCount_t* counts) const {
    if (!counts) return;
    std::memset(counts->count, 0, sizeof counts->count);
    const entireMap_c* map = quorGetPointer_c().Map();
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t hex = HexAt(x, y);
            if (!map->m_artMap.IsHexOnMapYN(hex)) continue;
            objectID_c owner, original;
            side_e ownerSide, originalSide;
            map->m_scenMap.GetOwnership(hex, &owner, &ownerSide);
            map->m_scenMap.GetOriginalOwnership(hex, &original, &originalSide);
            const int ownerSlot = LivePlayerSlot(owner);
            const int originalSlot = LivePlayerSlot(original);
            // Slots and sides become indices below, so -1 and sideNone must not pass. A hex counts
            // only when both its present and its original owner are players in use; otherwise it
            // is left out of the total too.
            if (ownerSlot < 0 || originalSlot < 0 || !IsPlayingSide(ownerSide) || !IsPlayingSide(originalSide))
                continue;
            vicHex_e status;
            signed char flag;
            map->m_scenMap.GetHexStatus(hex, &status, &flag);
            int c;
            if (status == vicPrimary) {
                c = col::colPrimary;
            } else if (status == vicSecondary) {
                c = col::colSecondary;
            } else {
                const int32_t terrain = map->m_artMap.GetTerrainId(hex);
                // A hex without objective status counts as other only on these three terrain ids;
                // on the rest it is not counted at all.
                if (terrain != 1 && terrain != 2 && terrain != 9) continue;
                c = col::colOther;
            }
            ++counts->Total(c);
            ++counts->CurrentSide(ownerSide, c);
            ++counts->OriginalSide(originalSide, c);
            ++counts->CurrentPlayer(ownerSlot, c);
            // A hex that passes between partners of one side leaves both net counts unchanged. A
            // player who has lost more hexes than gained goes below zero.
            if (ownerSide != originalSide) {
                ++counts->NetPlayer(ownerSlot, c);
                --counts->NetPlayer(originalSlot, c);
            }
        }
}

// Treats living target units and exit allowances as primary objectives the enemy still holds.
// Suppose side1 holds three primary hexes and two living target units while side0 may exit four
// units: side1 counts 3 + 2 + 4 = 9. After one target dies and three units exit, it counts 3 + 1 +
// 4 - 3 = 5.
void scenInfo_c::GetTotalVictoryCount(vicHexCount_t* counts) const {
    if (!counts) return;
    // This call clears the counts first, so it has to come before the additions.
    GetVicHexCount(counts);
    const gamingInfo_c* game = quorGetPointer_c().GameInfo();
    for (int s = 0; s < kSides; ++s) {
        const side_e side = static_cast<side_e>(s);
        const side_e enemy = static_cast<side_e>(1 - s);
        const int32_t alive = game->GetNumTargetUnitsAlive(enemy);
        const int32_t exitsPrimary = GetUnitsMayExitForPrimary(side);
        const int32_t exitsSecondary = GetUnitsMayExitForSecondary(side);
        // Killed targets go into the original count but not the current one, so the gap between
        // the two shows what the enemy has lost.
        counts->OriginalSide(enemy, col::colPrimary) += game->GetNumTargetUnitsKilled(side) + alive + exitsPrimary;
        counts->CurrentSide(enemy, col::colPrimary) += alive + exitsPrimary;
        counts->OriginalSide(enemy, col::colSecondary) += exitsSecondary;
        counts->CurrentSide(enemy, col::colSecondary) += exitsSecondary;
    }
    for (int p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = LivePlayer(p);
        if (!player) continue;
        const int enemy = player->GetSide() == side0 ? 1 : 0;
        counts->NetPlayer(p, col::colPrimary) += player->m_targetUnitsKilled + player->m_exitedPrimary;
        counts->NetPlayer(p, col::colSecondary) += player->m_exitedSecondary;
        // Exits beyond the allowance push the count below zero: an allowance of 2, three exits and
        // nothing else held leave -1. Callers therefore compare with <= 0 and not with == 0.
        counts->CurrentSide(enemy, col::colPrimary) -= player->m_exitedPrimary;
        counts->CurrentSide(enemy, col::colSecondary) -= player->m_exitedSecondary;
    }
}

// More than a test: it marks players without units on board as defeated, hands on their hexes and
// sets the winning side. It returns 1 when at least one side has no player left with units on
// board.
signed char scenInfo_c::IsOnePlayerWipedOutYN() {
    quorGetPointer_c access;
    entireMap_c* map = access.Map();
    gamingInfo_c* game = access.GameInfo();
    bool alive[kSides] = {false, false};
    for (int p = 0; p < kMaxPlayers; ++p) {
        player_c* player = LivePlayer(p);
        // Skipping players already defeated means the hexes are handed on only in the pass that
        // finds the defeat.
        if (!player || player->GetDefeatedYN()) continue;
        if (player->DoesPlayerHaveOnBoardUnitsYN()) {
            if (IsPlayingSide(player->GetSide())) alive[player->GetSide()] = true;
            continue;
        }
        player->SetDefeatedYN(1);
        // Its hexes pass to a partner of its side, else to the active player.
        objectID_c heir;
        side_e heirSide = sideNone;
        for (int q = 0; q < kMaxPlayers; ++q) {
            const player_c* other = LivePlayer(q);
            // A partner in a higher slot has not been examined yet and may prove defeated later in
            // this pass. Its own turn then passes on its hexes, including those inherited here.
            if (q != p && other && !other->GetDefeatedYN() && other->GetSide() == player->GetSide()) {
                heir = quorGetPointer_c::PlayerId(static_cast<unsigned short>(q));
                heirSide = other->GetSide();
                break;
            }
        }
        if (heir.GetFullId() == 0) {
            const player_c* active = access.Player(game->GetActivePlayer(), 0);
            // The player was marked defeated above, so it cannot become its own heir when it is
            // the active player.
            if (active && !active->GetDefeatedYN()) {
                heir = game->GetActivePlayer();
                heirSide = active->GetSide();
            }
        }
        if (heir.GetFullId() == 0) continue;
        const objectID_c me = quorGetPointer_c::PlayerId(static_cast<unsigned short>(p));
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                const coord_t hex = HexAt(x, y);
                objectID_c owner;
                side_e side;
                map->m_scenMap.GetOwnership(hex, &owner, &side);
                // The type is compared as well as the number, because an id of another type can
                // carry the same number.
                if (owner.GetType() == Player && owner.GetID() == me.GetID())
                    map->m_scenMap.SetOwnership(hex, heir, heirSide);
            }
    }
    // side0 is tested first, so when neither side has units left the win goes to side1.
    if (!alive[side0]) {
        game->SetWinningSide(side1);
        return 1;
    }
    if (alive[side1]) return 0;
    game->SetWinningSide(side0);
    return 1;
}

// Tries a wiped-out side first, then the objective counts. The reason is written only by the call
// that ends the scenario, so a caller must not read it after a 0 or after a repeated 1; a null
// pointer is accepted.
signed char scenInfo_c::HasTheScenarioEndedYN(reasonScenOver_e* reason) {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    // The result is settled once: asked again (a second destruction in the
    // same combat, say), the test answers at once and changes nothing.
    if (game->GetScenOverYN()) return 1;
    // Before turn 1 units may still be waiting to be placed, and a side without any on board must
    // not count as wiped out.
    if (game->GetGameTurn() < 1) return 0;
    reasonScenOver_e why = reasonWipedOut;
    bool ended = false;
    if (IsOnePlayerWipedOutYN()) {
        // IsOnePlayerWipedOutYN has set the winning side already, so this branch leaves it alone.
        ended = true;
    } else {
        vicHexCount_t counts;
        GetTotalVictoryCount(&counts);
        // Stops at the first loser found: outside a campaign, if both sides have no primary
        // objectives left, side0 loses.
        for (int k = 0; k < kSides && !ended; ++k) {
            const side_e other = static_cast<side_e>(1 - k);
            // A count at or below zero means nothing is left to hold.
            if (counts.CurrentSide(k, col::colPrimary) > 0) continue;
            // Outside a campaign the loss of the primary objectives is enough. In a campaign it
            // ends the scenario at once only if the secondary ones are gone too or the winner is
            // missing or a computer player.
            if (!game->GetCampaignYN()) {
                why = reasonPrimaryLost;
                ended = true;
            } else if (counts.CurrentSide(k, col::colSecondary) <= 0) {
                why = reasonAllObjectivesLost;
                ended = true;
            } else {
                // The winning side stays set even if play goes on, and CanCampaignPlayerQuitYN
                // reads it later.
                game->SetWinningSide(other);
                const player_c* winner = access.Player(game->WhoIsWinningPlayer(), 0);
                if (!winner || winner->GetComputerYN()) {
                    why = reasonPrimaryLost;
                    ended = true;
                } else if (!winner->GetAlreadyWonYN()) {
                    // A human winner who has not won before is to be asked about continuing. The
                    // scenario is not ended here, so the loop goes on and the call can still
                    // return 0.
                    game->SetEnquireContinueYN(1);
                }
            }
            if (ended) game->SetWinningSide(other);
        }
    }
    if (!ended) return 0;
    if (reason) *reason = why;
    game->SetVictoryBasedOnTurn();
    game->SetScenOverYN(1);
    return 1;
}

// Counts the objectives afresh instead of relying on the earlier win, since the enemy may have
// retaken a primary objective; quitting is allowed only while it holds none.
signed char scenInfo_c::CanCampaignPlayerQuitYN() const {
    quorGetPointer_c access;
    const gamingInfo_c* game = access.GameInfo();
    if (!game->GetCampaignYN()) return 0;
    const player_c* winner = access.Player(game->WhoIsWinningPlayer(), 0);
    if (!winner || winner->GetComputerYN() || !winner->GetAlreadyWonYN()) return 0;
    const side_e side = game->GetWinningSide();
    if (!IsPlayingSide(side)) return 0;
    vicHexCount_t counts;
    GetTotalVictoryCount(&counts);
    return counts.CurrentSide(1 - side, col::colPrimary) <= 0 ? 1 : 0;
}

// Charges each player its highest allowance over the turn slots, not their sum. Limits of 10, 14
// and 12 cost 14, so two such players leave 56 - 28 = 28. The result is negative when the peaks
// add up to more than 56.
short scenInfo_c::GetNumScenSlotsLeft() const {
    int left = 56;
    for (int p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = LivePlayer(p);
        if (!player) continue;
        int most = 0;
        for (int turn = 0; turn < player_c::kTurnSlots; ++turn) {
            const int slots = player->GetMaxSlots(static_cast<unsigned char>(turn));
            if (slots > most) most = slots;
        }
        left -= most;
    }
    return static_cast<short>(left);
}
