// The one campaign definition: a graph of up to 60 scenarios. It names the
// campaign, its nation and side and its opening cinematic, holds up to four
// starting links and, per scenario, four links for each of the two outcomes
// that continue the campaign. A link carries the next scenario, the briefing
// texts, the zone of the area-of-operations map, promotions and the equipment
// changes the army carried over receives. The main program loads it from the
// campaign file; the campaign screens and the campaign history read it; the
// setters serve an editor.
//
// Links are addressed by (scenario, link number): scenario 0 is the campaign
// start, whose links 1..4 are the starting links; a scenario of the campaign
// has links 1..4 for outcome 0 and 5..8 for outcome 1, and link k of outcome
// o is the record's entry 2 (k - 1 - 4o) + o.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

// A starting link.
struct campaignMap_t {
    objectID_c nextScen;
    uint8_t zone = 0;
    objectID_c campBrief;
};

// One bonus-equipment entry of a link: how many of the kit entry of that
// rarity and class the army may receive.
struct bonusEquip_t {
    uint8_t number = 0;
    uint8_t spare[3] = {};  // carried in the file, never interpreted
    equipClassType_e equipClass = class0None;
    kit_e rarity{};
};

// One link of a scenario.
struct choiceInfo_t {
    static constexpr int kBonusEntries = 6;
    uint8_t promotions = 0;
    objectID_c nextScen;
    uint8_t zone = 0;
    objectID_c campBrief;
    objectID_c scenBrief;
    signed char updateKitYN = 0;
    signed char addNoEquipYN = 0;
    signed char refillEquipYN = 0;
    signed char bonusEquipYN = 0;
    bonusEquip_t bonus[kBonusEntries];
};

// One scenario of the campaign and its eight links (0 = a free record).
struct campaignRecord_t {
    static constexpr int kLinks = 8;
    objectID_c scenario;
    choiceInfo_t links[kLinks];
};

class campaign_c {
public:
    static constexpr int kMaxScens = 60;
    static constexpr int kStartLinks = 4;
    static constexpr int kLinksPerOutcome = 4;
    static constexpr int kReservedBytes = 16;
    // The outcome of a starting link (ConvertLinkNumberToIndex).
    static constexpr unsigned char kStartOutcome = 255;
    // Sizes on disk: a file of n scenarios is 73 + 724 n bytes.
    static constexpr uint32_t kHeaderSize = 37;
    static constexpr uint32_t kStartLinkSize = 9;
    static constexpr uint32_t kLinkSize = 90;
    static constexpr uint32_t kRecordSize = 4 + campaignRecord_t::kLinks * kLinkSize;  // 724
    static uint32_t FileSize(unsigned n) { return kHeaderSize + kStartLinks * kStartLinkSize + kRecordSize * n; }

    campaign_c() { InitCampaign(); }

    // Everything cleared: ids 0, nation 4, side 0, no scenarios, every record
    // and link 0.
    void InitCampaign();

    // 0, or a campaign text (type Campaign) of string 1 (name) or 2
    // (description); 0 or a cinematic (type Cinematic, string 0).
    signed char SetCampaignNameID(objectID_c id);
    signed char SetDescriptionID(objectID_c id);
    signed char SetStartCine(objectID_c id);
    objectID_c GetCampaignNameID() const { return m_nameId; }
    objectID_c GetDescriptionID() const { return m_descriptionId; }
    objectID_c GetStartCine() const { return m_startCine; }
    // 1..4.
    signed char SetNation(countries_e nation);
    countries_e GetNation() const { return m_nation; }
    // 0 or 1.
    signed char SetSide(side_e side);
    side_e GetSide() const { return static_cast<side_e>(m_side); }
    // 1..60.
    signed char SetNumScens(unsigned char n);
    unsigned char GetNumScens() const { return m_numScens; }

    // Adds a scenario (type Scenario, string 0): true at once when it is
    // already there; otherwise it takes the first free record and the number
    // of scenarios grows. False when all 60 records are used, and for a
    // scenario without an id number, which a free record could not be told
    // from.
    signed char SetThisScen(objectID_c scenario);
    // Record i's scenario; 0 for i of 60 or more.
    objectID_c GetThisScen(unsigned char i) const;
    // The position of the scenario (by id number) among the records in use;
    // the number of scenarios when it is not there.
    unsigned char GetRecordEntry(objectID_c scenario) const;

    // The leading links (0..4) of the start (scenario 0) or of a scenario and
    // outcome (0 or 1) that have a next scenario; counting stops at the first
    // link without one.
    unsigned char HowManyLinks(objectID_c scenario, unsigned char outcome) const;
    // The number of the first link without a next scenario: HowManyLinks + 1
    // for the start or outcome 0, + 5 for outcome 1; 0 when all four are set.
    unsigned char GetNextLink(objectID_c scenario, unsigned char outcome) const;
    // The link's index 0..3 within its outcome, and the outcome (0, 1, or 255
    // for a starting link; outcome may be null); 4 for an invalid link
    // number.
    unsigned char ConvertLinkNumberToIndex(objectID_c scenario, unsigned char link, unsigned char* outcome) const;
    // A valid link of a scenario whose record position is below 60 (the
    // standard test: starting links fail), and the same letting starting
    // links pass (the campaign test). On success the record position (255 for
    // the start) and the link's entry in the record (its index for the
    // start) are written to the pointers that are not null.
    signed char MakeStandardLinkTest(objectID_c scenario, unsigned char link, unsigned char* record = nullptr,
                                     unsigned char* entry = nullptr) const;
    signed char MakeCampaignLinkTest(objectID_c scenario, unsigned char link, unsigned char* record = nullptr,
                                     unsigned char* entry = nullptr) const;

