// The player record on disk: every field in its order, id arrays element by
// element, byte arrays as one block.
#include "fileField.h"
#include "player_c.h"

namespace {

template <class Stream, class Player>
bool PlayerFields(Stream& s, Player& p) {
    return s(p.m_leaderPool, p.m_equipPool)
        .Block(p.m_equipCounts)(p.m_roster, p.m_protos, p.m_kitEquip)
        .Block(p.m_kitCounts)(p.m_side)
        .Block(p.m_slotsPerTurn)(p.m_flags, p.m_kills, p.m_losses, p.m_targetUnitsKilled, p.m_auxLeadersKilled,
                                 p.m_exitedPrimary, p.m_exitedSecondary, p.m_scenarioScore)
        .Block(p.m_password)(p.m_scenLeaders, p.m_maxLeaders, p.m_minLeaders, p.m_bonusLeaders, p.m_leaderQuality,
                             p.m_nationality, p.m_badTriggered)
        .Block(p.m_reserved)
        .Ok();
}

}  // namespace

signed char player_c::LoadPlayer(void* file) {
    fileField::reader_c in(AsFileHandle(file));
    const bool ok = PlayerFields(in, *this);
    // A password from a file may lack its NUL.
    fileField::TerminateText(m_password, sizeof m_password);
    return ok ? 1 : 0;
}

signed char player_c::SavePlayer(void* file) const {
    fileField::writer_c out(AsFileHandle(file));
    return PlayerFields(out, *this) ? 1 : 0;
}
