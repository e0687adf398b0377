// The calls that units, players and the play map make into the rest of the
// rules: orders, game progress, the scenario, the campaign history, the
// refuge and the roster. Every such call goes through here, so the one place
// to change when an operation gains its full form is this file's source.
// Where the operation is not built yet, the function gives its least form,
// noted beside it.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class leader_c;
class player_c;
class unit_c;

namespace rulesLinks {

// ---- Orders.
// Whether the lasting or given effect of a command is on for the unit, by
// the command-state bits and the special-order table.
signed char CommandEffectOnYN(const unit_c& unit, int command);

// ---- Game progress.
// The display colour of player slot 0..3; 0 for a player not in use.
short PlayerColour(unsigned short slot);
// Units on the map of the side's players whose equipment is a target unit.
unsigned TargetUnitsAlive(side_e side);
// Sums of the players' exit counters over the players of the side.
unsigned PrimaryExited(side_e side);
unsigned SecondaryExited(side_e side);
// The active unit becomes none.
void ClearActiveUnit();
// Marks the player's equipment as seen.
void InitEquipSeen(player_c* player);

// ---- The scenario.
// Units the side may exit for its objectives; 0 for a side other than 0, 1.
unsigned char ExitsAllowedPrimary(side_e side);
unsigned char ExitsAllowedSecondary(side_e side);
unsigned char TargetTurn();
// The side of battle group 0..39; -1 for a group out of range.
int32_t BattleGroupSide(unsigned group);
signed char SurprisedYN();
// The end-of-scenario test.
void ScenarioEndTest();
// The 39 objective counters: totals, by current owner side, by original owner
// side, by current owner player, and net captures by player, each group in
// three columns (primary, secondary, other conquerable).
inline constexpr int kVictoryCounts = 39;
void TotalVictoryCount(int32_t counts[kVictoryCounts]);

// ---- The campaign history.
void CampaignIncKills(int equipClass);
void CampaignIncMyDead(int equipClass);
unsigned char CampaignScenariosPlayed();
victory_e CampaignVictoryLevel(unsigned char played);
objectID_c CampaignId();

// ---- The refuge (least form until it exists: it holds no unit or leader).
unit_c* RefugeUnit(objectID_c id);
leader_c* RefugeLeader(objectID_c id);

// ---- The roster and orders used when a scenario starts (least forms until
// they exist, each noted in the source).
void UpdateLeaderStats(player_c& player, signed char auxOnlyYN, signed char keepPortraitYN);
// The pool slots of the player's live leaders (wounded ones only with
// allYN), in the order the roster's sort gives; returns the count.
unsigned SortedPoolLeaders(player_c& player, signed char allYN, uint16_t slots[kPlayerLeaderSlots]);
// The roster slots of the player's units ready off the map, in the order the
// roster's sort gives; returns the count.
unsigned SortedReadyUnits(player_c& player, uint16_t slots[kPlayerUnitSlots]);
signed char AddNewLeaderToPool(player_c& player);
signed char DisbandUnit(player_c& player, objectID_c unit);
signed char CanIEntrenchYN(const unit_c& unit);
void EntrenchToMaximum(unit_c& unit);
void StartTurnUnitFlags(unit_c& unit);
unsigned char HowManyActions(const unit_c& unit, int command);
signed char DoAction(unit_c& unit, int command);
void MaxOutActionsLeft(unit_c& unit);

}  // namespace rulesLinks
