#include "campaignHistory_c.h"

#include <cstring>
#include <vector>

#include "bufferFile_c.h"
#include "debugLine.h"
#include "fileField.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"

void campaignHistory_c::ClearRecord(scenRecord_t& record) {
    record = scenRecord_t{};
    record.victoryLevel = victoryNone;
}

campaignHistory_c::campaignHistory_c()
    : m_campaignId(), m_difficulty(0), m_nationality(static_cast<countries_e>(0)), m_played(0), m_generalNameId() {
    std::memset(m_generalName, 0, sizeof m_generalName);
    for (scenRecord_t& record : m_records) ClearRecord(record);
}

signed char campaignHistory_c::SetCampaignID(objectID_c id) {
    if (id.GetFullId() != 0 && (id.GetType() != Campaign || id.GetString() != idStrObject)) return 0;
    m_campaignId = id;
    return 1;
}

signed char campaignHistory_c::SetNationality(countries_e nation) {
    if (nation < 1 || nation > 4) return 0;
    m_nationality = nation;
    return 1;
}

scenRecord_t* campaignHistory_c::Current() { return m_played < kRecords ? &m_records[m_played] : nullptr; }

const scenRecord_t* campaignHistory_c::Record(unsigned char i) const { return i < kRecords ? &m_records[i] : nullptr; }

signed char campaignHistory_c::SetScenPlayed(objectID_c scenario) {
    scenRecord_t* r = Current();
    if (!r || (scenario.GetFullId() != 0 && (scenario.GetType() != Scenario || scenario.GetString() != idStrObject)))
        return 0;
    r->scenario = scenario;
    return 1;
}

signed char campaignHistory_c::SetScenNamePlayed(uint32_t name) {
    scenRecord_t* r = Current();
    const objectID_c id(name);
    if (!r || (name != 0 && (id.GetType() != Scenario || id.GetGroup() != 1 || id.GetString() != idStrName))) return 0;
    r->scenarioName = name;
    return 1;
}

signed char campaignHistory_c::SetVictoryLevel(victory_e level) {
    scenRecord_t* r = Current();
    if (!r || level < victoryNone || level > victoryDefeat) return 0;
    r->victoryLevel = level;
    return 1;
}

void campaignHistory_c::SetScore(int32_t score) {
    if (scenRecord_t* r = Current()) r->score = score;
}

void campaignHistory_c::SetBonusPoints(int32_t points) {
    if (scenRecord_t* r = Current()) r->bonusPoints = points;
}

void campaignHistory_c::SetCumulativeScore(int32_t score) {
    if (scenRecord_t* r = Current()) r->cumulativeScore = score;
}

signed char campaignHistory_c::SetProtoLeaderYN(signed char on) {
    scenRecord_t* r = Current();
    if (!r) return 0;
    if (on != 0 && on != 1) {
        r->protoLeaderYN = 0;
        return 0;
    }
    r->protoLeaderYN = on;
    return 1;
}

signed char campaignHistory_c::SetProtoEquipYN(signed char on) {
    scenRecord_t* r = Current();
    if (!r) return 0;
    if (on != 0 && on != 1) {
        r->protoEquipYN = 0;
        return 0;
    }
    r->protoEquipYN = on;
    return 1;
}

namespace {

signed char CountOne(uint16_t* counts, int c) {
    if (!IsKillClassInRange(c)) return 0;
    ++counts[c];
    if (c != class5Fortification) ++counts[0];
    return 1;
}

}  // namespace

signed char campaignHistory_c::IncKills(equipClassType_e c) {
    scenRecord_t* r = Current();
    return r ? CountOne(r->kills, c) : 0;
}

signed char campaignHistory_c::IncMyDead(equipClassType_e c) {
    scenRecord_t* r = Current();
    return r ? CountOne(r->myDead, c) : 0;
}

uint16_t campaignHistory_c::GetKills(unsigned char i, int c) const {
    const scenRecord_t* r = Record(i);
    return (r && IsTableClassInRange(c)) ? r->kills[c] : 0;
}

uint16_t campaignHistory_c::GetMyDead(unsigned char i, int c) const {
    const scenRecord_t* r = Record(i);
    return (r && IsTableClassInRange(c)) ? r->myDead[c] : 0;
}

objectID_c campaignHistory_c::GetScenPlayed(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->scenario : objectID_c();
}
uint32_t campaignHistory_c::GetScenNamePlayed(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->scenarioName : 0;
}
victory_e campaignHistory_c::GetVictoryLevel(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->victoryLevel : victoryNone;
}
int32_t campaignHistory_c::GetScore(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->score : 0;
}
int32_t campaignHistory_c::GetBonusPoints(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->bonusPoints : 0;
}
int32_t campaignHistory_c::GetCumulativeScore(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->cumulativeScore : 0;
}
signed char campaignHistory_c::GetProtoLeaderYN(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->protoLeaderYN : 0;
}
signed char campaignHistory_c::GetProtoEquipYN(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->protoEquipYN : 0;
}
uint8_t campaignHistory_c::GetPromotions(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->promotions : 0;
}
uint8_t campaignHistory_c::GetZone(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->zone : 0;
}

namespace {

// The first player slot in use that is not computer-controlled; -1 for none.
int FirstHumanSlot() {
    quorGetPointer_c access;
    for (unsigned short p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = access.Player(quorGetPointer_c::PlayerId(p), 0);
        if (player && !player->GetComputerYN()) return p;
    }
    return -1;
}

}  // namespace

