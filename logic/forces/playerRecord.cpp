// The player record on disk: every field in its order, id arrays element by
// element, byte arrays as one block.
#include "fileField.h"
#include "player_c.h"

signed char player_c::LoadPlayer(void* file) {
    using namespace fileField;
    fileHandle_c* f = AsFileHandle(file);
    bool ok = true;
    for (int i = 0; ok && i < kPlayerLeaderSlots; ++i) ok = Read(f, m_leaderPool[i]);
    for (int i = 0; ok && i < kEquipPoolSlots; ++i) ok = Read(f, m_equipPool[i]);
    ok = ok && ReadBlock(f, m_equipCounts, sizeof m_equipCounts);
    for (int i = 0; ok && i < kPlayerUnitSlots; ++i) ok = Read(f, m_roster[i]);
    for (int i = 0; ok && i < kProtoSlots; ++i) ok = Read(f, m_protos[i]);
    for (int k = 0; ok && k < kKits; ++k)
        for (int c = 0; ok && c < kKitClasses; ++c) ok = Read(f, m_kitEquip[k][c]);
    ok = ok && ReadBlock(f, m_kitCounts, sizeof m_kitCounts) && Read(f, m_side) &&
         ReadBlock(f, m_slotsPerTurn, sizeof m_slotsPerTurn) && Read(f, m_flags);
    for (int i = 0; ok && i < 10; ++i) ok = Read(f, m_kills[i]);
    for (int i = 0; ok && i < 10; ++i) ok = Read(f, m_losses[i]);
    ok = ok && Read(f, m_targetUnitsKilled) && Read(f, m_auxLeadersKilled) && Read(f, m_exitedPrimary) &&
         Read(f, m_exitedSecondary) && Read(f, m_scenarioScore) && ReadBlock(f, m_password, sizeof m_password);
    // A password from a file may lack its NUL.
    TerminateText(m_password, sizeof m_password);
    ok = ok && Read(f, m_scenLeaders) && Read(f, m_maxLeaders) && Read(f, m_minLeaders) && Read(f, m_bonusLeaders) &&
         Read(f, m_leaderQuality) && Read(f, m_nationality) && Read(f, m_badTriggered) &&
         ReadBlock(f, m_reserved, sizeof m_reserved);
    return ok ? 1 : 0;
}

signed char player_c::SavePlayer(void* file) const {
    using namespace fileField;
    fileHandle_c* f = AsFileHandle(file);
    bool ok = true;
    for (int i = 0; ok && i < kPlayerLeaderSlots; ++i) ok = Write(f, m_leaderPool[i]);
    for (int i = 0; ok && i < kEquipPoolSlots; ++i) ok = Write(f, m_equipPool[i]);
    ok = ok && WriteBlock(f, m_equipCounts, sizeof m_equipCounts);
    for (int i = 0; ok && i < kPlayerUnitSlots; ++i) ok = Write(f, m_roster[i]);
    for (int i = 0; ok && i < kProtoSlots; ++i) ok = Write(f, m_protos[i]);
    for (int k = 0; ok && k < kKits; ++k)
        for (int c = 0; ok && c < kKitClasses; ++c) ok = Write(f, m_kitEquip[k][c]);
    ok = ok && WriteBlock(f, m_kitCounts, sizeof m_kitCounts) && Write(f, m_side) &&
         WriteBlock(f, m_slotsPerTurn, sizeof m_slotsPerTurn) && Write(f, m_flags);
    for (int i = 0; ok && i < 10; ++i) ok = Write(f, m_kills[i]);
    for (int i = 0; ok && i < 10; ++i) ok = Write(f, m_losses[i]);
    ok = ok && Write(f, m_targetUnitsKilled) && Write(f, m_auxLeadersKilled) && Write(f, m_exitedPrimary) &&
         Write(f, m_exitedSecondary) && Write(f, m_scenarioScore) && WriteBlock(f, m_password, sizeof m_password) &&
         Write(f, m_scenLeaders) && Write(f, m_maxLeaders) && Write(f, m_minLeaders) && Write(f, m_bonusLeaders) &&
         Write(f, m_leaderQuality) && Write(f, m_nationality) && Write(f, m_badTriggered) &&
         WriteBlock(f, m_reserved, sizeof m_reserved);
    return ok ? 1 : 0;
}
