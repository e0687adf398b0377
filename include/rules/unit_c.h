// A unit: one piece of equipment led by one leader and owned by one player.
// The record's field order and widths are shared with the main program, which
// reads status, equipment, player and location directly. This class holds
// the record, its checked setters, the unit-info bits and the events they
// raise, the values derived from equipment, leader and orders (ranges,
// profile, maximum strength), attribute damage, the enemy's sighting test,
// the effects of its orders, its turn resets, entrenchment, refit and
// resupply, deployment on and off the map, exits and drops, its leader's
// fate, the computer opponent's questions about it, and the destruction of a
// unit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class equipment_c;
class leader_c;
class player_c;

class unit_c {
public:
    // The 83-byte unit record of scenario files and saved games.
    static constexpr uint32_t kRecordSize = 83;
    // Maximum strength is below this.
    static constexpr unsigned char kStrengthLimit = 18;

    // Ids 0, status 0: an empty slot.
    unit_c();

    // ---- Checked setters: 1 when stored, 0 and nothing changed otherwise.
    // 0..4.
    signed char SetUnitStatus(status_e status);
    // At most the maximum strength.
    signed char SetUnitStrength(unsigned char strength);
    // Below 18.
    signed char SetMaxStrength(unsigned char strength);
    // At most the strength.
    signed char SetUnitSuppression(unsigned char suppression);
    // Only a hex on the map.
    signed char SetUnitLocation(coord_t hex);
    // An id whose type field is 0 is stored as it is; otherwise the slot must
    // be in use.
    signed char SetUnitEquip(objectID_c equipment);
    signed char SetUnitPlayer(objectID_c player);
    // Type field 0 stored as it is; otherwise the leader must be active, or
    // with refugeYN be a valid refuge leader.
    signed char SetUnitLeader(objectID_c leader, signed char refugeYN);
    // Type field 0 stored as it is; otherwise the id must lead back to this
    // very record, in the unit table or, with refugeYN, in the refuge.
    signed char SetUnitUnit(objectID_c unit, signed char refugeYN);
    signed char SetAiMission(aiMission_e mission);         // 0..5
    signed char SetAiActivation(activation_e activation);  // 0..3
    signed char SetAiFocus(coord_t hex);                   // a hex on the map
    // 0..3; any other value stores 1 and fails.
    signed char SetAiUnitStatus(aiStatus_e status);
    // Below 40, only while the AI status is 3, and only for a battle group of
    // the unit's own side.
    signed char SetAiBattleGroup(unsigned char group);

    // ---- Unit information. Infos outside 0..17 and info 6 give 0 and fail
    // to set; values other than 0 and 1 fail. Info 2 raises the visible-state
    // event on every set; infos 12 and 14 raise the change-equipment event
    // when their value changes.
    signed char GetUnitInfo(unitInfo_e info) const;
    signed char SetUnitInfo(unitInfo_e info, signed char on);
    // Sets info 12 without any event.
    signed char ForceMounted(signed char on);
    // The bit of the unit-info word an info uses; 0 for one that uses none.
    static uint32_t InfoBit(int info);

