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

// The game-progress record.
template <class Stream, class Record>
bool RecordFields(Stream& s, Record& r) {
    return s(r.m_activePlayer, r.m_activeUnit, r.m_gameTurn, r.m_activeSide, r.m_viewingSide, r.m_winningSide,
             r.m_victoryLevel, r.m_multiplayerYN, r.m_mostCommonClass, r.m_secondCommonClass, r.m_modifiers,
             r.m_gameRating, r.m_campaignYN, r.m_undoYN, r.m_scenOverYN, r.m_enquireContinueYN)
        .Block(r.m_reserved)
        .Ok();
}

}  // namespace

bool gamingInfo_c::DecodeRecord(void* file) {
    fileField::reader_c in(AsFileHandle(file));
    return RecordFields(in, *this);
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
    fileField::writer_c out(AsFileHandle(file));
    return RecordFields(out, *this) ? 1 : 0;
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
                    fileField::WriteBlock(AsFileHandle(file), gameState::gEquipSeen, kEquipSeenSize);
    return ok ? 1 : 0;
}
