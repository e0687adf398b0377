// The unit record on disk: the field groups in their order, ids last.
#include "fileField.h"
#include "unit_c.h"

signed char unit_c::LoadUnit(void* file) {
    using namespace fileField;
    fileHandle_c* f = AsFileHandle(file);
    bool ok = Read(f, m_unitInfo) && Read(f, m_command[0]) && Read(f, m_command[1]) && Read(f, m_status) &&
              Read(f, m_strength) && Read(f, m_suppression) && Read(f, m_attributesHit) && Read(f, m_timesRefitted) &&
              Read(f, m_ammo) && Read(f, m_entrenchLevel) && Read(f, m_combats) && Read(f, m_location) &&
              Read(f, m_aiMission) && Read(f, m_aiFocus) && Read(f, m_aiActivation) && Read(f, m_turnActivated) &&
              ReadBlock(f, m_spare1, sizeof m_spare1) && Read(f, m_aiStatus) && Read(f, m_aiBattleGroup) &&
              ReadBlock(f, m_spare2, sizeof m_spare2) && Read(f, m_curMove) && Read(f, m_replacementTurn) &&
              Read(f, m_maxStrength) && Read(f, m_equipId) && Read(f, m_leaderId) && Read(f, m_playerId) &&
              Read(f, m_ownId) && ReadBlock(f, m_reserved, sizeof m_reserved);
    return ok ? 1 : 0;
}

signed char unit_c::SaveUnit(void* file) const {
    using namespace fileField;
    fileHandle_c* f = AsFileHandle(file);
    bool ok = Write(f, m_unitInfo) && Write(f, m_command[0]) && Write(f, m_command[1]) && Write(f, m_status) &&
              Write(f, m_strength) && Write(f, m_suppression) && Write(f, m_attributesHit) &&
              Write(f, m_timesRefitted) && Write(f, m_ammo) && Write(f, m_entrenchLevel) && Write(f, m_combats) &&
              Write(f, m_location) && Write(f, m_aiMission) && Write(f, m_aiFocus) && Write(f, m_aiActivation) &&
              Write(f, m_turnActivated) && WriteBlock(f, m_spare1, sizeof m_spare1) && Write(f, m_aiStatus) &&
              Write(f, m_aiBattleGroup) && WriteBlock(f, m_spare2, sizeof m_spare2) && Write(f, m_curMove) &&
              Write(f, m_replacementTurn) && Write(f, m_maxStrength) && Write(f, m_equipId) && Write(f, m_leaderId) &&
              Write(f, m_playerId) && Write(f, m_ownId) && WriteBlock(f, m_reserved, sizeof m_reserved);
    return ok ? 1 : 0;
}