    // ---- Plain fields.
    status_e GetUnitStatus() const { return m_status; }
    unsigned char GetUnitStrength() const { return m_strength; }
    unsigned char GetUnitSuppression() const { return m_suppression; }
    unsigned short GetUnitAttributesHit() const { return m_attributesHit; }
    void SetAttributesHit(unsigned short hits) { m_attributesHit = hits; }
    void ClearAttributesHit() { m_attributesHit = 0; }
    unsigned char GetTimesRefitted() const { return m_timesRefitted; }
    void SetTimesRefitted(unsigned char times) { m_timesRefitted = times; }
    void ClearTimesRefitted() { m_timesRefitted = 0; }
    // In half rounds.
    unsigned char GetUnitAmmo() const { return m_ammo; }
    // In rounds: (half rounds + 1) / 2.
    unsigned char GetCurAmmo() const { return static_cast<unsigned char>((m_ammo + 1) / 2); }
    unsigned char GetEntrenchLevel() const { return m_entrenchLevel; }
    unsigned char GetNumberOfCombats() const { return m_combats; }
    void ClearNumberOfCombats() { m_combats = 0; }
    objectID_c GetUnitEquip() const { return m_equipId; }
    objectID_c GetUnitLeader() const { return m_leaderId; }
    objectID_c GetUnitPlayer() const { return m_playerId; }
    objectID_c GetUnitUnit() const { return m_ownId; }
    coord_t GetUnitLocation() const { return m_location; }
    aiMission_e GetAiMission() const { return static_cast<aiMission_e>(m_aiMission); }
    coord_t GetAiFocus() const { return m_aiFocus; }
    activation_e GetAiActivation() const { return static_cast<activation_e>(m_aiActivation); }
    unsigned char GetTurnActivated() const { return m_turnActivated; }
    void SetTurnActivated(unsigned char turn) { m_turnActivated = turn; }
    // The stored value; 1 when it is outside 0..3.
    aiStatus_e GetAiUnitStatus() const;
    // The stored value; 0 when it is 40 or more.
    unsigned char GetAiBattleGroup() const;
    unsigned char GetCurMove() const { return m_curMove; }
    unsigned char GetReplacementTurn() const { return m_replacementTurn; }
    void SetReplacementTurn(unsigned char turn) { m_replacementTurn = turn; }
    unsigned char GetMaxStrength() const { return m_maxStrength; }

    // Copies every field except the reserved bytes.
    void CopyUnitObject(const unit_c* from);

    // ---- What the unit is.
    // The equipment's class; 0 without equipment.
    equipClassType_e GetUnitEquipClass() const;
    // Class 8 or 9.
    signed char IsAirUnitYN() const;
    // An air unit, or carried by air (info 14).
    signed char IsAirUnitOrTransportYN() const;
    signed char IgnoreScreeningYN() const { return IsAirUnitOrTransportYN(); }
    // Class 1..7 except 5.
    signed char IsConcentrationUnitYN() const;
    // False for classes 3, 8 and 9.
    signed char MustICheckLOSYN() const;
    signed char IsParatroopYN() const;
    // The leader is active and auxiliary.
    signed char IsAuxUnitYN() const;
    // The owning player is computer-controlled.
    signed char ComputerUnitYN() const;
    // The owning player's display colour.
    short GetMyColor() const;
    // The owning player's side; -1 without a player.
    side_e GetUnitSide() const;
    // The leader's level; 0 without a leader.
    unsigned char WhatLevelIsUnitLeader() const;
    // The leader is active and has the unit's class; with c non-zero the unit
    // must also be of class c.
    signed char DoesUnitAndLeaderMatchClassYN(equipClassType_e c) const;
    // False while carried by air; the leader must be active and of the unit's
    // class; then its class power, or special power, equals p.
    signed char HasLeaderClassPowerYN(leaderClassPower_e power) const;
    signed char HasLeaderSpecialPowerYN(leaderPowers_e power) const;
    // The leader has the unit's class and special power 33.
    signed char HasLeaderNightDropPowerYN() const;
    // Hidden units are on and the enemy has not seen it (info 2 clear).
    signed char IsUnitHiddenYN() const;
    // With info 14 the air transport, with info 12 the ground transport of
    // the unit's equipment and side; otherwise 0.
    objectID_c GetTransportID() const;

    // ---- Ammunition.
    // The equipment's maximum ammunition (0 without equipment), +4 with
    // leader special power 31.
    unsigned short GetModifiedMaxAmmo() const;
    // Ammunition := 2 x GetModifiedMaxAmmo, held to 255 half rounds. A unit
    // of the viewing side, not of class 1, low on ammunition (below 3) has
    // its ammunition state reset on the display first.
    void FillCurAmmo();

