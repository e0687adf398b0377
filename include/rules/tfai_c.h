// The computer opponent: it plays the whole turn of a computer-controlled
// player through the same rules operations a human's orders use (unit
// commands, moves, combats, deployment, roster and battle-group operations),
// so every action raises the same game events, and its only randomness is the
// game's dice, so every machine that runs the same turn from the same
// generator state makes the same decisions.
//
// The one object lives in the game state. It keeps nothing from one turn to
// the next that is read before it is rewritten: every turn rebuilds the
// value-hex lists, concentrations, distance maps and focus list. What lasts
// between turns lives in the units, the battle groups and the players.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class player_c;
class unit_c;
struct commandStuff_t;

// One place the ground forces are sent to.
struct aiFocus_t {
    coord_t hex;
    uint16_t inLineCount;        // units that see it behind their nearest focus
    uint16_t closestCount;       // units whose nearest focus it is
    uint16_t defendCount;        // own units that would defend it
    uint16_t assigned;           // units given it as their focus
    uint16_t reinforceDistance;  // to the nearest usable reinforcement hex; 99 none
    coord_t reinforceHex;
};

// A hex where a side's ground forces are concentrated.
struct aiConcentration_t {
    coord_t hex;
    uint8_t value;
};

// A hex a side owns.
struct aiValueHex_t {
    coord_t hex;
    vicHex_e status;    // 0, or one of the two kinds of victory hex
    uint8_t occupied;   // 0/1: an own unit holds it
    uint8_t garrisons;  // units sent to guard it
};

// What the opponent asked of the rules in a turn, for the benchmark: combat
// estimates and move-map fills (its own, and those of unit activation).
struct aiCounts_t {
    uint32_t estimates;
    uint32_t moveMapFills;
    uint32_t moves;
    uint32_t combats;
};

class tfai_c {
public:
    static constexpr int kMaxFoci = 30;
    static constexpr int kConcentrations = 4;
    static constexpr int kMaxValueHexes = 80;
    static constexpr int kMaxClasses = 10;  // force counts by class 0..9
    static constexpr int kDefaultAirHexes = 5;
    // Distance maps: no enemy unit of the kind within reach.
    static constexpr unsigned char kFar = 99;
    // Focus index and unit slot meaning none.
    static constexpr uint8_t kNoFocus = 255;
    static constexpr uint16_t kNoUnitSlot = kPlayerUnitSlots;
    static constexpr uint16_t kNoPoolSlot = 40;
    static constexpr uint16_t kNoLeaderSlot = kPlayerLeaderSlots;
    // Score of an attack the estimate rejects.
    static constexpr short kRejected = -1000;

    // ---- The turn.
    // Plays the active player's turn; 0 only when there is no active player,
    // 1 otherwise, also when the turn was cut short by the end of the
    // scenario.
    signed char DoAi();
    // The player of the game's active player id; null when none.
    player_c* GetActivePlayerPointer() const;

    // ---- Situation analysis.
    void FillValueHexList();
    void FindConcentrations();
    void AddUnitToConcentrations(coord_t hex, side_e side);
    unsigned char GetLowConcentration(side_e side) const;
    void FillConcentrationSlot(coord_t hex, side_e side, unsigned char value);
    void FillDistanceMap();
    void InitDistanceMap();
    void SetDistantMap();
    // The active player's nearest free reinforcement hex (written to *out,
    // (-1, -1) when none) and its distance; 99 when none.
    unsigned short FindClosestReinforcementHex(coord_t hex, coord_t* out) const;
    signed char IsThisAnImportantHexYN(coord_t hex) const;
    signed char IsHexVisibleToEnemyYN(coord_t hex) const;
    signed char IsHexSafeForMyAirUnitsYN(coord_t hex) const;
    // The distance-map cells; 99 for a hex outside the map's table.
    unsigned char GetGroundDistance(coord_t hex) const;
    unsigned char GetAirDistance(coord_t hex) const;

