// The opponent's purchases: on the purchase turns it builds new units from
// its equipment pool and leaders, choosing the class from the balance of the
// forces on the map.
#include "aiCommon.h"
#include "leader_c.h"
#include "random_c.h"
#include "tfai_c.h"

namespace {

// The weighted roll covers classes 1 to 7. Classes 8 and 9 are bought through AiBuyAirUnit, and
// class 5 has weight 0 that GetClassToBuy leaves alone, so it is not picked.
constexpr int kFirstBuyClass = class1Infantry;
constexpr int kLastBuyClass = class7AntiAir;
// Class weights before the balance of forces changes them.
constexpr int kBaseWeights[kLastBuyClass + 1] = {0, 3, 4, 2, 2, 0, 2, 2};
constexpr int kClassTries = 5;
constexpr int kKitTries = 3;
constexpr int kKitChoices = 5;
// Purchase passes are bounded by the roster.
constexpr int kMaxPurchases = kPlayerUnitSlots;

// The kit a roll of 1d15 picks: the commonest kits most often.
kit_e KitOfRoll(int roll) {
    // Out of 15 rolls, kits 4, 3, 2, 1 and 0 get 5, 4, 3, 2 and 1 of them.
    if (roll <= 5) return static_cast<kit_e>(4);
    if (roll <= 9) return static_cast<kit_e>(3);
    if (roll <= 12) return static_cast<kit_e>(2);
    if (roll <= 14) return static_cast<kit_e>(1);
    return static_cast<kit_e>(0);
}

// Counting also re-sorts the player's leader list, so a position in that list must not be carried
// across this call.
unsigned short LeaderCount(player_c* player) { return player->SortPlayerLeaders(class1Infantry, 1); }

}  // namespace

// Row 0 of the table holds a side's total over its classes. An index out of range gives 0, the
// same as an empty count.
unsigned char tfai_c::GetForceCount(int equipClass, int side) {
    if (!IsTableClassInRange(equipClass) || !IsSideInRange(side)) return 0;
    return s_forces[equipClass][side];
}

// Buys until slots or leaders run out or a pass buys nothing. Air units come first; the first air
// purchase that fails closes air buying for the rest of the call, and the same pass goes on to a
// ground class.
void tfai_c::AiBuildUnits() {
    player_c* player = GetActivePlayerPointer();
    if (!player) return;
    const short turn = ai::GameInfo()->GetGameTurn();
    const int total = ai::Scenario()->GetTotalTurns();
    // The thirds use integer division: with 20 turns in total, purchases fall on turns 1, 6 and
    // 13, besides a turn on which the trigger is set.
    const bool purchaseTurn = turn == 1 || player->GetBadTriggeredYN() || turn == total / 3 || turn == 2 * total / 3;
    if (!purchaseTurn) return;
    // The trigger is used up here even when there turns out to be no slot or leader to buy with.
    player->SetBadTriggeredYN(0);

    // The turn is range-checked because GetMaxSlots is given an unsigned char; a turn of 256 would
    // otherwise be looked up as 0.
    const int maxSlots = turn >= 0 && turn <= 255 ? player->GetMaxSlots(static_cast<unsigned char>(turn)) : 0;
    const int free = maxSlots - static_cast<int>(player->HowManySlotsInUse());
    unsigned short slots = static_cast<unsigned short>(free > 0 ? free : 0);
    unsigned short leaders = LeaderCount(player);
    if (slots == 0 || leaders == 0) return;

    // Must run before the first purchase, as the class choices read this table. Later purchases
    // add themselves to it, so the next choice sees the new balance without a recount.
    CalcTotalForces();
    const side_e own = player->GetSide();
    // The starting hex does not matter here: the search just tells whether the side has a useable
    // airfield at all.
    bool airAllowed = ai::PlayMap().FindClosestUseableAirfield(HexAt(0, 0), own, 1).x != kMapColumns;
    bool bought = true;
    for (int pass = 0; pass < kMaxPurchases && bought && leaders > 0; ++pass) {
        bought = false;
        if (airAllowed) {
            // AiBuyAirUnit updates the slots, the leaders and the force table itself, so nothing
            // is counted again in this branch.
            if (AiBuyAirUnit(&slots, &leaders)) {
                bought = true;
                if (slots == 0) break;
                continue;
            }
            airAllowed = false;
        }
        unsigned short poolSlot = kNoPoolSlot;
        const equipClassType_e cls = GetClassToBuy(&poolSlot);
        if (cls == class0None) break;
        if (CreateAiUnit(poolSlot, slots).GetFullId() != 0) {
            bought = true;
            if (IsSideInRange(own)) {
                if (IsTableClassInRange(cls) && s_forces[cls][own] < 255) ++s_forces[cls][own];
                if (s_forces[0][own] < 255) ++s_forces[0][own];
            }
            leaders = LeaderCount(player);
            --slots;
        }
        if (slots == 0) break;
    }
}