    // ---- Actions left this turn, read from the command-state words.
    // Command actions left; 0 for an empty slot.
    unsigned char HowManyCommandActions() const;
    // Move actions left: the working points of attribute 0 not yet used this
    // turn, at most the command actions left; 0 without equipment that moves.
    unsigned char HowManyMoveActions() const;
    // Fire actions left: the working points of attribute 1 not yet used this
    // turn, at most the command actions left; 0 without ammunition while the
    // supply rules are on.
    unsigned char HowManyFireActions() const;
    // How many times the command can be used now: 0 off the map, for a unit
    // whose player is not in use, after a refit, without a command action
    // left or on sentry (abort aside, which is 1 while the undo is
    // available), for a special order against the class-match difficulty or
    // above the leader's level; then fire, move and the generic command by
    // the counts above, and every other command 1 when its test holds.
    unsigned char HowManyActions(commandActionList_e command) const;

    // ---- Derived values.
    unsigned char GetEquipSpotRange() const;
    unsigned char GetUnitSpotRange() const;
    unsigned char GetEquipFireRange(moveMedium_e medium) const;
    unsigned char GetUnitProfile() const;
    // Position 0..8 of the equipment in the owner's kit list for its class;
    // 9 when it is not there.
    unsigned char GetUnitEquipRarity() const;
    // Stores and returns the maximum strength by rarity, difficulty and the
    // leader's special power 6.
    unsigned char DetermineMaxStrength();

    // ---- Attribute damage (attr 0 and 1; the equipment gives the counts).
    unsigned char GetNumDamagedAttribute(int attr) const;
    unsigned char GetNumOkayAttribute(int attr) const;
    unsigned char GetNumDamagedAttributeCombat(unsigned short hits, int attr) const;
    unsigned char GetNumOkayAttributeCombat(unsigned short hits, int attr) const;
    // Clears every damaged point of the attribute in the word; 0 when none
    // was damaged.
    signed char FixAttribute(unsigned short* hits, int attr) const;
    // 100 x damaged points / all points; 0 for equipment without points.
    unsigned char GetPercentageOfAttributesDamaged() const;

    // ---- Sighting.
    // The enemy's sighting test of this unit; 1 only when a unit was
    // revealed during a move.
    signed char SetSightStatus(signed char movingYN, signed char noPathYN);
    // After a change to a class-3 unit: rebuilds its side's recon screens and
    // what the other side sees.
    void RedoSightingScreens();
    // Whether the viewing side is to see the unit.
    signed char DisplayUnitYN() const;
    // The unit spots from the hex.
    void DoUnitSpotting(coord_t hex);

    // ---- Orders. Each equipment class knows five special orders, one per
    // command-bar slot; slot k needs leader level 2(k + 1). A special order
    // of another class is never given, in effect or allowed.
    // The special order in a slot of a class; 47 for none.
    static commandActionList_e GetSpecialOrder(int equipClass, int slot);
    // The leader level a command needs: 1 for 0..10, 2(k + 1) for the
    // special order of slot k of the unit's class, 99 otherwise.
    unsigned char WhatLevelIsCommand(commandActionList_e command) const;
    // The command's given bit this turn; 0 for 2, 10 and 47.
    signed char CommandGivenYN(commandActionList_e command) const;
    // Whether the lasting or given effect of a command is on for the unit, by
    // the command-state words and the special orders of its class.
    signed char CommandEffectOnYN(commandActionList_e command) const;
    // Whether a given order can still be taken back.
    signed char CommandTakeBackYN(commandActionList_e command) const;
    // Takes a given order back (its lasting effect too, and the action it
    // cost); 0 when it cannot be, and for a unit not on the map, whose player
    // is not in use, or that is not the table's own record.
    signed char CommandAutoTakeBack(commandActionList_e command);
    // Ends an order's effect: takes it back when it can be, else clears the
    // positional effect of 13, 17, 24 and 33; 0 for anything else.
    signed char RemoveCommandEffect(commandActionList_e command);
    // Clears an order at a turn boundary; 1 when it was given. The spent
    // marks of the one-shot orders go with it; the positional effects stay.
    signed char ClearCommand(commandActionList_e command);
    // Carries out a command that needs no map or combat work and books it;
    // 0 and nothing changed when HowManyActions allows none, for fire, move,
    // the generic command, air transport and 47, and for a record that is not
    // the table's own. Abort is only the active unit's.
    signed char DoAction(commandActionList_e command);
    // Books an action that was carried out (fire and move too: combat and
    // movement call it); 0 for an empty slot, a command out of range or a
    // special order the class lacks.
    signed char DidAction(commandActionList_e command);
    // Command actions left := leader level - (orders + shots + moves) of the
    // turn, at least 0 (a unit without a leader keeps its count), then the
    // current move; the active unit's move maps are filled again.
    void UpdateActionsLeft();
    // Orders given := 0 and command actions left := the leader's level.
    void MaxOutActionsLeft();
    // The movement points by the moves taken this turn: the full move, then
    // 3/4, 1/2, 1/4 and 1 (at least 1); 0 without a move action left.
    void UpdateCurmove();
    // The equipment's maximum move (0 without), +1 with leader power 12.
    unsigned char GetUnitMaxMove() const;

