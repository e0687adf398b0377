// Automatic deployment of a player's ready units at scenario set-up:
// garrisons on the towns and airfields it holds, air units on and around its
// airfields, up to five battle groups clustered on deploy hexes with the
// front-line classes nearest the enemy, and whatever is left at random. Each
// placement goes through unit_c::DoDeployHere (hex, 1) and counts only when
// the unit is on the map afterwards. All draws use the game's dice, so a
// deployment repeats exactly under the same seed.
#include <initializer_list>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "hexGeometry.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "selectionSort.h"
#include "unit_c.h"

namespace {

constexpr int kMaxGroups = 5;
// A centroid with nothing to average aims at the middle of the map.
constexpr coord_t kMapCentre{19, 16};

// Garrison preference by class, for a town or other hex and for an airfield
// (0: never).
constexpr unsigned char kGarrisonPreference[2][kNumTableClasses] = {{0, 8, 3, 4, 7, 0, 5, 6, 0, 0},
                                                                    {0, 6, 5, 4, 8, 0, 0, 7, 0, 0}};

// The working state of one deployment (only one runs at a time).
struct deployment_t {
    coord_t deploy[kMapCells];
    unsigned deployCount;
    coord_t garrisons[kMapCells];
    unsigned garrisonCount;
    coord_t airfields[kMapCells];
    unsigned airfieldCount;
    coord_t ownCentroid;
    coord_t enemyCentroid;
    unsigned classCount[kNumTableClasses];
    unsigned total;
    unsigned char groupShare[kNumTableClasses][kMaxGroups];
    unsigned char groups;
};
deployment_t gDeployment;

unsigned Ceiling(unsigned a, unsigned b) { return b == 0 ? 0 : (a + b - 1) / b; }

coord_t Average(long sumX, long sumY, unsigned n) {
    if (n == 0) return kMapCentre;
    return coord_t{static_cast<int16_t>(sumX / static_cast<long>(n)),
                   static_cast<int16_t>(sumY / static_cast<long>(n))};
}

unsigned short ToEnemy(coord_t hex) { return GetHexDistance(hex, gDeployment.enemyCentroid); }

// Nearest to the enemy first; the first found wins a tie.
void SortByEnemyDistance(coord_t* hexes, unsigned count) {
    SelectionSort(hexes, count, [](coord_t candidate, coord_t best) { return ToEnemy(candidate) < ToEnemy(best); });
}

bool OwnedBy(objectID_c owner, unsigned short player) { return owner.GetType() == Player && owner.GetID() == player; }

bool GroundFree(coord_t hex) {
    return quorGetPointer_c().Map()->m_playMap.GetUnitID(hex, mediumGround).GetFullId() == 0;
}

int32_t TerrainOf(coord_t hex) { return quorGetPointer_c().Map()->m_artMap.GetTerrainId(hex); }

// A placement by the set-up rules; true when the unit is on the map.
bool Place(unit_c& unit, coord_t hex) {
    unit.DoDeployHere(hex, deploy1SetUp);
    return unit.GetUnitStatus() > statusReady;
}

// A placed unit leaves the counts.
void Leave(const unit_c& unit) {
    const int c = unit.GetUnitEquipClass();
    if (IsTableClassInRange(c) && gDeployment.classCount[c] > 0) --gDeployment.classCount[c];
    if (gDeployment.total > 0) --gDeployment.total;
}

// The first ready unit of the class in roster order.
unit_c* FirstReady(const player_c& player, int equipClass) {
    quorGetPointer_c access;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        unit_c* unit = access.Unit(player.GetUnitID(i), 0);
        if (unit && unit->GetUnitStatus() == statusReady && unit->GetUnitEquipClass() == equipClass) return unit;
    }
    return nullptr;
}