    // ---- Missions, activation and purchases.
    void InitMissions();
    void ClearMissions();
    void SetRefitResupplyMissions();
    void ActivateAiUnits();
    void ActivateBattleGroups(signed char badTriggerYN);
    void ActivateReserves(signed char badTriggerYN);
    void AiBuildUnits();
    signed char ShouldIRefitYN(unit_c* unit) const;
    signed char SetAirfieldFocus(unit_c* unit);
    void SelectBattlegroupFocus(unsigned short group);
    void CalcTotalForces();
    // The class to buy (0 none) and its pool slot.
    equipClassType_e GetClassToBuy(unsigned short* poolSlot);
    signed char AiBuyAirUnit(unsigned short* slotsLeft, unsigned short* leaders);
    // A new unit ready off the map from the pool slot's equipment and the
    // best pool leader for its class; its id, or 0 when it cannot be made
    // (slotsLeft 0 makes none).
    objectID_c CreateAiUnit(unsigned short poolSlot, unsigned short slotsLeft);
    unsigned short FindAClassEquipAvail(int equipClass);
    unsigned short FindBestLeaderAvailable(int equipClass, unsigned short slotsLeft);
    // The force count of a class 0..9 (0: all) of side 0 or 1; 0 otherwise.
    static unsigned char GetForceCount(int equipClass, int side);

    // ---- Garrisons and evacuation.
    void DoGarrisons();
    void SetFixedGarrisons();
    void OccupyGarrisonHexes();
    void AssignCloseGarrisons();
    void MoveToGarrisons();
    void DoRefitEvac();
    objectID_c SelectOccupationUnit(coord_t hex, unit_c* occupant, signed char allowOffMapYN);
    objectID_c SelectOffmapOccupationUnit(coord_t hex, unit_c* occupant, unsigned char minimum);
    unsigned char RateGarrisonUnit(const unit_c* unit) const;
    unsigned char CopyBattlegroupOrder(unit_c* unit);
    signed char EvacuateUnit(unit_c* unit);
    signed char PostCombatEvacuateUnit(unit_c* unit);
    // The garrison rating of an equipment class; 0 outside 0..9.
    static unsigned char GarrisonRating(int equipClass);

    // ---- Reconnaissance and air.
    void DoReconStuff();
    void DoReconWithRecon();
    void DoReconWithPlanes();
    void DoReconWithInfantry();
    void DoReconWithTanks();
    void DoPatrolRecon(equipClassType_e equipClass);
    signed char ShouldIPatrol(unit_c* unit) const;
    void AssignAirUnitsToConcentrations();
    unsigned char SetAirReliefHexes();
    void FlyToFocus();
    signed char FindClosestSafeHexForMyAirUnits(coord_t* hex) const;
    static coord_t GetAirReliefHex(int i);
    static unsigned short GetAirReliefDistance(int i);

    // ---- Attack choice and combat moves.
    void DoCombatStuff();
    void DoAntiAirCombat();
    void DoProbeAttacks();
    void DoADAvsGround();
    void DoPremoveCombat(unsigned char combats);
    void DoMoveAndShootCombat(unsigned char combats);
    void DoBomberMoveAndShootCombat();
    // The attack's score from the hex the attacker attacks from; -1000 when
    // the estimate rejects it.
    short EvaluateAttack(unit_c* attacker, unit_c* defender, coord_t hex);
    objectID_c FindBestTarget(unit_c* unit, coord_t hex, short minimum, short* score, signed char airOnlyYN);
    signed char MoveToBestTarget(unit_c* unit, short minimum, commandStuff_t* saved, signed char airOnlyYN);
    signed char MoveToBestAttackHex(unit_c* unit, unit_c* target);
    void CallSupportFire(unit_c* target);
    void CallFSTSupport(coord_t hex);
    signed char CanUnitMoveAndFireYN(unit_c* unit) const;
    signed char IsBomberTargetYN(const unit_c* unit, side_e side) const;
    // Preparation commands, each while the unit keeps more than k command
    // actions and when allowed.
    void DoPrepStandard(unit_c* unit, unsigned char k);
    void PrepSupportFire(unit_c* unit, unsigned char k);
    void PrepADAvsAir(unit_c* unit, unsigned char k);
    void PrepFightervsAir(unit_c* unit);

    // ---- Strategic moves and clean-up.
    void DoStratMoveStuff();
    void OccuptVacantHexes();
    void MoveBattleGroups();
    void MoveAllElse();
    void DoCleanUpStuff();
    // The reachable hex (the unit's own included) nearest to the target at
    // a distance of at least the minimum, the better cover among equals;
    // (-1, -1) when none.
    coord_t FindClosestBestHex(unit_c* unit, coord_t target, unsigned short minimum);
    signed char MoveToClosestBestHex(unit_c* unit, coord_t target, unsigned short minimum);
    signed char MoveBattleGroupToBestHex(unit_c* unit);
    void AiFinishUnit(unit_c* unit);