    // ---- The tests of the basic orders.
    signed char CanIEntrenchYN() const;
    signed char CanIResupplyYN() const;
    signed char CanIRefitYN() const;
    signed char AiCanIResupplyYN() const;
    signed char AiCanIRefitYN() const;
    signed char CanIReserveFireYN() const;
    signed char CanIAirTransport() const;
    // No enemy ground unit on or next to the hex; an air unit also needs a
    // friendly airfield there or next to it with no enemy beside it.
    signed char OkayResupplyLocationYN(coord_t hex) const;
    // Final protective fire of an artillery unit.
    signed char CanIFPF() const;
    // ---- The tests of the special orders (0 for a class without the order).
    signed char CanIInfiltrateYN() const;
    signed char CanIPatrolYN() const;
    signed char CanICamouflageYN() const;
    signed char CanISupriseAttackYN() const;
    signed char CanIAllOutAttackYN() const;
    signed char CanIAimedFireYN() const;
    signed char CanIGoHullDownYN() const;
    signed char CanIWedgeAttackYN() const;
    signed char CanIBlitzAttackYN() const;
    signed char CanIQuickSetupYN() const;
    signed char CanIAmbushYN() const;
    signed char CanIPrepareYN() const;
    signed char CanIFireBrigadeYN() const;
    signed char CanIBeReallyHiddenYN() const;
    signed char CanIReconPatrolYN() const;
    signed char CanIForwardObserverYN() const;
    signed char CanIProbeAttackYN() const;
    signed char CanIRetrogradeYN() const;
    signed char CanIPlotYN() const;
    signed char CanIAccuratePlotYN() const;
    signed char CanISaturationAttackYN() const;
    signed char CanIBombardYN() const;
    signed char CanICarefulPositionYN() const;
    signed char CanIConcentrateAttackYN() const;
    signed char CanIEarlyWarningYN() const;
    signed char CanIGroundAttackYN() const;
    signed char CanIEagleEyeYN() const;
    signed char CanICarefulAttackYN() const;
    signed char CanIBarnBustYN() const;
    signed char CanIStrafeYN() const;
    signed char CanIOutOfTheSunYN() const;
    signed char CanIFlyInCloudsYN() const;
    signed char CanIGroundSupportYN() const;
    signed char CanIDiveBombYN() const;
    signed char CanIBunkerKillYN() const;
    signed char CanIPrecisionBombYN() const;