// A deploy-list position drawn at random; with the attack stance the nearest
// to the enemy of four draws (the first of equal distances).
unsigned DrawDeployHex(signed char attackStanceYN) {
    random_c* dice = quorGetPointer_c().Random();
    const short count = static_cast<short>(gDeployment.deployCount);
    unsigned best = static_cast<unsigned>(dice->RollDice(1, count) - 1);
    if (!attackStanceYN) return best;
    for (int draw = 1; draw < 4; ++draw) {
        const unsigned i = static_cast<unsigned>(dice->RollDice(1, count) - 1);
        if (ToEnemy(gDeployment.deploy[i]) < ToEnemy(gDeployment.deploy[best])) best = i;
    }
    return best;
}

}  // namespace

void player_c::AutoDeployUnits() {
    const unsigned short me = WhatPlayerAmI();
    if (me >= kMaxPlayers) return;
    quorGetPointer_c access;
    entireMap_c* map = access.Map();
    map->m_playMap.FillUnitMap();
    deployment_t& d = gDeployment;
    d = deployment_t{};

    const side_e mySide = GetSide();
    long ownX = 0, ownY = 0, enemyX = 0, enemyY = 0;
    unsigned enemyCount = 0;
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t hex = HexAt(x, y);
            if (!map->m_artMap.IsHexOnMapYN(hex)) continue;
            objectID_c owner;
            side_e ownerSide;
            map->m_scenMap.GetOwnership(hex, &owner, &ownerSide);
            if (owner.GetType() == Player && IsSideInRange(mySide) && IsSideInRange(ownerSide) && ownerSide != mySide) {
                enemyX += x;
                enemyY += y;
                ++enemyCount;
            }
            if (!OwnedBy(map->m_scenMap.GetDeployHex(hex), me) || !GroundFree(hex)) continue;
            ownX += x;
            ownY += y;
            const int32_t terrain = TerrainOf(hex);
            if (owner.GetType() != Player)
                d.deploy[d.deployCount++] = hex;
            else if (OwnedBy(owner, me) && (terrain == 1 || terrain == 9))
                d.garrisons[d.garrisonCount++] = hex;
            else if (OwnedBy(owner, me) && terrain == terrainAirfield)
                d.airfields[d.airfieldCount++] = hex;
        }
    }
    d.ownCentroid = Average(ownX, ownY, d.deployCount + d.garrisonCount + d.airfieldCount);
    d.enemyCentroid = Average(enemyX, enemyY, enemyCount);

    for (const objectID_c& entry : m_roster) {
        const unit_c* unit = access.Unit(entry, 0);
        if (!unit || unit->GetUnitStatus() != statusReady) continue;
        ++d.total;
        const int c = unit->GetUnitEquipClass();
        if (IsTableClassInRange(c)) ++d.classCount[c];
    }
    const signed char attack = GetStanceAttackYN();

    // Towns, then airfields, the nearest to the enemy first when there are
    // more of them than units of the class that suits them best.
    if (d.garrisonCount > d.classCount[class1Infantry]) SortByEnemyDistance(d.garrisons, d.garrisonCount);
    for (unsigned i = 0; i < d.garrisonCount; ++i)
        if (GroundFree(d.garrisons[i])) PlaceBestGarrison(d.garrisons[i]);
    if (d.airfieldCount > d.classCount[class4AntiTank]) SortByEnemyDistance(d.airfields, d.airfieldCount);
    for (unsigned i = 0; i < d.airfieldCount; ++i)
        if (GroundFree(d.airfields[i])) PlaceBestGarrison(d.airfields[i]);

    // Air units on every airfield the player holds, deploy hex or not.
    d.airfieldCount = 0;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t hex = HexAt(x, y);
            objectID_c owner;
            side_e ownerSide;
            map->m_scenMap.GetOwnership(hex, &owner, &ownerSide);
            if (map->m_artMap.IsHexOnMapYN(hex) && OwnedBy(owner, me) && TerrainOf(hex) == terrainAirfield)
                d.airfields[d.airfieldCount++] = hex;
        }
    if (d.airfieldCount > 1) SortByEnemyDistance(d.airfields, d.airfieldCount);
    while (d.airfieldCount > 0 && d.classCount[class8Fighter] + d.classCount[class9Bomber] > 0) AutoDeployAirUnits();

    DetermineBattleGroups();
    for (unsigned char g = 0; g < d.groups; ++g) PlaceBattleGroup(g, attack);
    RandomDeployRemainingUnits(attack);
}