    // ---- Focus list and ground assignment.
    void DoFocusStuff();
    void CompileFocusList();
    void AssignBattlegroupUnitsToFixedFocus();
    void TrimAttackingFocusList();
    void TrimDefendingFocusList();
    void AssignBattlegroupUnitsToClosestFocus();
    void AssignOtherGroundUnitsToFocuses();
    // The focus other than the excluded index nearest to the hex; the focus
    // count when none.
    unsigned char FindClosestFocus(coord_t hex, unsigned char excluded) const;
    unsigned short FindClosestUnitToFocus(unsigned char focus);
    signed char AreFocusesInLineYN(coord_t a, coord_t b, coord_t c) const;
    void ReduceFocusList(unsigned char index);

    // ---- What a turn asked of the rules (reset by DoAi).
    static const aiCounts_t& GetCounts() { return s_counts; }

private:
    // The scenario is over: every phase stops at once.
    static bool Over();
    // The active player's side; -1 without an active player.
    side_e OwnSide() const;
    // Makes the unit the active unit, which also fills its move maps.
    void Activate(unit_c* unit);
    // The unit's move maps, leaving a unit out of the blocking pass.
    void FillMoveMapsFor(unit_c* unit, const unit_c* excluded);
    // Whether the active unit's move maps reach the hex.
    static bool Reachable(coord_t hex);
    // One command for the unit, made the active unit first; true when done.
    signed char Command(unit_c* unit, commandActionList_e command);
    // The standard move: quick set-up when more than one command action is
    // left, the move, then dismount. The result of the move.
    signed char StandardMove(unit_c* unit, coord_t hex);
    // The real combat; an estimate when estimateYN.
    signed char Fight(unit_c* attacker, unit_c* defender, signed char estimateYN);
    // Trial brackets: the command state out and back (with the current move
    // it implies).
    static void SaveTrial(unit_c* unit, commandStuff_t* saved);
    static void RestoreTrial(unit_c* unit, commandStuff_t* saved);
    // The own-side value-hex list.
    aiValueHex_t* OwnValueHexes(int* count);
    // A unit that became a guard of entry e: mission 1, focus, counts.
    unsigned char MakeGuard(aiValueHex_t& entry, unit_c* unit);
    // The occupation loop of a value hex: the unit (and those selected after
    // it) moves there; true when one arrived.
    bool OccupyWith(aiValueHex_t& entry, unit_c* unit, unit_c* occupant, signed char allowOffMapYN);
    // The preparations of an attack, as the combat phases use them.
    enum prepKind_e : uint8_t { prepStandard, prepSupport, prepAntiAir, prepFighter, prepProbe, prepGroundAttack };
    void Prepare(unit_c* unit, prepKind_e kind, unsigned char k);
    // Prepared, the unit looks for a target from where it stands and fires
    // on the best one; without one the preparation is given back. The
    // target, or null.
    unit_c* PreparedAttack(unit_c* unit, prepKind_e kind, unsigned char k, short minimum, signed char airOnlyYN);
    // Prepared for moving, the unit moves to the hex with the best target;
    // true when it is still on the map afterwards.
    signed char PreparedMove(unit_c* unit, prepKind_e kind, unsigned char k, short minimum, signed char airOnlyYN);
    // Support fire called in on the best target (again while it destroys
    // the target), then the prepared attack on it. The target, or null.
    unit_c* AttackWithSupport(unit_c* unit, prepKind_e kind, unsigned char k, short minimum);
    // After an attack: away from the enemy when weak, else aimed fire for
    // another shot.
    void AfterAttack(unit_c* unit);
    // The ground units' attacks of a pass, by units that fought at most the
    // given number of combats; with moveFirstYN a unit with nothing in
    // range first moves to where it can hit the best target.
    void GroundCombatPass(unsigned char combats, bool moveFirstYN);

public:
    // ---- The object, in its field order.
    aiFocus_t m_focus[kMaxFoci];
    uint8_t m_focusCount;
    aiConcentration_t m_concentrations[kSides][kConcentrations];
    uint8_t m_concentrationCount[kSides];
    aiValueHex_t m_valueHexes[kSides][kMaxValueHexes];
    uint8_t m_valueHexCount[kSides];
    // Indexed column x 34 + row.
    uint8_t m_groundDistance[kMapColumns * kMapRows];
    uint8_t m_airDistance[kMapColumns * kMapRows];

private:
    // ---- The opponent's library-level data, outside the object: the force
    // counts [class][side], rebuilt before the purchases of a turn; one air
    // relief hex and distance per enemy concentration; the turn's counts.
    static uint8_t s_forces[kMaxClasses][kSides];
    static coord_t s_reliefHex[kConcentrations];
    static uint16_t s_reliefDistance[kConcentrations];
    static aiCounts_t s_counts;
};