    // The state and command of command-bar button 0..9 (written to *command
    // when it is not null; 47 for a unit not on the map).
    buttonState_e WhatButtonState(unsigned char button, commandActionList_e* command) const;
    // The two command-state words, copied out and back.
    void SaveCommandStuff(commandStuff_t* stuff) const;
    void RestoreCommandStuff(const commandStuff_t* stuff);
    // After a shot: a unit of the viewing side low on ammunition (below 3
    // half rounds) is shown as low (1) or out (2).
    void UpdateLowAmmoDisplay();

    // ---- Turn and deployment.
    // The start of the owner's turn: the infos cleared in their order (a
    // mounted or air-carried unit is set down, with its events), the turn's
    // counts and the acted mark cleared, combats and suppression 0, then the
    // actions left, every order but the generic count and abort cleared, and
    // the current move.
    void StartTurnUnitFlags();
    // The end of the owner's turn: the infos of the turn cleared, combats and
    // suppression 0, and the orders that do not stand through the enemy's
    // turn cleared.
    void EndTurnUnitFlags();
    // The start of a scenario for the unit: damage and refits cleared, both
    // turn resets, full strength, entrenchment 0, full ammunition.
    void ScenStartUnitFlags();
    // The unit's highest entrenchment: 3 for classes 1 and 4, else 1; one
    // more when its player's entrenchment difficulty is at level 2.
    unsigned char GetMaxEntrench() const;
    // Stores min (level, GetMaxEntrench); the display is told when the level
    // rises from 0 (RDR_SHOW_ENTRENCHMENT with 1) or falls to 0 (with 0).
    void SetEntrenchLevel(unsigned char level);
    // One level more, up to the highest; straight to the highest with leader
    // class power 4 or special power 20.
    void DoAnEntrench();
    // Full ammunition (FillCurAmmo).
    void DoResupply();
    // What a refit would restore: the strength (the maximum less the refits
    // done so far, when that is more) and the attributes-hit word with every
    // damaged point repaired. True when either improves. Either pointer may
    // be null.
    signed char HowMuchRefit(unsigned char* strength, unsigned short* hits) const;
    // Restores what HowMuchRefit proposes (the display is given the damage
    // level of the new strength), then resupplies in every case.
    void DoRefit();
    // Whether the unit may be placed on the hex: in use, off the map (unless
    // kind 0), a legal hex for it, free in its medium, and for kinds 1 and 2
    // a deploy (reinforcement) hex of its player, or for an air unit a free
    // entry hex of a friendly airfield. Refused off the map, and for a kind
    // outside 0..3.
    signed char CanIDeployHereYN(coord_t hex, deployWhen_e when) const;
    // Places the unit when CanIDeployHereYN allows it. Kind 0 only moves it
    // (status 4 on the hex, no event); the others also run the scenario
    // start for it, mark a player's deployment (info 0, not for kind 3),
    // raise RDR_DEPLOY and, outside the simultaneous set-up of a network
    // game, run its spotting and the enemy's sighting of it.
    signed char DoDeployHere(coord_t hex, deployWhen_e when);
    // Places a waiting reinforcement on its planned hex, or on the nearest
    // free reinforcement hex of its player with no enemy ground unit on or
    // next to it (an air unit: the nearest free entry hex of a friendly
    // airfield). False when no hex is found.
    signed char DeployReinforcement();
    // Takes a unit on the map off it (status 3). Kind 0 silently; the others
    // only for a unit the player deployed this turn (info 0) unless kind 3,
    // with RDR_REMOVE_UNIT and the end-of-scenario test. A kind outside 0..3
    // is refused.
    signed char Undeploy(deployWhen_e when);
    // The unit leaves the map through an exit hex (status 2): RDR_EXIT_UNIT
    // and RDR_REMOVE_UNIT, the player's exit count and, when an allowance is
    // reached, the end-of-scenario test. False for a unit not on the map.
    signed char ExitUnit();
    // An air-carried unit lands: its own equipment is shown again, and a
    // paratroop unit is shown dropping (RDR_PARADROP).
    void DoParadrop();
    // The unit takes no more actions this turn; it is no longer the active
    // unit.
    void PutUnitOnSentry();

