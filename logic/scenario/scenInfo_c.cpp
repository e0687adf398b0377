/*
 * Holds the settings of a scenario: texts, map art name, weather, date, turn limits, per-side
 * allowances and the table of battle groups. A setter returns 1 when it stores its value, or 0
 * when a check fails, in which case the old value stays. Several getters test the stored value
 * again and substitute a legal default, so bad data in the record does not reach the caller. The
 * numbered battle group methods reach their record through Group, which yields null outside the
 * table. Ground condition and focus checks also consult the entire map.
 */
#include "scenInfo_c.h"

#include <cstring>

#include "artMapDef_c.h"
#include "entireMap_c.h"
#include "quorGetPointer_c.h"

// Writes the fields directly instead of through the setters, so a changed default must be kept
// within the setters' ranges by hand, for example a year between 39 and 46.
void scenInfo_c::InitScenInfo() {
    m_name = objectID_c();
    m_description = objectID_c();
    m_briefing = objectID_c();
    m_objectives = objectID_c();
    // Clearing the whole array first leaves no bytes of an earlier name behind the new terminator;
    // GetMapArtName copies the array in full.
    std::memset(m_artName, 0, sizeof m_artName);
    std::strcpy(m_artName, "dummy");
    m_scenarioNumber = 0;
    m_campaignScenYN = 0;
    m_standAloneScenYN = 0;
    m_multiPlayerScenYN = 0;
    m_latitude = 0;
    m_ground = 0;
    m_sky = 0;
    m_front = 0;
    m_frontDuration = 4;
    std::memset(m_frontSpare, 0, sizeof m_frontSpare);
    m_day = 5;
    m_month = 5;
    m_year = 40;
    m_totalTurns = 10;
    m_targetTurn = 8;
    m_bonusPoints = 0;
    m_triggerSafeTurn = 20;
    m_triggerStopTurn = 20;
    m_triggerDump[0] = m_triggerDump[1] = 0;
    m_exitsPrimary[0] = m_exitsPrimary[1] = 0;
    m_exitsSecondary[0] = m_exitsSecondary[1] = 0;
    const coord_t none{kNoFocus, kNoFocus};
    for (battleGroup_t& group : m_battleGroups) {
        // The zero fill must come first, since it would wipe the defaults that follow it, such as
        // moveTogetherYN 1 and the empty focuses.
        std::memset(&group, 0, sizeof group);
        group.activation = 0;
        group.countdown = 0;
        group.side = sideNone;
        group.existsYN = 0;
        group.moveTogetherYN = 1;
        group.movedAlreadyYN = 0;
        group.curFocus = none;
        for (coord_t& focus : group.focus) focus = none;
    }
    m_firstPlayer = 0;
    m_surprisedYN = 0;
    std::memset(m_reserved, 0, sizeof m_reserved);
}

// Accepts exactly 0 or 1. A value such as 2 or -1 returns 0 and leaves the field as it was.
signed char scenInfo_c::StoreFlag(signed char& field, signed char on) {
    if (on != 0 && on != 1) return 0;
    field = on;
    return 1;
}

signed char scenInfo_c::SetText(objectID_c& field, objectID_c id, unsigned char group) {
    // A zero id is accepted and clears the text. Any other id must be a scenario name string of
    // the group passed in, which keeps one field from taking the id of another field's text.
    if (id.GetFullId() != 0 && (id.GetType() != Scenario || id.GetString() != idStrName || id.GetGroup() != group))
        return 0;
    field = id;
    return 1;
}

signed char scenInfo_c::SetMapArtName(const char* name) {
    // The length must be below kArtNameSize to leave room for the terminator. Both tests run
    // before the array is cleared, so a refused name leaves the old one intact.
    if (!name || std::strlen(name) >= static_cast<size_t>(kArtNameSize)) return 0;
    if (!artMapDef_c::IsArtNameSafeYN(name)) return 0;
    std::memset(m_artName, 0, sizeof m_artName);
    std::strcpy(m_artName, name);
    return 1;
}

// Copies the full array whatever the name's length, so the buffer must hold kArtNameSize bytes
// even for a short name. The last byte is forced to zero, which terminates the result whatever the
// array held.
signed char scenInfo_c::GetMapArtName(char* out, short size) const {
    if (!out || size < kArtNameSize) return 0;
    std::memcpy(out, m_artName, kArtNameSize);
    out[kArtNameSize - 1] = '\0';
    return 1;
}

signed char scenInfo_c::SetLatitude(latitude_e latitude) {
    // kNumLatitudes is a count, so the highest legal value is one below it.
    if (latitude < 0 || latitude >= kNumLatitudes) return 0;
    m_latitude = latitude;
    return 1;
}

signed char scenInfo_c::SetGround(groundCondition_e ground) {
    if (ground != groundDry && ground != groundFrozen) return 0;
    m_ground = ground;
    return 1;
}

signed char scenInfo_c::SetSky(skyCondition_e sky) {
    // The test relies on skyClear and skyFrozenFront being the lowest and highest conditions. One
    // added outside them would be refused here and read as clear by GetSky.
    if (sky < skyClear || sky > skyFrozenFront) return 0;
    m_sky = sky;
    return 1;
}

