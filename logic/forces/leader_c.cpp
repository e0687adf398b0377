/*
 * Keeps one leader's record, tests values on their way in, and moves the record to and from a file
 * as a fixed run of fields. The range-checked setters answer 1 when the value was stored and 0
 * when it was refused, with the field left as it was. Loading bypasses those tests, so a loaded
 * field may lie outside a setter's range. Copying goes mostly through the setters, so a value they
 * refuse is not carried over and the target keeps its own.
 */
#include "leader_c.h"

#include <cstring>

#include "fileField.h"

leader_c::leader_c() {
    // InitLeader leaves these bytes alone, so without this a new leader would save whatever the
    // memory held.
    std::memset(m_reserved6, 0, sizeof m_reserved6);
    InitLeader();
}

// The six reserved bytes behind the flags are not part of a cleared leader:
// they keep what the record last held (the nine at the end are cleared).
void leader_c::InitLeader() {
    m_flags = 0;
    m_nameId = objectID_c();
    m_portraitId = objectID_c();
    std::memset(m_name, 0, sizeof m_name);
    m_background = objectID_c();
    m_birthYear = 100;
    m_class = static_cast<equipClassType_e>(2);
    m_specialPower = power0None;
    m_classPower = classPower0None;
    // Level 2 with 200 experience is the pair that SetActionMax(2) stores.
    m_level = 2;
    m_experience = 200;
    std::memset(m_kills, 0, sizeof m_kills);
    for (objectID_c& id : m_promotedIn) id = objectID_c();
    m_nationality = static_cast<countries_e>(4);
    m_promotedYN = 0;
    std::memset(m_reserved9, 0, sizeof m_reserved9);
}

// The bit is a mask, not a position: flags 0x0005 with mask 0x0004 and on 0 become 0x0001.
signed char leader_c::SetFlag(uint16_t bit, signed char on) {
    if (on != 0 && on != 1) return 0;
    m_flags = static_cast<uint16_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    return 1;
}

signed char leader_c::SetName(const char* name) {
    if (!name) return 0;
    size_t length = std::strlen(name);
    if (length >= static_cast<size_t>(kNameSize)) return 0;
    // Clearing the whole field supplies the NUL and removes the tail of a longer old name, which
    // would otherwise reach the file.
    std::memset(m_name, 0, sizeof m_name);
    std::memcpy(m_name, name, length);
    return 1;
}

// The buffer must hold kNameSize bytes: up to kNameSize - 1 characters and the NUL.
void leader_c::GetName(char* out) const {
    if (!out) return;
    size_t length = strnlen(m_name, kNameSize - 1);
    std::memcpy(out, m_name, length);
    out[length] = '\0';
}

namespace {

// A zero id passes for every form, which lets the id setters clear a field.
bool IsIdOfForm(objectID_c id, idType_e type, idString_e str) {
    return id.GetFullId() == 0 || (id.GetType() == type && id.GetString() == str);
}

}  // namespace

signed char leader_c::SetNameID(objectID_c id) {
    if (!IsIdOfForm(id, Leader, idStrName)) return 0;
    m_nameId = id;
    return 1;
}

signed char leader_c::SetPortraitID(objectID_c id) {
    if (!IsIdOfForm(id, Unused21, idStrObject)) return 0;
    m_portraitId = id;
    return 1;
}

signed char leader_c::SetBackground(objectID_c id) {
    if (!IsIdOfForm(id, Leader, idStrSecond)) return 0;
    m_background = id;
    return 1;
}

signed char leader_c::SetBirthYear(unsigned char year) {
    if (year < 59 || year > 119) return 0;
    m_birthYear = year;
    return 1;
}

signed char leader_c::SetEquipClassType(equipClassType_e c) {
    if (c < class1Infantry || c > class9Bomber) return 0;
    m_class = c;
    return 1;
}

signed char leader_c::SetSpecialPower(leaderPowers_e power) {
    if (!((power >= 0 && power <= kMaxLeaderPower) || power == power127Special)) return 0;
    m_specialPower = power;
    return 1;
}

signed char leader_c::SetClassPower(leaderClassPower_e power) {
    if (power < 0 || power > kMaxClassPower) return 0;
    m_classPower = power;
    return 1;
}

// Experience restarts at 100 per level, so level 3 gives 300 and anything earned beyond that is
// lost.
signed char leader_c::SetActionMax(unsigned char level) {
    if (level < 1 || level > kLevels) return 0;
    m_level = level;
    m_experience = static_cast<unsigned short>(100 * level);
    return 1;
}

