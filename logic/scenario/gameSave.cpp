// The library's part of a saved game: the scenario body with long leader
// records, the game-progress record, the settings, the campaign history and
// the equipment-seen table, in that order. Loading reads every byte of the
// part before anything is stored, so a save that ends early or holds an
// unusable value is refused and the game in memory stays as it was.
#include <vector>

#include "bufferFile_c.h"
#include "campaignHistory_c.h"
#include "fileField.h"
#include "gameState.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"

namespace {

using namespace fileField;

}  // namespace

bool gamingInfo_c::DecodeRecord(void* file) {
    fileHandle_c* f = AsFileHandle(file);
    bool ok = Read(f, m_activePlayer) && Read(f, m_activeUnit) && Read(f, m_gameTurn) && Read(f, m_activeSide) &&
              Read(f, m_viewingSide) && Read(f, m_winningSide) && Read(f, m_victoryLevel) && Read(f, m_multiplayerYN) &&
              Read(f, m_mostCommonClass) && Read(f, m_secondCommonClass);
    for (auto& row : m_modifiers)
        for (difficultyAdjustment_e& level : row) ok = ok && Read(f, level);
    return ok && Read(f, m_gameRating) && Read(f, m_campaignYN) && Read(f, m_undoYN) && Read(f, m_scenOverYN) &&
           Read(f, m_enquireContinueYN) && ReadBlock(f, m_reserved, sizeof m_reserved);
}

signed char gamingInfo_c::LoadGameInfo(void* file) {
    std::vector<unsigned char> bytes;
    if (!ReadExactly(AsFileHandle(file), bytes, kRecordSize)) return 0;
    bufferFile_c image(bytes);
    gamingInfo_c read(*this);
    if (!read.DecodeRecord(&image)) return 0;
    read.m_undoYN = 0;  // the undo record is not part of a save
    *this = read;
    return 1;
}

signed char gamingInfo_c::SaveGameInfo(void* file) const {
    fileHandle_c* f = AsFileHandle(file);
    bool ok = Write(f, m_activePlayer) && Write(f, m_activeUnit) && Write(f, m_gameTurn) && Write(f, m_activeSide) &&
              Write(f, m_viewingSide) && Write(f, m_winningSide) && Write(f, m_victoryLevel) &&
              Write(f, m_multiplayerYN) && Write(f, m_mostCommonClass) && Write(f, m_secondCommonClass);
    for (const auto& row : m_modifiers)
        for (difficultyAdjustment_e level : row) ok = ok && Write(f, level);
    ok = ok && Write(f, m_gameRating) && Write(f, m_campaignYN) && Write(f, m_undoYN) && Write(f, m_scenOverYN) &&
         Write(f, m_enquireContinueYN) && WriteBlock(f, m_reserved, sizeof m_reserved);
    return ok ? 1 : 0;
}

signed char gamingInfo_c::LoadGame(void* file) {
    quorGetPointer_c access;
    fileHandle_c* f = AsFileHandle(file);

    // Every byte of the part first: body, record and settings, then the
    // campaign history, whose length its own header gives, then the table.
    std::vector<unsigned char> fixed;
    if (!ReadExactly(f, fixed, scenInfo_c::kSavedBodySize + kRecordSize + settings_c::kFileSize)) return 0;
    // The saved history replaces the whole one in memory: the records after
    // its played count start cleared, not with what an earlier game left in
    // them (the kills and losses of a later record would otherwise carry on).
    campaignHistory_c history;
    if (!history.LoadCampaignHistory(f)) return 0;
    std::vector<unsigned char> seen;
    if (!ReadExactly(f, seen, kEquipSeenSize)) return 0;

    bufferFile_c body(fixed.data(), scenInfo_c::kSavedBodySize);
    bufferFile_c rest(fixed.data() + scenInfo_c::kSavedBodySize, kRecordSize + settings_c::kFileSize);
    gamingInfo_c record(*this);
    settings_c settings(*access.Settings());
    if (!record.DecodeRecord(&rest) || !settings.LoadGameSettings(&rest)) return 0;
    // The undo record (the unit as it stood before its last move) is not
    // saved, so a loaded game cannot take a move back: restoring from
    // whatever the record held before would overwrite the active unit.
    record.m_undoYN = 0;

    // The body is the one step that can still refuse what it read; it stores
    // nothing when it does.
    if (!access.ScenInfo()->LoadScenario(&body, 1)) return 0;
    record.m_wasReinforcementsYN = m_wasReinforcementsYN;  // not part of the record
    record.m_reservedWord = m_reservedWord;
    *this = record;
    *access.Settings() = settings;
    *access.CampaignHistory() = history;
    for (uint32_t i = 0; i < kEquipSeenSize; ++i) gameState::gEquipSeen[i] = seen[i];
    return 1;
}

signed char gamingInfo_c::SaveGame(void* file) const {
    quorGetPointer_c access;
    const bool ok = access.ScenInfo()->SaveScenario(file, 1) && SaveGameInfo(file) &&
                    access.Settings()->SaveGameSettings(file) && access.CampaignHistory()->SaveCampaignHistory(file) &&
                    WriteBlock(AsFileHandle(file), gameState::gEquipSeen, kEquipSeenSize);
    return ok ? 1 : 0;
}
