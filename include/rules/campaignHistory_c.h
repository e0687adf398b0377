// One general's progress through one campaign: the campaign, the general's
// name and difficulty, and one record per scenario reached, with its outcome,
// the link taken afterwards, kills and losses by class, scores, prototype
// rewards, promotions and the zone of the area-of-operations map. The game
// state holds one (saved with the game); the high-score table holds ten.
// A history whose campaign id is 0 stands for no campaign.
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
    // Records 0..29 take the scenarios played; one more slot holds the
    // scenario after the 30th, which a history on disk also carries.
    static constexpr int kRecords = 30;
    static constexpr int kRecordSlots = kRecords + 1;
    static constexpr int kNameSize = 30;
    static constexpr uint32_t kHeaderSize = 45;
    static constexpr uint32_t kRecordSize = 81;
    // The bytes of a history whose played count is n: the header and records
    // 0..n.
    static uint32_t FileSize(unsigned n) { return kHeaderSize + kRecordSize * (n + 1); }

    // No campaign: campaign and general name ids 0, every record cleared.
    campaignHistory_c();

    // A new history for a campaign (0: none): false and nothing changed when
    // the id is not one. The general's name becomes " ", difficulty 0, the
    // nationality the loaded campaign's (for a campaign), every record
    // cleared with 3 promotions, nothing played.
    signed char InitHistory(objectID_c campaign);
    // The header and records 0..n of the source (n its played count), the
    // reserved bytes aside; always true.
    signed char CopyCampaignHistoryFrom(const campaignHistory_c* source);

    objectID_c GetCampaignID() const { return m_campaignId; }
    // 0, or a campaign (type Campaign, string 0).
    signed char SetCampaignID(objectID_c id);
    // 0, or a campaign text of string 4.
    signed char SetGeneralNameID(objectID_c id);
    objectID_c GetGeneralNameID() const { return m_generalNameId; }
    // 0..29 characters, copied with the NUL; longer (or null) fails.
    signed char SetGeneralName(const char* name);
    // Copies the name with its NUL; out holds kNameSize characters.
    void GetGeneralName(char* out) const;
    short GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(short difficulty) { m_difficulty = difficulty; }
    countries_e GetNationality() const { return m_nationality; }
    // 1..4.
    signed char SetNationality(countries_e nation);
    unsigned char GetNumScensPlayed() const { return m_played; }
    void ClearNumScenariosPlayed() { m_played = 0; }
    // One more scenario played; the count stops at 30, the records there are.
    void IncNumScenariosPlayed();

    // Record n (the played count); they fail when n is 30 or more.
    signed char SetScenPlayed(objectID_c scenario);
    signed char SetScenNamePlayed(uint32_t name);
    signed char SetVictoryLevel(victory_e level);
    // 1..8.
    signed char SetLinkChosen(unsigned char link);
    void SetScore(int32_t score);
    void SetBonusPoints(int32_t points);
    void SetCumulativeScore(int32_t score);
    // 0 or 1; a refused value clears the flag.
    signed char SetProtoLeaderYN(signed char on);
    signed char SetProtoEquipYN(signed char on);
    // 0..19; a refused value sets 0.
    signed char SetPromotions(unsigned char promotions);
    // 0..254; a refused value sets 0.
    signed char SetZone(unsigned char zone);
    // Class 0..9.
    signed char SetKills(equipClassType_e c, unsigned short count);
    signed char SetMyDead(equipClassType_e c, unsigned short count);
    // Class 1..9: entry c of record n's kills (losses) grows by 1, and so
    // does entry 0 unless c is 5.
    signed char IncKills(equipClassType_e c);
    signed char IncMyDead(equipClassType_e c);

    // Record i; for i of 30 or more: scenario 0, level -1, everything else 0.
    objectID_c GetScenPlayed(unsigned char i) const;
    uint32_t GetScenNamePlayed(unsigned char i) const;
    victory_e GetVictoryLevel(unsigned char i) const;
    unsigned char GetLinkChosen(unsigned char i) const;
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
    // After link k (1..8) of the last finished scenario was chosen: record
    // n's promotions (the link's, the ones left over and the difficulty's,
    // at most 10) and scenario (the link's next); the finished record notes
    // the link. Nothing before the first scenario is finished, nor for
    // another link number.
    void DoPostChoiceStuff(unsigned char link);
    // Record n's scenario and promotions; one promotion used up.
    objectID_c WhatIsNextScen() const;
    unsigned char HowManyPromotions() const;
    void DecPromotions();
    // The first link number of record i's outcome: 1 for level 0, 5 for -1
    // and 1, 0 for a lost scenario or one that is not in the campaign.
    unsigned char GetFirstScenLink(unsigned char i) const;
    // The campaign has no link for the outcome of the last finished scenario.
    signed char IsCampaignOverYN() const;

    // The header (45 bytes), then records 0..n of 81 bytes. A played count
    // above 30 is refused. The reader takes the whole part before anything
    // is stored: a short or refused part changes nothing. The writer stops
    // at the first short write.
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
    scenRecord_t m_records[kRecordSlots];
};