    // Fields of a scenario link or a starting link (the campaign test); the
    // getters give 0 when the test fails. Next scenario: 0 or type Scenario,
    // string 0; campaign briefing: 0 or type 12, string 2.
    signed char SetNextScen(objectID_c scenario, unsigned char link, objectID_c next);
    objectID_c GetNextScen(objectID_c scenario, unsigned char link) const;
    signed char SetCampBrief(objectID_c scenario, unsigned char link, objectID_c brief);
    objectID_c GetCampBriefScen(objectID_c scenario, unsigned char link) const;
    signed char SetZone(objectID_c scenario, unsigned char link, unsigned char zone);
    unsigned char GetZone(objectID_c scenario, unsigned char link) const;

    // Fields of a scenario link only (the standard test); the getters give 0
    // when it fails. Scenario briefing: 0 or type 12, string 1. The flags
    // accept only 0 and 1.
    signed char SetScenBrief1(objectID_c scenario, unsigned char link, objectID_c brief);
    objectID_c GetScenBrief1(objectID_c scenario, unsigned char link) const;
    signed char SetPromotions(objectID_c scenario, unsigned char link, unsigned char promotions);
    unsigned char GetPromotions(objectID_c scenario, unsigned char link) const;
    signed char SetUpdateKitYN(objectID_c scenario, unsigned char link, signed char on);
    signed char GetUpdateKitYN(objectID_c scenario, unsigned char link) const;
    signed char SetAddNoEquipYN(objectID_c scenario, unsigned char link, signed char on);
    signed char GetAddNoEquipYN(objectID_c scenario, unsigned char link) const;
    signed char SetRefillEquipYN(objectID_c scenario, unsigned char link, signed char on);
    signed char GetRefillEquipYN(objectID_c scenario, unsigned char link) const;
    signed char SetBonusEquipYN(objectID_c scenario, unsigned char link, signed char on);
    signed char GetBonusEquipYN(objectID_c scenario, unsigned char link) const;

    // Bonus entry 0..5 of a scenario link: the number (unchecked), the class
    // 0..9 and the rarity 0..4.
    signed char SetBonusEquipNum(objectID_c scenario, unsigned char link, unsigned char entry, unsigned char number);
    unsigned char GetBonusEquipNum(objectID_c scenario, unsigned char link, unsigned char entry) const;
    signed char SetBonusEquipType(objectID_c scenario, unsigned char link, unsigned char entry,
                                  equipClassType_e equipClass);
    equipClassType_e GetBonusEquipType(objectID_c scenario, unsigned char link, unsigned char entry) const;
    signed char SetBonusEquipRarity(objectID_c scenario, unsigned char link, unsigned char entry, kit_e rarity);
    kit_e GetBonusEquipRarity(objectID_c scenario, unsigned char link, unsigned char entry) const;

    // The campaign file, from or to a handle the caller opened: the header,
    // the four starting links, then n records. The whole file is read before
    // anything is stored: a short file, or one naming more than 60
    // scenarios, is refused and changes nothing; a campaign read replaces
    // the whole definition, the records beyond n cleared. The writer stops
    // at the first short write.
    signed char LoadCampaign(void* file);
    signed char SaveCampaign(void* file) const;

private:
    // The link a test admits, or null.
    choiceInfo_t* ScenarioLink(objectID_c scenario, unsigned char link);
    const choiceInfo_t* ScenarioLink(objectID_c scenario, unsigned char link) const;
    campaignMap_t* StartLink(objectID_c scenario, unsigned char link);
    const campaignMap_t* StartLink(objectID_c scenario, unsigned char link) const;
    // A field of a starting link or of a scenario link, whichever the link
    // names; null when it names neither.
    template <class T>
    T* EitherLinkField(objectID_c scenario, unsigned char link, T campaignMap_t::*start, T choiceInfo_t::*choice);
    template <class T>
    T GetEitherLinkField(objectID_c scenario, unsigned char link, T campaignMap_t::*start,
                         T choiceInfo_t::*choice) const;
    bonusEquip_t* Bonus(objectID_c scenario, unsigned char link, unsigned char entry);
    const bonusEquip_t* Bonus(objectID_c scenario, unsigned char link, unsigned char entry) const;

public:
    objectID_c m_nameId;
    objectID_c m_descriptionId;
    countries_e m_nation{};
    int32_t m_side = 0;
    objectID_c m_startCine;
    uint8_t m_numScens = 0;
    campaignMap_t m_startLinks[kStartLinks];
    uint8_t m_reserved[kReservedBytes] = {};
    campaignRecord_t m_records[kMaxScens];
};