void player_c::PlaceBestGarrison(coord_t hex) {
    quorGetPointer_c access;
    const unsigned char* preference = kGarrisonPreference[TerrainOf(hex) == terrainAirfield ? 1 : 0];
    unit_c* best = nullptr;
    unsigned char bestPreference = 0;
    for (const objectID_c& entry : m_roster) {
        unit_c* unit = access.Unit(entry, 0);
        if (!unit || unit->GetUnitStatus() != statusReady) continue;
        const int c = unit->GetUnitEquipClass();
        const unsigned char p = IsTableClassInRange(c) ? preference[c] : 0;
        if (p > bestPreference) {
            best = unit;
            bestPreference = p;
        }
    }
    if (!best || !Place(*best, hex)) return;
    Leave(*best);
    best->SetAiUnitStatus(aiStatus0Garrison);
    best->SetAiFocus(hex);
}

void player_c::AutoDeployAirUnits() {
    deployment_t& d = gDeployment;
    if (d.airfieldCount == 0) return;
    // The farthest airfield from the enemy first.
    const unsigned airfieldsLeft = d.airfieldCount;
    const coord_t airfield = d.airfields[--d.airfieldCount];
    const unsigned fighters = d.classCount[class8Fighter];
    const unsigned bombers = d.classCount[class9Bomber];
    const unsigned fighterQuota = Ceiling(fighters, airfieldsLeft);
    const unsigned bombersEach = fighters > 0 ? Ceiling(bombers, fighters) : Ceiling(bombers, airfieldsLeft);

    playMap_c& play = quorGetPointer_c().Map()->m_playMap;
    play.FillAirfieldList();
    if (play.CountAdjacentEnemy(airfield, mediumGround, GetSide()) > 0) return;

    coord_t candidates[1 + kNumDirections];
    unsigned candidateCount = 0;
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    if (play.GetUnitID(airfield, mediumAir).GetFullId() == 0) candidates[candidateCount++] = airfield;
    for (int dir = 0; dir < kNumDirections; ++dir) {
        const coord_t next = NeighbourHex(airfield, dir);
        if (art.IsHexOnMapYN(next) && play.GetUnitID(next, mediumAir).GetFullId() == 0)
            candidates[candidateCount++] = next;
    }

    // Without fighters only bombers; otherwise each fighter dealt a candidate
    // is followed by its bombers.
    unsigned toPlace = 0, fightersDealt = 0;
    if (fighters == 0) {
        toPlace = bombersEach < candidateCount ? bombersEach : candidateCount;
    } else {
        for (unsigned quota = fighterQuota; quota > 0 && toPlace < candidateCount; --quota) {
            ++fightersDealt;
            ++toPlace;
            for (unsigned b = 0; b < bombersEach && toPlace < candidateCount; ++b) ++toPlace;
        }
    }
    for (unsigned i = 0; i < toPlace; ++i) {
        unit_c* unit = FirstReady(*this, i < fightersDealt ? class8Fighter : class9Bomber);
        if (!unit || !Place(*unit, candidates[i])) continue;
        Leave(*unit);
        unit->SetAiUnitStatus(aiStatus1Free);
    }
}

namespace {

// The classes of the battle groups, in the order units are dealt to them.
constexpr int kDealOrder[] = {class2Armour,   class1Infantry, class6Artillery,
                              class4AntiTank, class7AntiAir,  class3Recon};
// The order a group is placed in: the front classes, then the rear ones.
constexpr int kPlaceOrder[] = {class2Armour,   class1Infantry,  class3Recon,
                               class4AntiTank, class6Artillery, class7AntiAir};

}  // namespace