void tfai_c::CalcTotalForces() {
    for (auto& row : s_forces)
        for (uint8_t& n : row) n = 0;
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = ai::UnitOfGame(i);
        if (!unit) continue;
        const side_e side = unit->GetUnitSide();
        if (!IsSideInRange(side)) continue;
        const int cls = ai::ClassOf(unit);
        // A unit whose class has no row of its own still counts in the total in row 0, which the
        // percentages are taken from.
        if (IsTableClassInRange(cls)) ++s_forces[cls][side];
        ++s_forces[0][side];
    }
}

equipClassType_e tfai_c::GetClassToBuy(unsigned short* poolSlot) {
    if (poolSlot) *poolSlot = kNoPoolSlot;
    const side_e s = OwnSide();
    if (!IsSideInRange(s)) return class0None;
    const int e = 1 - s;
    auto n = [](int c, int side) { return static_cast<int>(s_forces[c][side]); };
    // Percentage of a side's units that belong to one or two classes, rounded down: 3 of 8 gives
    // 37. Passing 0 as c2 means no second class, not the total in row 0, and a side without units
    // gives 0.
    auto share = [&](int side, int c1, int c2) {
        const int all = n(0, side);
        const int sum = n(c1, side) + (c2 ? n(c2, side) : 0);
        return all == 0 ? 0 : 100 * sum / all;
    };
    int w[kLastBuyClass + 1];
    for (int c = 0; c <= kLastBuyClass; ++c) w[c] = kBaseWeights[c];
    if (static_cast<uint8_t>(2 * n(8, s) + n(7, s)) > static_cast<uint8_t>(2 * n(9, e) + n(8, e))) w[7] = 0;
    if (share(e, 1, 6) > share(s, 6, 2)) {
        w[6] = 4;
        w[2] = 6;
    }
    // Doubling comes after the test that may set this weight to 0, so a class ruled out there
    // stays out.
    if (share(e, 8, 9) > share(s, 7, 8)) w[7] *= 2;
    if (share(e, 2, 0) > 2 * share(s, 4, 2)) {
        w[4] = 4;
        // Builds on the weight left by the earlier step: 4 becomes 6, and 6 becomes 9.
        w[2] = w[2] * 3 / 2;
    }
    if (share(s, 3, 0) < 12) w[3] = 4;
    if (share(s, 1, 0) < 20) w[1] = 6;

    int sum = 0;
    for (int c = kFirstBuyClass; c <= kLastBuyClass; ++c) sum += w[c];
    random_c* dice = quorGetPointer_c().Random();
    for (int tryNo = 0; tryNo < kClassTries && sum > 0; ++tryNo) {
        // The roll is walked down through the weights. With the base weights the sum is 15, and a
        // roll of 8 passes class 1 (8 - 3 = 5) and class 2 (5 - 4 = 1) and lands on class 3.
        int r = dice->RollDice(1, static_cast<short>(sum));
        for (int c = kFirstBuyClass; c <= kLastBuyClass; ++c) {
            if (w[c] > 0 && r <= w[c]) {
                const unsigned short slot = FindAClassEquipAvail(c);
                if (slot != kNoPoolSlot) {
                    if (poolSlot) *poolSlot = slot;
                    return static_cast<equipClassType_e>(c);
                }
                // The class rolled has no equipment in the pool, so the dice are thrown again, up
                // to kClassTries in all.
                break;
            }
            r -= w[c];
        }
    }
    // When the rolls have failed, the first class in order with a positive weight and equipment is
    // taken, so bad luck alone does not stop the purchases.
    for (int c = kFirstBuyClass; c <= kLastBuyClass; ++c) {
        if (w[c] <= 0) continue;
        const unsigned short slot = FindAClassEquipAvail(c);
        if (slot == kNoPoolSlot) continue;
        if (poolSlot) *poolSlot = slot;
        return static_cast<equipClassType_e>(c);
    }
    return class0None;
}

