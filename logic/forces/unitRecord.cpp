// The unit record on disk: the field groups in their order, ids last.
#include "fileField.h"
#include "unit_c.h"

namespace {

// Loading and saving share this one list, so the two cannot drift apart: Unit is deduced as unit_c
// for the reader and as const unit_c for the writer. The order of the arguments is the order on
// disk, so moving or adding one changes the record format.
template <class Stream, class Unit>
bool UnitFields(Stream& s, Unit& u) {
    return s(u.m_unitInfo, u.m_command, u.m_status, u.m_strength, u.m_suppression, u.m_attributesHit, u.m_timesRefitted,
             u.m_ammo, u.m_entrenchLevel, u.m_combats, u.m_location, u.m_aiMission, u.m_aiFocus, u.m_aiActivation,
             u.m_turnActivated)
        .Block(u.m_spare1)(u.m_aiStatus, u.m_aiBattleGroup)
        .Block(u.m_spare2)(u.m_curMove, u.m_replacementTurn, u.m_maxStrength, u.m_equipId, u.m_leaderId, u.m_playerId,
                           u.m_ownId)
        .Block(u.m_reserved)
        .Ok();
}

}  // namespace

signed char unit_c::LoadUnit(void* file) {
    fileField::reader_c in(AsFileHandle(file));
    return UnitFields(in, *this) ? 1 : 0;
}

signed char unit_c::SaveUnit(void* file) const {
    fileField::writer_c out(AsFileHandle(file));
    return UnitFields(out, *this) ? 1 : 0;
}