void player_c::DetermineBattleGroups() {
    deployment_t& d = gDeployment;
    for (auto& row : d.groupShare)
        for (unsigned char& share : row) share = 0;
    const unsigned front = d.classCount[class1Infantry] + d.classCount[class2Armour];
    const unsigned others = d.total > front ? d.total - front : 0;
    unsigned groups;
    if (front == 0)
        groups = Ceiling(others, 4);
    else
        groups = 3 * front > others ? front / 2 : front;
    if (groups < 1) groups = 1;
    if (groups > kMaxGroups) groups = kMaxGroups;
    if (groups > d.total) groups = d.total;
    d.groups = static_cast<unsigned char>(groups);
    if (groups == 0) return;
    unsigned g = 0;
    for (int c : kDealOrder)
        for (unsigned k = 0; k < d.classCount[c]; ++k) {
            ++d.groupShare[c][g];
            g = (g + 1) % groups;
        }
}

unsigned char player_c::GetNumBattleGroups() const { return gDeployment.groups; }

void player_c::PlaceBattleGroup(unsigned char group, signed char attackStanceYN) {
    deployment_t& d = gDeployment;
    if (d.deployCount == 0 || group >= kMaxGroups) return;
    const coord_t anchor = d.deploy[DrawDeployHex(attackStanceYN)];

    coord_t hood[kMapCells];
    unsigned hoodCount = 0;
    for (unsigned i = 0; i < d.deployCount; ++i)
        if (GetHexDistance(d.deploy[i], anchor) < 3) hood[hoodCount++] = d.deploy[i];
    SortByEnemyDistance(hood, hoodCount);

    unsigned front = 0, rear = 0;
    for (int c : {class1Infantry, class2Armour}) front += d.groupShare[c][group];
    for (int c : {class3Recon, class4AntiTank, class6Artillery, class7AntiAir}) rear += d.groupShare[c][group];
    // With room to spare, the front classes take the hexes nearest the enemy
    // and the rear ones the farthest.
    coord_t walk[kMapCells];
    unsigned walkCount = 0;
    if (hoodCount > front + rear) {
        for (unsigned i = 0; i < front; ++i) walk[walkCount++] = hood[i];
        for (unsigned i = hoodCount - rear; i < hoodCount; ++i) walk[walkCount++] = hood[i];
    } else {
        for (unsigned i = 0; i < hoodCount; ++i) walk[walkCount++] = hood[i];
    }

    bool used[kMapCells] = {};
    unsigned next = 0;
    for (int c : kPlaceOrder) {
        const unsigned share = d.groupShare[c][group];
        for (unsigned k = 0; k < share && next < walkCount; ++k) {
            unit_c* unit = d.classCount[c] > 0 ? FirstReady(*this, c) : nullptr;
            if (!unit) break;
            const unsigned at = next++;
            if (!Place(*unit, walk[at])) continue;
            Leave(*unit);
            --d.groupShare[c][group];
            unit->SetAiUnitStatus(aiStatus1Free);
            used[at] = true;
        }
    }
    // The hexes taken leave the deploy list, the others keep their order.
    unsigned kept = 0;
    for (unsigned i = 0; i < d.deployCount; ++i) {
        bool taken = false;
        for (unsigned w = 0; w < walkCount && !taken; ++w) taken = used[w] && walk[w] == d.deploy[i];
        if (!taken) d.deploy[kept++] = d.deploy[i];
    }
    d.deployCount = kept;
}

void player_c::RandomDeployRemainingUnits(signed char attackStanceYN) {
    deployment_t& d = gDeployment;
    quorGetPointer_c access;
    for (const objectID_c& entry : m_roster) {
        unit_c* unit = access.Unit(entry, 0);
        if (!unit || unit->GetUnitStatus() != statusReady) continue;
        if (d.deployCount == 0) return;
        const unsigned i = d.deployCount == 1 ? 0 : DrawDeployHex(attackStanceYN);
        if (!Place(*unit, d.deploy[i])) continue;
        Leave(*unit);
        unit->SetAiUnitStatus(aiStatus1Free);
        d.deploy[i] = d.deploy[--d.deployCount];
    }
}
