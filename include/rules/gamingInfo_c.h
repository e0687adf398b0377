// The game-progress record: turn, active player, unit and side, viewing and
// winning side, result, game kind, the players' difficulty modifiers and the
// flags the main program watches. Its field order and widths are shared with
// the main program, which reads several fields directly. It moves the game
// from player to player and turn to turn, settles the result, offers the
// one-step undo of a move and reads and writes the library's part of a saved
// game.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class player_c;

class gamingInfo_c {
public:
    // Sizes on disk.
    static constexpr uint32_t kRecordSize = 269;
    static constexpr uint32_t kEquipSeenSize = kMaxEquipment;

    // Clears the record. The weather step of InitScenGameInfo is left out
    // here, since the scenario object is built after this one at start-up;
    // the start-up code runs it once the scenario exists.
    gamingInfo_c();

    // Turn 0, no active player or unit, sides -1, no victory level, scenario
    // not over, no undo, no continue question; then the scenario's weather is
    // set up (scenInfo_c::InitWeather). Run after every scenario body is read.
    void InitScenGameInfo();

    short GetGameTurn() const { return m_gameTurn; }
    void SetGameTurn(short turn) { m_gameTurn = turn; }
    objectID_c GetActivePlayer() const { return m_activePlayer; }
    objectID_c GetActiveUnit() const { return m_activeUnit; }
    side_e GetActiveSide() const { return static_cast<side_e>(m_activeSide); }
    side_e GetViewingSide() const { return static_cast<side_e>(m_viewingSide); }
    side_e GetWinningSide() const { return static_cast<side_e>(m_winningSide); }
    victory_e GetVictoryLevel() const { return m_victoryLevel; }

    // Type field 0, or a player (unit) in use; a new active unit clears undo.
    signed char SetActivePlayerID(objectID_c player);
    signed char SetActiveUnitID(objectID_c unit);
    signed char SetActiveSide(side_e side) { return StoreSide(m_activeSide, side); }
    signed char SetViewingSide(side_e side) { return StoreSide(m_viewingSide, side); }
    signed char SetWinningSide(side_e side) { return StoreSide(m_winningSide, side); }
    signed char SetVictoryLevel(victory_e level);

    signed char SetGameType(gameType_e type);
    signed char SetCampaignYN(signed char on) { return StoreFlag(m_campaignYN, on); }
    signed char SetMultiPlayerYN(signed char on) { return StoreFlag(m_multiplayerYN, on); }
    signed char SetUndoYN(signed char on) { return StoreFlag(m_undoYN, on); }
    signed char SetEnquireContinueYN(signed char on) { return StoreFlag(m_enquireContinueYN, on); }
    // 0 or 1; the first change to 1 settles the final scores and the winner.
    signed char SetScenOverYN(signed char on);
    signed char GetCampaignYN() const { return m_campaignYN; }
    signed char GetMultiPlayerYN() const { return m_multiplayerYN; }
    signed char GetUndoYN() const { return m_undoYN; }
    signed char GetScenOverYN() const { return m_scenOverYN; }
    signed char GetEnquireContinueYN() const { return m_enquireContinueYN; }
    signed char GetWasReinforcementsYN() const { return m_wasReinforcementsYN; }

    // Classes 1-4 and 6-9.
    signed char SetMostCommonLeaderClass(equipClassType_e c);
    signed char SetSecondMostCommonLeaderClass(equipClassType_e c);
    equipClassType_e GetMostCommonLeaderClass() const { return m_mostCommonClass; }
    equipClassType_e GetSecondMostCommonLeaderClass() const { return m_secondCommonClass; }

    // Level 0..2 of modifier 0..12 of player 0..3.
    signed char SetDifficultyModifier(difficultyAdjustment_e level, difficultyModifiers_e modifier,
                                      unsigned short player);
    // The level; 1 for a modifier or player out of range.
    difficultyAdjustment_e GetDifficultyModifier(int modifier, unsigned short player) const;
    void NeutralizeModifiers();

