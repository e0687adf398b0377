/*
 * Keeps the log of a campaign: a header with the general's name, difficulty and nationality, and
 * one record for each scenario. The played count m_played drives it all, since it is both the
 * number of finished records and the index of the record being filled, which the setters reach
 * through Current. When a scenario ends, DetermineCampaignHistory closes that record and moves the
 * count on. DoPostChoiceStuff then puts the chosen link into the closed record and the next
 * scenario and promotions into the new one. Loading and saving share one field list, so both
 * follow the same layout.
 */
#include "campaignHistory_c.h"

#include <cstring>
#include <vector>

#include "bufferFile_c.h"
#include "campaign_c.h"
#include "fileField.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"

// The level is set by name, so an empty record reads as having no result whatever the record
// type's own default is.
void campaignHistory_c::ClearRecord(scenRecord_t& record) {
    record = scenRecord_t{};
    record.victoryLevel = victoryNone;
}

campaignHistory_c::campaignHistory_c()
    : m_campaignId(), m_difficulty(0), m_nationality(static_cast<countries_e>(0)), m_played(0), m_generalNameId() {
    std::memset(m_generalName, 0, sizeof m_generalName);
    for (scenRecord_t& record : m_records) ClearRecord(record);
}

// An ID of 0 is accepted and clears the campaign; any other must be a Campaign ID with the
// idStrObject string. A refused ID leaves the old one in place.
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

// Fails before anything is changed if the campaign ID is refused. An ID of type Invalid starts a
// history without a campaign, and the nationality then stays as it was, because there is no
// campaign to ask for it.
signed char campaignHistory_c::InitHistory(objectID_c campaign) {
    if (!SetCampaignID(campaign)) return 0;
    m_generalNameId = objectID_c();
    SetGeneralName(" ");
    m_difficulty = 0;
    if (campaign.GetType() != Invalid) SetNationality(quorGetPointer_c().Campaign()->GetNation());
    for (scenRecord_t& r : m_records) {
        // The reserved bytes are carried as they are.
        uint8_t reserved[sizeof r.reserved];
        std::memcpy(reserved, r.reserved, sizeof reserved);
        ClearRecord(r);
        std::memcpy(r.reserved, reserved, sizeof reserved);
        // Set in every record, but only the first keeps it in play: DoPostChoiceStuff overwrites
        // the promotions of each later record when it is opened.
        r.promotions = 3;
    }
    m_played = 0;
    return 1;
}

// Copies the header and the records from 0 up to and including the one being filled; later records
// keep their old contents. Each record's reserved bytes stay those of the destination. A null
// source or the object itself changes nothing and still returns 1.
signed char campaignHistory_c::CopyCampaignHistoryFrom(const campaignHistory_c* source) {
    if (!source || source == this) return 1;
    m_campaignId = source->m_campaignId;
    m_difficulty = source->m_difficulty;
    m_nationality = source->m_nationality;
    m_played = source->m_played;
    m_generalNameId = source->m_generalNameId;
    std::memcpy(m_generalName, source->m_generalName, sizeof m_generalName);
    // The record at m_played is not finished yet but already holds the next scenario and its
    // promotions, so the range includes it. The limit keeps the index inside the array.
    const int last = m_played < kRecordSlots ? m_played : kRecordSlots - 1;
    for (int i = 0; i <= last; ++i) {
        uint8_t reserved[sizeof m_records[i].reserved];
        std::memcpy(reserved, m_records[i].reserved, sizeof reserved);
        m_records[i] = source->m_records[i];
        std::memcpy(m_records[i].reserved, reserved, sizeof reserved);
    }
    return 1;
}

signed char campaignHistory_c::SetGeneralNameID(objectID_c id) {
    if (id.GetFullId() != 0 && (id.GetType() != Campaign || id.GetString() != static_cast<idString_e>(4))) return 0;
    m_generalNameId = id;
    return 1;
}

