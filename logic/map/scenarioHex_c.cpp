/*
 * Keeps the state of one hex: five player ids and a 16-bit word that packs sides, victory status
 * and flags. The setters check their arguments before they change anything and answer 1 or 0,
 * while the getters unpack the same bits. One shared field list serves loading and saving, so both
 * use the same order.
 */
#include "scenarioHex_c.h"

#include "fileField.h"
#include "player_c.h"
#include "quorGetPointer_c.h"

namespace {

bool IsSide(side_e side) { return side >= sideNone && side <= side1; }

// Sides 1 and -1 share the bit.
uint16_t SideBit(side_e side, uint16_t bit) { return side == side0 ? 0 : bit; }

}  // namespace

signed char scenarioHex_c::SetPlayerField(objectID_c& field, objectID_c player) {
    // An id of type Invalid is accepted and serves to clear the field; other ids must resolve to a
    // player.
    if (player.GetType() != Invalid && !quorGetPointer_c().Player(player, 0)) return 0;
    field = player;
    return 1;
}

signed char scenarioHex_c::SetBit(uint16_t bit, signed char on) {
    if (on != 0 && on != 1) return 0;
    m_bits = static_cast<uint16_t>(on ? (m_bits | bit) : (m_bits & ~bit));
    return 1;
}

// Unlike SetOriginalOwnership, this does not compare the side with the player's own side.
signed char scenarioHex_c::SetOwnership(objectID_c player, side_e side) {
    if (!IsSide(side)) return 0;
    if (player.GetType() != Invalid && !quorGetPointer_c().Player(player, 0)) return 0;
    m_owner = player;
    // sideNone is stored like side1 and therefore reads back from GetOwnership as side1.
    m_bits = static_cast<uint16_t>((m_bits & ~bitOwnerSide) | SideBit(side, bitOwnerSide));
    return 1;
}

signed char scenarioHex_c::SetOriginalOwnership(objectID_c player, side_e side) {
    if (!IsSide(side)) return 0;
    if (player.GetType() != Invalid) {
        const player_c* p = quorGetPointer_c().Player(player, 0);
        if (!p || p->GetSide() != side) return 0;
    }
    // The current owner is replaced as well, so a differing current owner has to be set after this
    // call.
    m_owner = player;
    m_originalOwner = player;
    m_bits = static_cast<uint16_t>((m_bits & ~(bitOwnerSide | bitOriginalSide)) | SideBit(side, bitOwnerSide) |
                                   SideBit(side, bitOriginalSide));
    return 1;
}

signed char scenarioHex_c::SetHexStatus(vicHex_e status, signed char flag) {
    if (status < vicNone || status > vicPrimary || (flag != 0 && flag != 1)) return 0;
    // Both status bits are cleared first, so at most one is set afterwards; vicNone leaves both
    // clear.
    uint16_t bits = static_cast<uint16_t>(m_bits & ~(bitVictoryFlag | bitStatusPrimary | bitStatusSecondary));
    if (status == vicSecondary) bits |= bitStatusSecondary;
    if (status == vicPrimary) bits |= bitStatusPrimary;
    if (flag) bits |= bitVictoryFlag;
    m_bits = bits;
    return 1;
}

void scenarioHex_c::GetOwnership(objectID_c* player, side_e* side) const {
    if (player) *player = m_owner;
    if (side) *side = (m_bits & bitOwnerSide) ? side1 : side0;
}

void scenarioHex_c::GetOriginalOwnership(objectID_c* player, side_e* side) const {
    if (player) *player = m_originalOwner;
    if (side) *side = (m_bits & bitOriginalSide) ? side1 : side0;
}

void scenarioHex_c::GetHexStatus(vicHex_e* status, signed char* flag) const {
    if (status) {
        // Primary wins should loaded data carry both status bits.
        if (m_bits & bitStatusPrimary)
            *status = vicPrimary;
        else if (m_bits & bitStatusSecondary)
            *status = vicSecondary;
        else
            *status = vicNone;
    }
    if (flag) *flag = (m_bits & bitVictoryFlag) ? 1 : 0;
}

void scenarioHex_c::InitScenarioHex() {
    // The plain assignment also drops triggers and victory marks. Both side bits set is how
    // sideNone is stored.
    m_bits = bitOwnerSide | bitOriginalSide;
    m_owner = objectID_c();
    m_originalOwner = objectID_c();
    m_deployOwner = objectID_c();
    m_reinforceOwner = objectID_c();
    m_exitOwner = objectID_c();
}

namespace {

template <class Stream, class Cell>
bool ScenarioHexFields(Stream& s, Cell& c) {
    // This order is the file layout, so changing it would make existing files load into the wrong
    // fields.
    return s(c.m_bits, c.m_owner, c.m_deployOwner, c.m_exitOwner, c.m_reinforceOwner, c.m_originalOwner).Ok();
}

}  // namespace

signed char scenarioHex_c::LoadScenarioHex(void* file) {
    fileField::reader_c in(AsFileHandle(file));
    return ScenarioHexFields(in, *this) ? 1 : 0;
}

signed char scenarioHex_c::SaveScenarioHex(void* file) const {
    fileField::writer_c out(AsFileHandle(file));
    return ScenarioHexFields(out, *this) ? 1 : 0;
}
