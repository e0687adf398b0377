/*
 * Holds the progress of the running game and checks most values before storing them: a refused
 * value returns 0 and leaves the field as it was. Two setters do more than store. Choosing an
 * active unit cancels the pending undo, and ending the scenario settles the final scores.
 * Construction and the start of a scenario share one reset of the progress fields.
 */
#include "gamingInfo_c.h"

#include <cstring>

#include "quorGetPointer_c.h"
#include "scenInfo_c.h"

gamingInfo_c::gamingInfo_c()
    : m_reservedWord(0),
      m_multiplayerYN(0),
      m_mostCommonClass(static_cast<equipClassType_e>(1)),
      m_secondCommonClass(static_cast<equipClassType_e>(2)),
      m_gameRating(0),
      m_campaignYN(0),
      m_wasReinforcementsYN(0),
      m_reserved{} {
    ClearProgress();
    NeutralizeModifiers();
}

// The game type, leader classes, rating and difficulty modifiers are left alone, so they carry
// over from one scenario to the next.
void gamingInfo_c::ClearProgress() {
    m_gameTurn = 0;
    m_activePlayer = objectID_c();
    m_activeUnit = objectID_c();
    m_activeSide = sideNone;
    m_viewingSide = sideNone;
    m_winningSide = sideNone;
    m_victoryLevel = victoryNone;
    m_scenOverYN = 0;
    m_undoYN = 0;
    m_enquireContinueYN = 0;
}

void gamingInfo_c::InitScenGameInfo() {
    // Has to come first: InitWeather reads the game turn and, at 0, keeps the front duration the
    // scenario came with instead of rolling a new one.
    ClearProgress();
    quorGetPointer_c().ScenInfo()->InitWeather();
}

signed char gamingInfo_c::SetActivePlayerID(objectID_c player) {
    // An Invalid id is accepted and means no player. m_activeSide is not touched here;
    // FindActivePlayer sets it alongside the id.
    if (player.GetType() != Invalid && !quorGetPointer_c().Player(player, 0)) return 0;
    m_activePlayer = player;
    return 1;
}

signed char gamingInfo_c::SetActiveUnitID(objectID_c unit) {
    if (unit.GetType() != Invalid && !quorGetPointer_c().Unit(unit, 0)) return 0;
    m_activeUnit = unit;
    // The undo record belongs to the unit selected before. Left valid, DoAbort would copy that
    // unit over the new one. Selecting the same unit again cancels the undo as well.
    m_undoYN = 0;
    return 1;
}

signed char gamingInfo_c::SetScenOverYN(signed char on) {
    if (on != 0 && on != 1) return 0;
    // Only the change from 0 to 1 settles the scores, so setting 1 twice does not count them
    // twice.
    const bool settle = on == 1 && m_scenOverYN == 0;
    m_scenOverYN = on;
    if (settle) DetermineFinalScoresAndWinner();
    return 1;
}

signed char gamingInfo_c::StoreSide(int32_t& field, side_e side) {
    if (side < sideNone || side > side1) return 0;
    field = side;
    return 1;
}

signed char gamingInfo_c::StoreFlag(signed char& field, signed char on) {
    if (on != 0 && on != 1) return 0;
    field = on;
    return 1;
}

signed char gamingInfo_c::SetVictoryLevel(victory_e level) {
    if (level < victoryNone || level > victoryDefeat) return 0;
    m_victoryLevel = level;
    return 1;
}

// The two flags are never both 1; a type other than multiplayer or campaign clears both.
signed char gamingInfo_c::SetGameType(gameType_e type) {
    if (type == gameMultiplayer) {
        m_campaignYN = 0;
        m_multiplayerYN = 1;
    } else if (type == gameCampaign) {
        m_campaignYN = 1;
        m_multiplayerYN = 0;
    } else {
        m_campaignYN = 0;
        m_multiplayerYN = 0;
    }
    return 1;
}

namespace {

bool IsLeaderClass(int32_t c) { return c >= class1Infantry && c <= class9Bomber && c != class5Fortification; }

}  // namespace

signed char gamingInfo_c::SetMostCommonLeaderClass(equipClassType_e c) {
    if (!IsLeaderClass(c)) return 0;
    m_mostCommonClass = c;
    return 1;
}

signed char gamingInfo_c::SetSecondMostCommonLeaderClass(equipClassType_e c) {
    if (!IsLeaderClass(c)) return 0;
    m_secondCommonClass = c;
    return 1;
}

signed char gamingInfo_c::SetDifficultyModifier(difficultyAdjustment_e level, difficultyModifiers_e modifier,
                                                unsigned short player) {
    // Both indexes are checked before the write, since the modifier picks the row and the player
    // the column of m_modifiers.
    if (level < adjustEasier || level > adjustHarder || modifier < 0 || modifier >= kNumDifficultyModifiers ||
        player >= kMaxPlayers)
        return 0;
    m_modifiers[modifier][player] = level;
    return 1;
}

// Indexes out of range read as adjustNeutral, so a caller cannot tell them from a neutral setting.
difficultyAdjustment_e gamingInfo_c::GetDifficultyModifier(int modifier, unsigned short player) const {
    if (modifier < 0 || modifier >= kNumDifficultyModifiers || player >= kMaxPlayers) return adjustNeutral;
    return m_modifiers[modifier][player];
}

void gamingInfo_c::NeutralizeModifiers() {
    for (auto& row : m_modifiers)
        for (difficultyAdjustment_e& level : row) level = adjustNeutral;
}