// Takes at most kNameSize - 1 characters, so a terminator always fits; a longer name is refused
// whole rather than cut. Clearing the buffer first leaves no tail of a longer old name, which
// would otherwise go into the saved file, as the whole block is written.
signed char campaignHistory_c::SetGeneralName(const char* name) {
    if (!name) return 0;
    const size_t length = strnlen(name, kNameSize);
    if (length >= static_cast<size_t>(kNameSize)) return 0;
    std::memset(m_generalName, 0, sizeof m_generalName);
    std::memcpy(m_generalName, name, length);
    return 1;
}

// The caller's buffer must hold the full size of m_generalName however short the name is, since
// the whole array is copied.
void campaignHistory_c::GetGeneralName(char* out) const {
    if (!out) return;
    std::memcpy(out, m_generalName, sizeof m_generalName);
    out[kNameSize - 1] = '\0';
}

void campaignHistory_c::IncNumScenariosPlayed() {
    if (m_played < kRecords) ++m_played;
}

// Null once kRecords scenarios are played. The setters built on it then store nothing, and those
// that return a result return 0.
scenRecord_t* campaignHistory_c::Current() { return m_played < kRecords ? &m_records[m_played] : nullptr; }

// Every getter by index goes through this check, so an index past the records gives the getter's
// default instead of a read outside the array.
const scenRecord_t* campaignHistory_c::Record(unsigned char i) const { return i < kRecords ? &m_records[i] : nullptr; }

signed char campaignHistory_c::SetLinkChosen(unsigned char link) {
    scenRecord_t* r = Current();
    if (!r || link < 1 || link > 8) return 0;
    r->linkChosen = link;
    return 1;
}

// An ID of 0 is allowed and empties the field. Unlike the setters that use StoreOrClear, a refused
// value here leaves the old one standing.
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

namespace {

// Stores a value in record r, or 0 when the value is refused.
template <class T>
signed char StoreOrClear(scenRecord_t* r, T scenRecord_t::*field, T value, bool accepted) {
    // With no record nothing is written. Otherwise the field changes even on failure, so a return
    // of 0 does not mean that the old value is still there.
    if (!r) return 0;
    r->*field = accepted ? value : T{0};
    return accepted ? 1 : 0;
}

}  // namespace

signed char campaignHistory_c::SetProtoLeaderYN(signed char on) {
    return StoreOrClear(Current(), &scenRecord_t::protoLeaderYN, on, on == 0 || on == 1);
}

signed char campaignHistory_c::SetProtoEquipYN(signed char on) {
    return StoreOrClear(Current(), &scenRecord_t::protoEquipYN, on, on == 0 || on == 1);
}

// DecPromotions relies on the upper limit: a count that wraps to 255 is refused here and stored as
// 0.
signed char campaignHistory_c::SetPromotions(unsigned char promotions) {
    return StoreOrClear(Current(), &scenRecord_t::promotions, promotions, promotions <= 19);
}

signed char campaignHistory_c::SetZone(unsigned char zone) {
    return StoreOrClear(Current(), &scenRecord_t::zone, zone, zone != 255);
}

// Sets the one entry only. Entry 0, which CountOne keeps as a running total, is not adjusted, so a
// caller that fills the table this way must set it too.
signed char campaignHistory_c::SetKills(equipClassType_e c, unsigned short count) {
    scenRecord_t* r = Current();
    if (!r || !IsTableClassInRange(c)) return 0;
    r->kills[c] = count;
    return 1;
}

signed char campaignHistory_c::SetMyDead(equipClassType_e c, unsigned short count) {
    scenRecord_t* r = Current();
    if (!r || !IsTableClassInRange(c)) return 0;
    r->myDead[c] = count;
    return 1;
}