// The sum is made in 32 bits so that it cannot wrap before the cap: 64900 + 500 gives 65000. The
// level does not follow.
signed char leader_c::AddExperience(unsigned short experience) {
    uint32_t total = static_cast<uint32_t>(m_experience) + experience;
    m_experience = static_cast<unsigned short>(total > 65000u ? 65000u : total);
    return 1;
}

// The floor is 2, although SetActionMax accepts 1. Level 3 with delta -5 ends at 2, and even an
// unchanged level resets the experience.
signed char leader_c::AdjustAiLeaderActionMax(signed char delta) {
    int level = static_cast<int>(m_level) + delta;
    if (level < 2) level = 2;
    if (level > kLevels) level = kLevels;
    return SetActionMax(static_cast<unsigned char>(level));
}

unsigned short leader_c::GetKills(int equipClass) const {
    return IsKillClassInRange(equipClass) ? m_kills[equipClass] : 0;
}

signed char leader_c::SetKills(int equipClass, unsigned short kills) {
    if (!IsKillClassInRange(equipClass)) return 0;
    m_kills[equipClass] = kills;
    return 1;
}

signed char leader_c::IncKills(int equipClass) {
    if (!IsKillClassInRange(equipClass)) return 0;
    ++m_kills[equipClass];
    return 1;
}

objectID_c leader_c::GetScenWherePromoted(unsigned char level) const {
    return level < kLevels ? m_promotedIn[level] : objectID_c();
}

signed char leader_c::SetScenWherePromoted(objectID_c scenario) {
    // The level may come straight from a file; entry 10 does not exist.
    if (m_level >= kLevels) return 0;
    // The entry is chosen by the current level, so a caller that also changes the level must mind
    // the order of the two calls.
    m_promotedIn[m_level] = scenario;
    return 1;
}

signed char leader_c::SetNationality(countries_e nation) {
    if (nation < 1 || nation > 5) return 0;
    m_nationality = nation;
    return 1;
}

signed char leader_c::SetPromotedYN(signed char on) {
    if (on != 0 && on != 1) return 0;
    m_promotedYN = on;
    return 1;
}

void leader_c::CopyLeaderObject(const leader_c* from) {
    if (!from || from == this) return;
    SetActive(from->GetActiveYN());
    SetProto(from->GetProtoYN());
    SetAux(0);
    SetWounded(0);
    SetNameID(from->m_nameId);
    SetPortraitID(from->m_portraitId);
    char name[kNameSize];
    from->GetName(name);
    SetName(name);
    SetBackground(from->m_background);
    SetBirthYear(from->m_birthYear);
    SetEquipClassType(from->m_class);
    SetSpecialPower(from->m_specialPower);
    SetClassPower(from->m_classPower);
    // This also sets the experience to 100 per level; the source's own experience is not copied.
    SetActionMax(from->m_level);
    std::memcpy(m_kills, from->m_kills, sizeof m_kills);
    for (int i = 0; i < kLevels; ++i) m_promotedIn[i] = from->m_promotedIn[i];
    SetNationality(from->m_nationality);
    SetPromotedYN(from->m_promotedYN);
}

namespace {

// The long record of a saved game carries the portrait id after the
// background; the scenario file's record does not.
template <class Stream, class Leader>
bool LeaderFields(Stream& s, Leader& l, signed char withPortraitYN) {
    // Loading and saving share this one list, so its order is the file layout and a change here
    // alters both.
    s(l.m_flags).Block(l.m_reserved6)(l.m_nameId, l.m_background);
    // On loading, the flag must match how the record was written, or every later field is read
    // from the wrong place. Without it m_portraitId keeps its value.
    if (withPortraitYN) s(l.m_portraitId);
    return s
        .Block(l.m_name)(l.m_birthYear, l.m_class, l.m_experience, l.m_specialPower, l.m_classPower, l.m_level,
                         l.m_kills, l.m_promotedIn, l.m_nationality, l.m_promotedYN)
        .Block(l.m_reserved9)
        .Ok();
}

}  // namespace

signed char leader_c::LoadLeaders(void* file, signed char withPortraitYN) {
    fileField::reader_c in(AsFileHandle(file));
    // The result is held back so that the name gets its NUL even after a failed read.
    const bool ok = LeaderFields(in, *this, withPortraitYN);
    // A name from a file may lack its NUL.
    fileField::TerminateText(m_name, kNameSize);
    return ok ? 1 : 0;
}

signed char leader_c::SaveLeaders(void* file, signed char withPortraitYN) const {
    fileField::writer_c out(AsFileHandle(file));
    return LeaderFields(out, *this, withPortraitYN) ? 1 : 0;
}