signed char scenInfo_c::SetWeatherFront(skyCondition_e front) {
    if (front < skyClear || front > skyFrozenFront) return 0;
    m_front = front;
    return 1;
}

latitude_e scenInfo_c::GetLatitude() const {
    return static_cast<latitude_e>(m_latitude >= 0 && m_latitude < kNumLatitudes ? m_latitude : 0);
}

skyCondition_e scenInfo_c::GetSky() const {
    return static_cast<skyCondition_e>(m_sky >= skyClear && m_sky <= skyFrozenFront ? m_sky : skyClear);
}

skyCondition_e scenInfo_c::GetWeatherFront() const {
    return static_cast<skyCondition_e>(m_front >= skyClear && m_front <= skyFrozenFront ? m_front : skyClear);
}

// Derived from the map art at each call: frozen when its flag is exactly 1, dry for anything else.
// The value stored by SetGround plays no part in the result.
groundCondition_e scenInfo_c::GetGroundCondition() const {
    return quorGetPointer_c().Map()->m_artMap.GetFrozenYN() == 1 ? groundFrozen : groundDry;
}

// The day is tested without regard to the month, so the date setters can be called in any order;
// day 31 is accepted with month 2.
signed char scenInfo_c::SetDay(short day) {
    if (day < 1 || day > 31) return 0;
    m_day = day;
    return 1;
}

signed char scenInfo_c::SetMonth(short month) {
    if (month < 1 || month > 12) return 0;
    m_month = month;
    return 1;
}

// The year is held as two digits: 40 is accepted, 1940 is refused.
signed char scenInfo_c::SetYear(short year) {
    if (year < 39 || year > 46) return 0;
    m_year = year;
    return 1;
}

short scenInfo_c::GetDay() const { return (m_day >= 1 && m_day <= 31) ? m_day : 1; }
short scenInfo_c::GetMonth() const { return (m_month >= 1 && m_month <= 12) ? m_month : 1; }
// The fallback is 40, the initial year, whereas day and month fall back to 1 and not to their
// initial 5.
short scenInfo_c::GetYear() const { return (m_year >= 39 && m_year <= 46) ? m_year : 40; }

signed char scenInfo_c::SetTotalTurns(unsigned char turns) {
    if (turns < 1 || turns > 29) return 0;
    m_totalTurns = turns;
    return 1;
}

// The limit is the fixed range 1 to 29 and not the current total, so the two turn setters do not
// depend on each other's order.
signed char scenInfo_c::SetTargetTurn(unsigned char turn) {
    if (turn < 1 || turn > 29) return 0;
    m_targetTurn = turn;
    return 1;
}

namespace {

// Guards the two-entry arrays indexed by side; sideNone must not reach them.
bool IsPlayingSide(side_e side) { return side == side0 || side == side1; }

}  // namespace

signed char scenInfo_c::SetTriggerDump(side_e side, short dump) {
    if (!IsPlayingSide(side)) return 0;
    m_triggerDump[side] = dump;
    return 1;
}

// A side that is not playing reads as 0, which cannot be told from a stored 0.
short scenInfo_c::GetTriggerDump(side_e side) const { return IsPlayingSide(side) ? m_triggerDump[side] : 0; }

// GetTotalVictoryCount adds this allowance to the enemy's primary counts and takes off the units
// that have exited, so raising it gives the side more to achieve.
signed char scenInfo_c::SetUnitsMayExitForPrimary(side_e side, unsigned char units) {
    if (!IsPlayingSide(side)) return 0;
    m_exitsPrimary[side] = units;
    return 1;
}

signed char scenInfo_c::SetUnitsMayExitForSecondary(side_e side, unsigned char units) {
    if (!IsPlayingSide(side)) return 0;
    m_exitsSecondary[side] = units;
    return 1;
}

unsigned char scenInfo_c::GetUnitsMayExitForPrimary(side_e side) const {
    return IsPlayingSide(side) ? m_exitsPrimary[side] : 0;
}

unsigned char scenInfo_c::GetUnitsMayExitForSecondary(side_e side) const {
    return IsPlayingSide(side) ? m_exitsSecondary[side] : 0;
}

// Bounds check for the methods that take a group number. The value FindFreeBattleGroup returns for
// a full table also gives null here. The pointer refers into this object, so the caller must not
// free it.
battleGroup_t* scenInfo_c::Group(unsigned short group) {
    return group < kMaxBattleGroups ? &m_battleGroups[group] : nullptr;
}

const battleGroup_t* scenInfo_c::Group(unsigned short group) const {
    return group < kMaxBattleGroups ? &m_battleGroups[group] : nullptr;
}

bool scenInfo_c::IsFocusValid(coord_t hex) {
    // Only x marks an empty focus, so y is not examined then. Testing x first spares the map a
    // question about a hex that does not exist.
    return hex.x == kNoFocus || quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex);
}

signed char scenInfo_c::SetBattlegroupSide(unsigned short group, side_e side) {
    battleGroup_t* g = Group(group);
    // Unlike the per-side setters this one accepts sideNone, the side of a freshly initialised
    // group. The range test needs sideNone to sort below the playing sides.
    if (!g || side < sideNone || side > side1) return 0;
    g->side = side;
    return 1;
}