signed char tfai_c::AiBuyAirUnit(unsigned short* slotsLeft, unsigned short* leaders) {
    const side_e s = OwnSide();
    if (!IsSideInRange(s)) return 0;
    const int e = 1 - s;
    unsigned short slot = kNoPoolSlot;
    // Fighters are wanted while there are fewer of them than enemy fighters and bombers together:
    // 2 against 2 and 1 asks for another. After that bombers are wanted until there are two. Each
    // falls back on the other class when the pool has none.
    if (s_forces[8][s] < s_forces[8][e] + s_forces[9][e]) {
        slot = FindAClassEquipAvail(class8Fighter);
        if (slot == kNoPoolSlot) slot = FindAClassEquipAvail(class9Bomber);
    } else {
        if (s_forces[9][s] >= 2) return 0;
        slot = FindAClassEquipAvail(class9Bomber);
        if (slot == kNoPoolSlot) slot = FindAClassEquipAvail(class8Fighter);
    }
    // The slot may still be kNoPoolSlot. CreateAiUnit refuses it, so an empty pool and a missing
    // leader end alike in the test below.
    const objectID_c made = CreateAiUnit(slot, *slotsLeft);
    const unit_c* unit = quorGetPointer_c().Unit(made, 0);
    if (!unit) return 0;
    const int cls = ai::ClassOf(unit);
    if (IsTableClassInRange(cls) && s_forces[cls][s] < 255) ++s_forces[cls][s];
    if (s_forces[0][s] < 255) ++s_forces[0][s];
    player_c* player = GetActivePlayerPointer();
    *leaders = player ? LeaderCount(player) : 0;
    if (*slotsLeft > 0) --*slotsLeft;
    return 1;
}

// Checks the pool, the leader and the room for a unit before the roster is asked to build, so a
// refusal takes nothing from the pools. An empty ID reports the refusal.
objectID_c tfai_c::CreateAiUnit(unsigned short poolSlot, unsigned short slotsLeft) {
    quorGetPointer_c access;
    player_c* player = GetActivePlayerPointer();
    if (!player || poolSlot >= kNoPoolSlot || player->GetNumEquip(poolSlot) == 0) return objectID_c();
    const objectID_c equipment = player->GetEquipID(poolSlot);
    const equipment_c* record = access.Equip(equipment, 0);
    if (!record) return objectID_c();
    // A slotsLeft of 0 is refused inside this search, which returns kNoLeaderSlot.
    const unsigned short leaderSlot = FindBestLeaderAvailable(record->GetEquipClass(), slotsLeft);
    if (leaderSlot >= kNoLeaderSlot) return objectID_c();
    if (player->FindEmptyUnitAvailSlot() >= kPlayerUnitSlots || access.FindEmptyUnitSlot().GetFullId() == 0)
        return objectID_c();
    // The roster builds it: ready off the map, the pool's equipment and the
    // leader taken from the pools, free and without a mission.
    return player->CreatePlayerUnit(player->GetLeaderID(leaderSlot), equipment);
}

unsigned short tfai_c::FindAClassEquipAvail(int equipClass) {
    const player_c* player = GetActivePlayerPointer();
    if (!player || !IsTableClassInRange(equipClass)) return kNoPoolSlot;
    auto slotOfKit = [&](kit_e kit) -> unsigned short {
        if (player->GetKitNum(kit, equipClass) == 0) return kNoPoolSlot;
        return player->FindEquipAvailSlot(player->GetKitID(kit, equipClass));
    };
    random_c* dice = quorGetPointer_c().Random();
    for (int tryNo = 0; tryNo < kKitTries; ++tryNo) {
        const unsigned short slot = slotOfKit(KitOfRoll(dice->RollDice(1, 15)));
        if (slot < kNoPoolSlot) return slot;
    }
    // After the random tries, kits are searched from 0 to 4, so equipment of a kit the dice missed
    // is still found.
    for (int kit = 0; kit < kKitChoices; ++kit) {
        const unsigned short slot = slotOfKit(static_cast<kit_e>(kit));
        if (slot < kNoPoolSlot) return slot;
    }
    return kNoPoolSlot;
}

// Prefers the first leader in the sorted list whose own class matches the equipment. Without a
// match the list is sorted again for class 0 and read from its end.
unsigned short tfai_c::FindBestLeaderAvailable(int equipClass, unsigned short slotsLeft) {
    quorGetPointer_c access;
    player_c* player = GetActivePlayerPointer();
    if (!player || slotsLeft == 0 || !IsTableClassInRange(equipClass)) return kNoLeaderSlot;
    const unsigned char n = player->SortPlayerLeaders(static_cast<unsigned char>(equipClass), 1);
    if (n == 0) return kNoLeaderSlot;
    for (unsigned char i = 0; i < n; ++i) {
        const unsigned short slot = player->GetIdFromSortedLeaderList(i);
        const leader_c* leader = access.Leader(player->GetLeaderID(slot), 0);
        if (leader && leader->GetEquipClassType() == equipClass) return slot;
    }
    const unsigned char all = player->SortPlayerLeaders(0, 1);
    // The index is an int so that it can pass 0 and end the loop; an unsigned char would wrap to
    // 255. An empty list skips the loop.
    for (int i = all - 1; i >= 0; --i) {
        const unsigned short slot = player->GetIdFromSortedLeaderList(static_cast<unsigned char>(i));
        if (access.Leader(player->GetLeaderID(slot), 0)) return slot;
    }
    return kNoLeaderSlot;
}