    // ---- The leader's fate when the unit is destroyed in combat.
    // True when the leader is killed: always an auxiliary leader; else one
    // die of six above a threshold (4; 2 or 6 for player slot 0 by its
    // leader-fate difficulty), unless the leader has special power 32. A
    // leader who survives is wounded, or killed when his player's pool is
    // full. A unit without a leader: false, no dice.
    signed char KillOrWoundLeader();

    // ---- The computer opponent's questions.
    // Whether the leader and equipment ids name live objects (written to
    // either pointer that is not null); true when both do.
    signed char IsUnitCompleteYN(signed char* hasLeader, signed char* hasEquip) const;
    // Of the side, on the map, and without a mission (or, with refittedYN,
    // refitted this turn).
    signed char IsUnitFriendlyUncommittedYN(side_e side, signed char refittedYN) const;
    // On the map and free to act by its AI standing: free units, garrisons
    // only with garrisonYN, never the reserve, a battle group's units once
    // the group is activated.
    signed char IsUnitActivatedYN(signed char garrisonYN) const;
    // Not a fortification, activated, and in a battle group only while the
    // group has no current focus.
    signed char IsUnitCommittableYN() const;
    // 200 less the strength lost and the attributes damaged, both in percent.
    unsigned short GetUnitConditionPercentage() const;

    // Removes the unit from the game: status 0, leader killed or wounded,
    // the destroy (or, with removeYN, remove) event, the owner's losses, the
    // roster entry, the active unit, then the end-of-scenario test.
    void DestroyUnit(signed char removeYN);
    // The leader after destruction: a wounded leader goes back to the
    // owner's pool, any other is killed.
    void DoKillOrWoundLeader();

    // The 83-byte unit record of scenario files and saved games, field by
    // field in its disk order (ids last). Values are stored as read; 0 at the
    // first short transfer, with the fields before it kept.
    signed char LoadUnit(void* file);
    signed char SaveUnit(void* file) const;

    // The records this unit names, or null.
    equipment_c* Equipment() const;
    leader_c* ActiveLeader() const;
    player_c* Owner() const;

private:
    unsigned char CountDamaged(uint32_t hits, int attr) const;
    signed char StoreInfo(unitInfo_e info, signed char on);
    // Orders: the slot of a special order in the unit's class (-1 for none),
    // the test every special order shares, taking an order back without the
    // caller's checks, and whether this record is the table's own.
    int OrderSlot(commandActionList_e command) const;
    signed char CanIGiveSpecialOrderYN(commandActionList_e command) const;
    signed char TakeBackOrder(commandActionList_e command);
    bool IsTableUnitYN() const;

public:
    // The record, in memory order.
    uint32_t m_unitInfo;
    uint32_t m_command[2];
    status_e m_status;
    uint8_t m_strength;
    uint8_t m_suppression;
    uint16_t m_attributesHit;
    uint8_t m_timesRefitted;
    uint8_t m_ammo;  // in half rounds
    uint8_t m_entrenchLevel;
    uint8_t m_combats;
    objectID_c m_equipId;
    objectID_c m_leaderId;
    objectID_c m_playerId;
    objectID_c m_ownId;
    coord_t m_location;
    int32_t m_aiMission;
    coord_t m_aiFocus;
    int32_t m_aiActivation;
    uint8_t m_turnActivated;
    uint8_t m_spare1[3];
    int32_t m_aiStatus;
    uint8_t m_aiBattleGroup;
    uint8_t m_spare2[3];
    uint8_t m_curMove;
    uint8_t m_replacementTurn;
    uint8_t m_maxStrength;
    uint8_t m_reserved[12];
};

// The fields the main program reads directly keep their places.
static_assert(offsetof(unit_c, m_status) == 12 && offsetof(unit_c, m_equipId) == 24 &&
              offsetof(unit_c, m_playerId) == 32 && offsetof(unit_c, m_location) == 40);
