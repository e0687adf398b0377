// One general's progress through one campaign: the campaign, the general's
// name and difficulty, and one record per scenario reached. So far this class
// holds the records, their file form (inside saved games and the high-score
// file), the end-of-scenario bookkeeping and the setters and getters that
// bookkeeping uses; the campaign screens' operations build on it.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

struct scenRecord_t {
    objectID_c scenario;
    victory_e victoryLevel;
    uint8_t linkChosen;
    uint16_t kills[kNumTableClasses];  // by equipment class; entry 0 the total of classes 1..9 but 5
    uint16_t myDead[kNumTableClasses];
    int32_t score;
    int32_t bonusPoints;
    int32_t cumulativeScore;
    signed char protoLeaderYN;
    signed char protoEquipYN;
    uint8_t promotions;
    uint32_t scenarioName;
    uint8_t zone;
    uint8_t reserved[11];
};

class campaignHistory_c {
public:
    static constexpr int kRecords = 30;
    static constexpr int kNameSize = 30;
    static constexpr uint32_t kHeaderSize = 45;
    static constexpr uint32_t kRecordSize = 81;
    // The bytes of a history whose played count is n: the header and records
    // 0..n.
    static uint32_t FileSize(unsigned n) { return kHeaderSize + kRecordSize * (n + 1); }

    // No campaign: campaign and general name ids 0, every record cleared.
    campaignHistory_c();

    objectID_c GetCampaignID() const { return m_campaignId; }
    // 0, or a campaign (type Campaign, string 0).
    signed char SetCampaignID(objectID_c id);
    short GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(short difficulty) { m_difficulty = difficulty; }
    countries_e GetNationality() const { return m_nationality; }
    // 1..4.
    signed char SetNationality(countries_e nation);
    unsigned char GetNumScensPlayed() const { return m_played; }

    // Record n (the played count); they fail when n is 30 or more.
    signed char SetScenPlayed(objectID_c scenario);
    signed char SetScenNamePlayed(uint32_t name);
    signed char SetVictoryLevel(victory_e level);
    void SetScore(int32_t score);
    void SetBonusPoints(int32_t points);
    void SetCumulativeScore(int32_t score);
    signed char SetProtoLeaderYN(signed char on);
    signed char SetProtoEquipYN(signed char on);
    // Class 1..9: entry c of record n's kills (losses) grows by 1, and so
    // does entry 0 unless c is 5.
    signed char IncKills(equipClassType_e c);
    signed char IncMyDead(equipClassType_e c);

    // Record i; for i of 30 or more: scenario 0, level -1, everything else 0.
    objectID_c GetScenPlayed(unsigned char i) const;
    uint32_t GetScenNamePlayed(unsigned char i) const;
    victory_e GetVictoryLevel(unsigned char i) const;
    int32_t GetScore(unsigned char i) const;
    int32_t GetBonusPoints(unsigned char i) const;
    int32_t GetCumulativeScore(unsigned char i) const;
    signed char GetProtoLeaderYN(unsigned char i) const;
    signed char GetProtoEquipYN(unsigned char i) const;
    uint8_t GetPromotions(unsigned char i) const;
    uint8_t GetZone(unsigned char i) const;
    // Also 0 for a class outside 0..9.
    uint16_t GetKills(unsigned char i, int c) const;
    uint16_t GetMyDead(unsigned char i, int c) const;

    // At the end of a campaign scenario: the prototype rewards won, by the
    // secondary objectives the first human player took and two 1d100 rolls;
    // then the scenario is recorded in record n and the played count grows.
    void DetermineProtoChances();
    void DetermineCampaignHistory();

    // Not built yet, each giving a debug line: a new history for a campaign
    // (false, nothing changes), the general's name (false), the zone of the
    // next scenario's record (false), the first link number of record i's
    // outcome (0), and filling the next scenario's record after a link was
    // chosen (nothing changes).
    signed char InitHistory(objectID_c campaign);
    signed char SetGeneralName(const char* name);
    signed char SetZone(unsigned char zone);
    unsigned char GetFirstScenLink(unsigned char i) const;
    void DoPostChoiceStuff(unsigned char link);

    // The header (45 bytes), then records 0..n of 81 bytes. A played count
    // above 30 is refused; with 30, the 31st record on disk stands for the
    // next scenario, which the history has no room for, and is read past
    // and written as a cleared record.
    signed char LoadCampaignHistory(void* file);
    signed char SaveCampaignHistory(void* file) const;

private:
    scenRecord_t* Current();
    const scenRecord_t* Record(unsigned char i) const;
    static void ClearRecord(scenRecord_t& record);

public:
    objectID_c m_campaignId;
    short m_difficulty;
    countries_e m_nationality;
    uint8_t m_played;
    objectID_c m_generalNameId;
    char m_generalName[kNameSize];
    scenRecord_t m_records[kRecords];
};