    short GetGameRating() const { return m_gameRating; }
    void SetGameRating(short rating) { m_gameRating = rating; }

    // Turn sequence. FindActivePlayer makes the first player in use that has
    // neither had its turn nor been defeated active, searching from the
    // scenario's first player or from the slot after the active one.
    // StartPlayerTurn brings in the active player's reinforcements and resets
    // its units. NextPlayer ends the active player's turn and starts the next
    // one (false when none is left this turn); NextTurn starts the next turn
    // (false when the scenario is over or nobody can move).
    signed char FindActivePlayer(signed char fromFirstYN);
    signed char StartPlayerTurn();
    signed char NextPlayer();
    signed char NextTurn();

    // The active unit: a unit on the map of the active side.
    signed char IsOkayActiveUnitYN(objectID_c unit) const;
    signed char ActivateUnit(objectID_c unit);
    signed char FindActiveUnit();

    // Undo of the last move: the active unit is copied before the move and
    // restored by DoAbort.
    signed char FillAbortRecord();
    signed char DoAbort();

    // The result.
    signed char ForceScenOver(side_e side, victory_e level);
    void DetermineFinalScoresAndWinner();
    void SetVictoryBasedOnTurn();
    objectID_c WhoIsWinningPlayer() const;
    // The answer of the first human still in the game to the continue
    // question: yes plays on (the player has won), no ends the scenario.
    // False when no such player exists.
    signed char GameContinuingYN(signed char yes);

    short GetNumLivePlayers() const;
    int32_t GetNumPrimaryExited(side_e side) const;
    int32_t GetNumSecondaryExited(side_e side) const;
    int32_t GetNumTargetUnitsKilled(side_e side) const;
    int32_t GetNumTargetUnitsAlive(side_e side) const;

    // Display colours by player slot: 1 for side 0, 0 for side 1, plus 2 for
    // a second player of a side. 0 for a player or unit not in use.
    void InitPlayerColors();
    short GetTheColor(unsigned short slot) const;
    short GetPlayerColor(objectID_c player) const;
    short GetUnitColor(objectID_c unit) const;

    // The equipment-seen table: cleared, then the player's units' and pool's
    // equipment marked. UpdateEquipSeenYN marks one type and is true when it
    // was not seen before.
    void InitEquipSeen(player_c* player);
    signed char UpdateEquipSeenYN(unsigned short equipment);
    signed char GetEquipSeenYN(unsigned short equipment) const;

    // The 269-byte game-progress record (wasReinforcementsYN is not saved).
    // A short read changes nothing. The undo flag is written as it stands but
    // comes back clear, since the undo record itself is not saved.
    signed char LoadGameInfo(void* file);
    signed char SaveGameInfo(void* file) const;
    // The library's part of a saved game: the scenario body with long leader
    // records, the game-progress record, the settings, the campaign history
    // and the equipment-seen table. LoadGame reads the whole part before it
    // stores anything: a short or damaged part fails and changes nothing.
    signed char LoadGame(void* file);
    signed char SaveGame(void* file) const;

private:
    static signed char StoreSide(int32_t& field, side_e side);
    static signed char StoreFlag(signed char& field, signed char on);
    void ClearProgress();
    // The record from a memory image.
    bool DecodeRecord(void* file);

public:
    // The record, in memory order.
    int16_t m_gameTurn;
    objectID_c m_activePlayer;
    objectID_c m_activeUnit;
    uint32_t m_reservedWord;
    int32_t m_activeSide;
    int32_t m_viewingSide;
    int32_t m_winningSide;
    victory_e m_victoryLevel;
    signed char m_multiplayerYN;
    equipClassType_e m_mostCommonClass;
    equipClassType_e m_secondCommonClass;
    difficultyAdjustment_e m_modifiers[kNumDifficultyModifiers][kMaxPlayers];
    int16_t m_gameRating;
    signed char m_campaignYN;
    signed char m_undoYN;
    signed char m_scenOverYN;
    signed char m_enquireContinueYN;
    signed char m_wasReinforcementsYN;
    uint8_t m_reserved[20];
};