void campaignHistory_c::DetermineProtoChances() {
    quorGetPointer_c access;
    const int slot = FirstHumanSlot();
    // Every campaign game has a human player. Without a record left for the
    // scenario the two rolls are still made (the flags are then not stored),
    // so the dice that follow are the same either way.
    if (slot < 0) return;
    const player_c* human = access.Player(quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)), 0);
    vicHexCount_t counts;
    access.ScenInfo()->GetTotalVictoryCount(&counts);
    const int enemy = human->GetSide() == side0 ? 1 : 0;
    const int64_t c = counts.NetPlayer(slot, vicHexCount_t::colSecondary);
    const int64_t e = counts.OriginalSide(enemy, vicHexCount_t::colSecondary);
    const int64_t r = e == 0 ? 100 : 100 * c / e;
    int64_t chance = 3 * r / 4 + 10;
    const gamingInfo_c* game = access.GameInfo();
    if (game->GetVictoryLevel() == victoryHigh) chance += 10;
    random_c* dice = access.Random();
    SetProtoLeaderYN(dice->RollDice(1, 100) <= chance ? 1 : 0);
    const difficultyAdjustment_e level =
        game->GetDifficultyModifier(modifier10Prototypes, static_cast<unsigned short>(slot));
    if (level == adjustEasier) chance = 4 * chance / 5;
    if (level == adjustHarder) chance = 6 * chance / 5;
    SetProtoEquipYN(dice->RollDice(1, 100) <= chance ? 1 : 0);
}

void campaignHistory_c::DetermineCampaignHistory() {
    quorGetPointer_c access;
    const victory_e level = access.GameInfo()->GetVictoryLevel();
    // A lost scenario scores nothing, whether or not a record is left for it.
    player_c* first = access.Player(quorGetPointer_c::PlayerId(0), 1);
    if (level == victoryDefeat) first->m_scenarioScore = 0;
    scenRecord_t* r = Current();
    if (!r) return;  // no record is left for the scenario
    const scenInfo_c* scenario = access.ScenInfo();
    r->scenario = objectID_c(XC, Scenario, 0, scenario->GetObjectIDid(), idStrObject);
    r->scenarioName = scenario->GetName().GetFullId();
    r->victoryLevel = level;
    r->score = static_cast<int32_t>((int64_t{m_difficulty} + 100) * first->m_scenarioScore / 100);
    int64_t sum = 0;
    for (int i = 0; i <= m_played; ++i) sum += int64_t{m_records[i].score} + m_records[i].bonusPoints;
    r->cumulativeScore = static_cast<int32_t>(sum / (m_played + 1));
    ++m_played;
    if (scenRecord_t* next = Current()) next->scenario = objectID_c();
}

namespace {

// One scenario's record. The zone is stored twice; reading takes the second.
template <class Stream, class Record>
bool RecordFields(Stream& s, Record& r) {
    return s(r.scenario, r.victoryLevel, r.linkChosen, r.kills, r.myDead, r.score, r.bonusPoints, r.cumulativeScore,
             r.protoLeaderYN, r.protoEquipYN, r.promotions, r.zone, r.zone, r.scenarioName)
        .Block(r.reserved)
        .Ok();
}

// The header; its played count says how many records follow (that many and
// one more).
template <class Stream, class History>
bool HeaderFields(Stream& s, History& h) {
    return s(h.m_campaignId, h.m_generalNameId)
        .Block(h.m_generalName)(h.m_difficulty, h.m_nationality, h.m_played)
        .Ok();
}

}  // namespace

signed char campaignHistory_c::LoadCampaignHistory(void* file) {
    fileHandle_c* f = AsFileHandle(file);
    std::vector<unsigned char> bytes;
    if (!ReadExactly(f, bytes, kHeaderSize)) return 0;
    const unsigned played = bytes[kHeaderSize - 1];
    if (played > kRecords) return 0;
    if (!ReadExactly(f, bytes, kRecordSize * (played + 1))) return 0;

    bufferFile_c image(bytes);
    fileField::reader_c in(&image);
    campaignHistory_c read(*this);
    bool ok = HeaderFields(in, read);
    fileField::TerminateText(read.m_generalName, kNameSize);
    for (unsigned i = 0; ok && i <= played; ++i) {
        scenRecord_t beyond{};  // the record after the 30th, which has no room
        ok = RecordFields(in, i < kRecords ? read.m_records[i] : beyond);
    }
    if (!ok) return 0;
    *this = read;
    return 1;
}

signed char campaignHistory_c::SaveCampaignHistory(void* file) const {
    if (m_played > kRecords) return 0;
    fileField::writer_c out(AsFileHandle(file));
    bool ok = HeaderFields(out, *this);
    for (unsigned i = 0; ok && i <= m_played; ++i) {
        scenRecord_t cleared;
        ClearRecord(cleared);
        ok = RecordFields(out, i < kRecords ? m_records[i] : static_cast<const scenRecord_t&>(cleared));
    }
    return ok ? 1 : 0;
}

signed char campaignHistory_c::InitHistory(objectID_c) {
    NotBuiltYet("campaignHistory_c::InitHistory");
    return 0;
}

signed char campaignHistory_c::SetGeneralName(const char*) {
    NotBuiltYet("campaignHistory_c::SetGeneralName");
    return 0;
}

signed char campaignHistory_c::SetZone(unsigned char) {
    NotBuiltYet("campaignHistory_c::SetZone");
    return 0;
}

unsigned char campaignHistory_c::GetFirstScenLink(unsigned char) const {
    NotBuiltYet("campaignHistory_c::GetFirstScenLink");
    return 0;
}

void campaignHistory_c::DoPostChoiceStuff(unsigned char) { NotBuiltYet("campaignHistory_c::DoPostChoiceStuff"); }
