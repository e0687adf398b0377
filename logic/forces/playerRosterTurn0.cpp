// The multiplayer reservation of unit slots. During a network game's set-up
// every machine applies every player's builds, in whatever order the
// messages come; with the reservation each player builds only into unit
// slots of its own, so the same builds give the same unit ids everywhere.
#include "gameState.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

void SetMultiPlayerTurn0(signed char onYN) {
    gameState::unitSlotReservation_t& r = gameState::gUnitSlotReservation;
    r.onYN = onYN == 1 ? 1 : 0;
    if (!r.onYN) return;
    quorGetPointer_c access;
    for (unsigned char& count : r.counts) count = 0;
    auto reserve = [&](int player, uint16_t slot) {
        if (r.counts[player] < kPlayerUnitSlots) r.slots[player][r.counts[player]++] = slot;
    };
    // Each player may hold as many units as its largest allowance of any turn.
    unsigned allowance[kMaxPlayers] = {};
    for (int p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = access.PlayerInSlot(p);
        if (!player) continue;
        for (unsigned char turn = 0; turn < player_c::kTurnSlots; ++turn)
            if (player->GetMaxSlots(turn) > allowance[p]) allowance[p] = player->GetMaxSlots(turn);
        if (allowance[p] > kPlayerUnitSlots) allowance[p] = kPlayerUnitSlots;
    }
    // The slots of existing units go to their owners, the free ones in turn
    // to the players from the first on, each up to its allowance.
    for (uint16_t slot = 0; slot < kMaxUnits; ++slot) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(slot), 0);
        const objectID_c owner = unit ? unit->GetUnitPlayer() : objectID_c();
        if (unit && owner.GetType() == Player && owner.GetID() < kMaxPlayers) reserve(owner.GetID(), slot);
    }
    int current = 0;
    for (uint16_t slot = 0; slot < kMaxUnits; ++slot) {
        if (access.Unit(quorGetPointer_c::UnitId(slot), 0)) continue;
        while (current < kMaxPlayers && r.counts[current] >= allowance[current]) ++current;
        if (current >= kMaxPlayers) return;
        reserve(current, slot);
    }
}