signed char scenInfo_c::SetBattlegroupActivation(unsigned short group, activation_e activation) {
    battleGroup_t* g = Group(group);
    // kMaxActivation is itself a legal value, hence > here where the latitude test uses >=.
    if (!g || activation < 0 || activation > kMaxActivation) return 0;
    g->activation = activation;
    return 1;
}

signed char scenInfo_c::SetBattlegroupCountdown(unsigned short group, unsigned char countdown) {
    battleGroup_t* g = Group(group);
    if (!g) return 0;
    g->countdown = countdown;
    return 1;
}

// Passing kNoFocus as x empties the entry.
signed char scenInfo_c::SetBattlegroupFocus(unsigned short group, unsigned short k, coord_t hex) {
    battleGroup_t* g = Group(group);
    if (!g || k >= kBattleGroupFocuses || !IsFocusValid(hex)) return 0;
    g->focus[k] = hex;
    return 1;
}

// The current focus is kept apart from the focus list: it need not match an entry there, and
// setting it alters none of them.
signed char scenInfo_c::SetBattlegroupCurFocus(unsigned short group, coord_t hex) {
    battleGroup_t* g = Group(group);
    if (!g || !IsFocusValid(hex)) return 0;
    g->curFocus = hex;
    return 1;
}

signed char scenInfo_c::SetBattlegroupMoveTogetherYN(unsigned short group, signed char on) {
    battleGroup_t* g = Group(group);
    return g ? StoreFlag(g->moveTogetherYN, on) : 0;
}

signed char scenInfo_c::SetBattlegroupMovedAlreadyYN(unsigned short group, signed char on) {
    battleGroup_t* g = Group(group);
    return g ? StoreFlag(g->movedAlreadyYN, on) : 0;
}

signed char scenInfo_c::SetBattlegroupExistsYN(unsigned short group, signed char on) {
    battleGroup_t* g = Group(group);
    return g ? StoreFlag(g->existsYN, on) : 0;
}

activation_e scenInfo_c::GetBattlegroupActivation(unsigned short group) const {
    const battleGroup_t* g = Group(group);
    // A bad group number and a bad stored value both read as activation 0.
    if (!g || g->activation < 0 || g->activation > kMaxActivation) return static_cast<activation_e>(0);
    return static_cast<activation_e>(g->activation);
}

side_e scenInfo_c::GetBattlegroupSide(unsigned short group) const {
    const battleGroup_t* g = Group(group);
    if (!g || g->side < sideNone || g->side > side1) return sideNone;
    return static_cast<side_e>(g->side);
}

unsigned char scenInfo_c::GetBattlegroupCountdown(unsigned short group) const {
    const battleGroup_t* g = Group(group);
    return g ? g->countdown : 0;
}

coord_t scenInfo_c::GetBattlegroupFocus(unsigned short group, unsigned short k) const {
    const battleGroup_t* g = Group(group);
    if (!g || k >= kBattleGroupFocuses) return coord_t{kNoFocus, kNoFocus};
    // Returned without a new map check, so the hex was tested only against the map in place when
    // it was set.
    return g->focus[k];
}

coord_t scenInfo_c::GetBattlegroupCurFocus(unsigned short group) const {
    const battleGroup_t* g = Group(group);
    return g ? g->curFocus : coord_t{kNoFocus, kNoFocus};
}

// A number outside the table gives 0, the opposite of the 1 a freshly initialised group carries.
signed char scenInfo_c::GetBattlegroupMoveTogetherYN(unsigned short group) const {
    const battleGroup_t* g = Group(group);
    return g ? g->moveTogetherYN : 0;
}

signed char scenInfo_c::GetBattlegroupMovedAlreadyYN(unsigned short group) const {
    const battleGroup_t* g = Group(group);
    return g ? g->movedAlreadyYN : 0;
}

signed char scenInfo_c::GetBattlegroupExistsYN(unsigned short group) const {
    const battleGroup_t* g = Group(group);
    return g ? g->existsYN : 0;
}

// Returns the lowest free number, or kMaxBattleGroups when the table is full, which callers must
// test for. Nothing is reserved: a second call gives the same number until SetBattlegroupExistsYN
// marks the group as used.
unsigned short scenInfo_c::FindFreeBattleGroup() const {
    for (unsigned short g = 0; g < kMaxBattleGroups; ++g)
        if (!m_battleGroups[g].existsYN) return g;
    return kMaxBattleGroups;
}

void scenInfo_c::ClearBattleGroupsMoved() {
    for (battleGroup_t& g : m_battleGroups) g.movedAlreadyYN = 0;
}

signed char scenInfo_c::SetFirstPlayer(unsigned char slot) {
    if (slot >= kMaxPlayers) return 0;
    m_firstPlayer = slot;
    return 1;
}

// The record stores a slot number, and the id is built from it at each call.
objectID_c scenInfo_c::GetFirstPlayer() const { return quorGetPointer_c::PlayerId(GetFirstPlayerSlot()); }
