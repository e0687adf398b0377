// The game-progress record: turn, active player, unit and side, viewing and
// winning side, result, game kind, the players' difficulty modifiers and the
// flags the main program watches. Its field order and widths are shared with
// the main program, which reads several fields directly. So far this class
// holds the record, its cleared state and the plain field operations; the
// turn sequence, results and saved game build on it.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class gamingInfo_c {
public:
    gamingInfo_c();

    // Turn 0, no active player or unit, sides -1, no victory level, scenario
    // not over, no undo, no continue question.
    void InitScenGameInfo();

    short GetGameTurn() const { return m_gameTurn; }
    void SetGameTurn(short turn) { m_gameTurn = turn; }
    objectID_c GetActivePlayer() const { return m_activePlayer; }
    objectID_c GetActiveUnit() const { return m_activeUnit; }
    side_e GetActiveSide() const { return static_cast<side_e>(m_activeSide); }
    side_e GetViewingSide() const { return static_cast<side_e>(m_viewingSide); }
    side_e GetWinningSide() const { return static_cast<side_e>(m_winningSide); }
    victory_e GetVictoryLevel() const { return m_victoryLevel; }

    signed char SetActiveSide(side_e side) { return StoreSide(m_activeSide, side); }
    signed char SetViewingSide(side_e side) { return StoreSide(m_viewingSide, side); }
    signed char SetWinningSide(side_e side) { return StoreSide(m_winningSide, side); }
    signed char SetVictoryLevel(victory_e level);

    signed char SetGameType(gameType_e type);
    signed char SetCampaignYN(signed char on) { return StoreFlag(m_campaignYN, on); }
    signed char SetMultiPlayerYN(signed char on) { return StoreFlag(m_multiplayerYN, on); }
    signed char SetUndoYN(signed char on) { return StoreFlag(m_undoYN, on); }
    signed char SetEnquireContinueYN(signed char on) { return StoreFlag(m_enquireContinueYN, on); }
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

private:
    static signed char StoreSide(int32_t& field, side_e side);
    static signed char StoreFlag(signed char& field, signed char on);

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