namespace {

signed char CountOne(uint16_t* counts, int c) {
    if (!IsKillClassInRange(c)) return 0;
    // The counts stop at their largest value rather than wrap.
    if (counts[c] < UINT16_MAX) ++counts[c];
    // Entry 0 is the total over the classes, with fortifications left out. Two kills of another
    // class and one fortification give a total of 2.
    if (c != class5Fortification && counts[0] < UINT16_MAX) ++counts[0];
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
unsigned char campaignHistory_c::GetLinkChosen(unsigned char i) const {
    const scenRecord_t* r = Record(i);
    return r ? r->linkChosen : 0;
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

// Rolls for the two prototype flags and stores them in the record at m_played. It has to run
// before DetermineCampaignHistory for the flags to belong to the scenario just fought, because
// that call moves the count on.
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
    // The human's net secondary count as a percentage of the enemy side's original count. If the
    // enemy had none, it counts as 100, which also avoids a division by zero.
    const int64_t r = e == 0 ? 100 : 100 * c / e;
    // Three quarters of the percentage plus 10, in whole numbers. With 2 against 5, r is 40 and
    // the chance 40, or 50 after victoryHigh. With 5 against 4, r is 125 and the chance 103, as
    // nothing limits it to 100.
    int64_t chance = 3 * r / 4 + 10;
    const gamingInfo_c* game = access.GameInfo();
    if (game->GetVictoryLevel() == victoryHigh) chance += 10;
    random_c* dice = access.Random();
    SetProtoLeaderYN(dice->RollDice(1, 100) <= chance ? 1 : 0);
    const difficultyAdjustment_e level =
        game->GetDifficultyModifier(modifier10Prototypes, static_cast<unsigned short>(slot));
    // Only the second roll feels the difficulty, as the leader roll is already made. A chance of
    // 50 becomes 40 at adjustEasier and 60 at adjustHarder.
    if (level == adjustEasier) chance = 4 * chance / 5;
    if (level == adjustHarder) chance = 6 * chance / 5;
    SetProtoEquipYN(dice->RollDice(1, 100) <= chance ? 1 : 0);
}

// Closes the current record with the scenario's result and opens the next. Bonus points must be
// set before this call, since they enter the average below and the setter would afterwards reach
// the next record.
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
    // The difficulty is a percentage added to the score: with 20, a score of 250 becomes 120 * 250
    // / 100 = 300. The product is formed in 64 bits so that it cannot overflow before the
    // division.
    r->score = static_cast<int32_t>((int64_t{m_difficulty} + 100) * first->m_scenarioScore / 100);
    int64_t sum = 0;
    // Despite the field's name the result is an average over the scenarios so far, this one
    // included, so its score has to be stored first. Scores of 300 and 200 with bonuses of 0 and
    // 50 give 550 / 2 = 275.
    for (int i = 0; i <= m_played; ++i) sum += int64_t{m_records[i].score} + m_records[i].bonusPoints;
    r->cumulativeScore = static_cast<int32_t>(sum / (m_played + 1));
    ++m_played;
    // The next scenario is unknown until a link is chosen, so WhatIsNextScen gives an empty ID
    // until then. After the last record this clears the extra slot at index kRecords, which Record
    // never hands out.
    m_records[m_played].scenario = objectID_c();
}

// Needs a closed record, so DetermineCampaignHistory comes first. The link goes into that record,
// while promotions and scenario go into the new one; when no record is left, those two are
// dropped.
void campaignHistory_c::DoPostChoiceStuff(unsigned char link) {
    if (m_played == 0 || link < 1 || link > 8) return;
    quorGetPointer_c access;
    const campaign_c* campaign = access.Campaign();
    const unsigned char previous = static_cast<unsigned char>(m_played - 1);
    const objectID_c finished = GetScenPlayed(previous);
    // Promotions left over are carried on: 2 unused plus 3 for the link make 5, then 4 at
    // adjustEasier or 6 at adjustHarder, and at most 10. The sum starts from the closed record, so
    // a second call replaces the first result instead of adding to it.
    unsigned char promotions =
        static_cast<unsigned char>(campaign->GetPromotions(finished, link) + GetPromotions(previous));
    // Without a human player the difficulty is neutral.
    const int slot = FirstHumanSlot();
    const difficultyAdjustment_e level = access.GameInfo()->GetDifficultyModifier(
        modifier11Promotions, static_cast<unsigned short>(slot < 0 ? kMaxPlayers : slot));
    if (level == adjustEasier && promotions != 0) --promotions;
    if (level == adjustHarder) ++promotions;
    if (promotions > 10) promotions = 10;
    SetPromotions(promotions);
    if (previous < kRecords) m_records[previous].linkChosen = link;
    SetScenPlayed(campaign->GetNextScen(finished, link));
}

objectID_c campaignHistory_c::WhatIsNextScen() const { return GetScenPlayed(m_played); }

unsigned char campaignHistory_c::HowManyPromotions() const { return GetPromotions(m_played); }

// At 0 the subtraction wraps to 255, which SetPromotions refuses and stores as 0, so the count
// never goes below zero.
void campaignHistory_c::DecPromotions() { SetPromotions(static_cast<unsigned char>(HowManyPromotions() - 1)); }

// The first link number for the outcome of record i: 1 after victoryHigh, 5 for any other level
// below victoryDefeat. Returns 0 if the campaign does not list the scenario or the level is
// victoryDefeat or above.
unsigned char campaignHistory_c::GetFirstScenLink(unsigned char i) const {
    const campaign_c* campaign = quorGetPointer_c().Campaign();
    if (campaign->GetRecordEntry(GetScenPlayed(i)) >= campaign->GetNumScens()) return 0;
    const victory_e level = GetVictoryLevel(i);
    if (level >= victoryDefeat) return 0;
    return level == victoryHigh ? 1 : 5;
}

// Judges the last closed record, so it is meant for the time after DetermineCampaignHistory. The
// campaign is over when no links lead on from that scenario with that outcome.
signed char campaignHistory_c::IsCampaignOverYN() const {
    const unsigned char last = static_cast<unsigned char>(m_played - 1);
    const victory_e level = GetVictoryLevel(last);
    // A level outside the two outcomes that go on has no links.
    const unsigned char outcome = (level == victoryHigh || level == victoryLow) ? static_cast<unsigned char>(level) : 2;
    return quorGetPointer_c().Campaign()->HowManyLinks(GetScenPlayed(last), outcome) == 0 ? 1 : 0;
}

namespace {

// One scenario's record. The zone is stored twice; reading takes the second.
template <class Stream, class Record>
bool RecordFields(Stream& s, Record& r) {
    // The order here is the layout in the file, for reading and writing alike. A field added,
    // moved or resized makes existing files unreadable and must be matched in kRecordSize.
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
    // The played count is the last byte of the header, as HeaderFields orders it. It is checked
    // before use because it sets how many bytes to read next and how far the loop below indexes
    // the records.
    const unsigned played = bytes[kHeaderSize - 1];
    if (played > kRecords) return 0;
    if (!ReadExactly(f, bytes, kRecordSize * (played + 1))) return 0;

    bufferFile_c image(bytes);
    fileField::reader_c in(&image);
    // Fields are read into a copy, and the object is replaced only once all have succeeded, so a
    // failed load leaves the history as it was. Records beyond those in the file keep their
    // present contents.
    campaignHistory_c read(*this);
    bool ok = HeaderFields(in, read);
    fileField::TerminateText(read.m_generalName, kNameSize);
    for (unsigned i = 0; ok && i <= played; ++i) ok = RecordFields(in, read.m_records[i]);
    if (!ok) return 0;
    *this = read;
    return 1;
}

// Writes the record in progress as well as the finished ones, so a saved game keeps the next
// scenario and the remaining promotions.
signed char campaignHistory_c::SaveCampaignHistory(void* file) const {
    if (m_played > kRecords) return 0;
    fileField::writer_c out(AsFileHandle(file));
    bool ok = HeaderFields(out, *this);
    for (unsigned i = 0; ok && i <= m_played; ++i) ok = RecordFields(out, m_records[i]);
    return ok ? 1 : 0;
}
