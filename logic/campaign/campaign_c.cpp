/*
 * Holds one campaign as a graph of scenarios: a record per scenario with its outgoing links, plus
 * separate links that lead from the start into the first scenarios. Callers name a link by a
 * scenario id and a link number counted from 1; an empty scenario id means the start. The link
 * tests turn that pair into array positions, the pointer lookups turn the positions into a link,
 * and the field setters and getters work through those pointers. Setters return 0 and change
 * nothing when they refuse a value. Loading and saving share the same field templates, so the file
 * order is laid down once.
 */
#include "campaign_c.h"

#include <vector>

#include "bufferFile_c.h"
#include "fileField.h"

namespace {

// Briefing texts are ids of type 12: string 1 the scenario briefing, 2 the
// campaign briefing.
constexpr idType_e kBriefingType = static_cast<idType_e>(12);
constexpr idString_e kCampaignBriefString = idStrSecond;
constexpr idString_e kScenarioBriefString = idStrName;

// An id of 0 passes whatever the type and string asked for, so a setter can clear its field by
// storing an empty id.
bool IsIdOfForm(objectID_c id, idType_e type, idString_e str) {
    return id.GetFullId() == 0 || (id.GetType() == type && id.GetString() == str);
}

bool IsStart(objectID_c scenario) { return scenario.GetFullId() == 0; }

bool IsFlag(signed char on) { return on == 0 || on == 1; }

}  // namespace

// Assigns fresh values to the links and records, so nothing of an earlier campaign remains. The
// count goes to 0 here directly, because SetNumScens refuses 0. Nation 4 is the upper end of the
// range that SetNation accepts.
void campaign_c::InitCampaign() {
    m_nameId = objectID_c();
    m_descriptionId = objectID_c();
    m_nation = static_cast<countries_e>(4);
    m_side = side0;
    m_startCine = objectID_c();
    m_numScens = 0;
    for (campaignMap_t& link : m_startLinks) link = campaignMap_t();
    for (uint8_t& b : m_reserved) b = 0;
    for (campaignRecord_t& record : m_records) record = campaignRecord_t();
}

// The name and the description have the same id type. Only the string part tells them apart, so an
// id meant for one is refused by the other.
signed char campaign_c::SetCampaignNameID(objectID_c id) {
    if (!IsIdOfForm(id, Campaign, idStrName)) return 0;
    m_nameId = id;
    return 1;
}

signed char campaign_c::SetDescriptionID(objectID_c id) {
    if (!IsIdOfForm(id, Campaign, idStrSecond)) return 0;
    m_descriptionId = id;
    return 1;
}

signed char campaign_c::SetStartCine(objectID_c id) {
    if (!IsIdOfForm(id, Cinematic, idStrObject)) return 0;
    m_startCine = id;
    return 1;
}

signed char campaign_c::SetNation(countries_e nation) {
    // 0 is refused too, so a nation can be replaced through here but not cleared.
    if (nation < 1 || nation > 4) return 0;
    m_nation = nation;
    return 1;
}

signed char campaign_c::SetSide(side_e side) {
    if (!IsSideInRange(side)) return 0;
    m_side = side;
    return 1;
}

// Changes the count alone and leaves the records as they are. GetRecordEntry and SaveCampaign look
// only at the first n records, so a lower count hides the later ones without clearing them, and a
// higher one takes in records that may still be empty.
signed char campaign_c::SetNumScens(unsigned char n) {
    if (n < 1 || n > kMaxScens) return 0;
    m_numScens = n;
    return 1;
}

// Puts the scenario into the first record without a scenario and raises the count. Number 0 is
// refused because it is what marks a record as free.
signed char campaign_c::SetThisScen(objectID_c scenario) {
    if (scenario.GetType() != Scenario || scenario.GetString() != idStrObject || scenario.GetID() == 0) return 0;
    // GetRecordEntry returns the count itself when it finds nothing, so a smaller result means
    // that the scenario is already on record. That counts as success and adds no second record.
    if (GetRecordEntry(scenario) < m_numScens) return 1;
    for (campaignRecord_t& record : m_records) {
        if (record.scenario.GetID() != 0) continue;
        // SetNumScens can bring the count to its limit while a record is still free, so finding a
        // free record is not enough.
        if (m_numScens >= kMaxScens) return 0;
        record.scenario = scenario;
        ++m_numScens;
        return 1;
    }
    return 0;
}

// Bounded by the size of the array and not by the count, so a position past the count gives
// whatever that record holds.
objectID_c campaign_c::GetThisScen(unsigned char i) const {
    return i < kMaxScens ? m_records[i].scenario : objectID_c();
}

// Searches by the number in the id alone; type and string are not compared. A scenario that is not
// found gives m_numScens, which is no valid position among the records in use.
unsigned char campaign_c::GetRecordEntry(objectID_c scenario) const {
    // Keeps the search inside the array even if the count is larger than kMaxScens.
    const unsigned n = m_numScens < kMaxScens ? m_numScens : kMaxScens;
    for (unsigned i = 0; i < n; ++i)
        if (m_records[i].scenario.GetID() == scenario.GetID()) return static_cast<unsigned char>(i);
    return m_numScens;
}

// Splits a link number into the outcome it belongs to and its index within that outcome. Numbers
// up to kLinksPerOutcome belong to outcome 0, the next kLinksPerOutcome to outcome 1. With
// kLinksPerOutcome at 4, link 6 gives outcome 1 and index 6 - 1 - 4 * 1 = 1. A number out of range
// gives kLinksPerOutcome, which callers must test for.
unsigned char campaign_c::ConvertLinkNumberToIndex(objectID_c scenario, unsigned char link,
                                                   unsigned char* outcome) const {
    unsigned char index = kLinksPerOutcome;
    unsigned char o = 0;
    if (IsStart(scenario)) {
        if (link >= 1 && link <= kStartLinks) {
            index = static_cast<unsigned char>(link - 1);
            o = kStartOutcome;
        }
    } else if (link >= 1 && link <= 2 * kLinksPerOutcome) {
        o = link > kLinksPerOutcome ? 1 : 0;
        index = static_cast<unsigned char>(link - 1 - kLinksPerOutcome * o);
    }
    // The caller's outcome is written only for a valid link, and a null pointer means that the
    // caller does not want it.
    if (index < kLinksPerOutcome && outcome) *outcome = o;
    return index;
}

// Refuses the start, whose links are stored in an array of their own and not in a record.
signed char campaign_c::MakeStandardLinkTest(objectID_c scenario, unsigned char link, unsigned char* record,
                                             unsigned char* entry) const {
    if (IsStart(scenario)) return 0;
    return MakeCampaignLinkTest(scenario, link, record, entry);
}

// Finds where a link is stored. Either output pointer may be null, and neither is written when the
// result is 0.
signed char campaign_c::MakeCampaignLinkTest(objectID_c scenario, unsigned char link, unsigned char* record,
                                             unsigned char* entry) const {
    unsigned char outcome = 0;
    const unsigned char index = ConvertLinkNumberToIndex(scenario, link, &outcome);
    if (index >= kLinksPerOutcome) return 0;
    if (IsStart(scenario)) {
        // For the start, the entry is a position in m_startLinks and the record carries only the
        // marker kStartOutcome. It must not be used as an index into m_records.
        if (record) *record = kStartOutcome;
        if (entry) *entry = index;
        return 1;
    }
    const unsigned char position = GetRecordEntry(scenario);
    if (position >= kMaxScens) return 0;
    if (record) *record = position;
    // The links of the two outcomes alternate within a record: even entries belong to outcome 0,
    // odd ones to outcome 1. Index 1 of outcome 1 is therefore entry 2 * 1 + 1 = 3.
    if (entry) *entry = static_cast<unsigned char>(2 * index + outcome);
    return 1;
}

choiceInfo_t* campaign_c::ScenarioLink(objectID_c scenario, unsigned char link) {
    // The const overload does the lookup. Taking const away again is legal because this overload
    // is called on an object that is not const.
    return const_cast<choiceInfo_t*>(static_cast<const campaign_c*>(this)->ScenarioLink(scenario, link));
}

// The pointer leads into m_records, so a later load or InitCampaign changes what it points to. It
// is null for the start.
const choiceInfo_t* campaign_c::ScenarioLink(objectID_c scenario, unsigned char link) const {
    unsigned char record = 0, entry = 0;
    if (!MakeStandardLinkTest(scenario, link, &record, &entry)) return nullptr;
    return &m_records[record].links[entry];
}

campaignMap_t* campaign_c::StartLink(objectID_c scenario, unsigned char link) {
    return const_cast<campaignMap_t*>(static_cast<const campaign_c*>(this)->StartLink(scenario, link));
}

const campaignMap_t* campaign_c::StartLink(objectID_c scenario, unsigned char link) const {
    unsigned char record = 0, entry = 0;
    // The start test has to stay beside the link test, which accepts scenarios as well and would
    // then give an entry that counts within a record and not within m_startLinks.
    if (!IsStart(scenario) || !MakeCampaignLinkTest(scenario, link, &record, &entry)) return nullptr;
    return &m_startLinks[entry];
}

// Counts the links up to the first one without a next scenario, so a gap ends the count: with
// links 1, 2 and 4 set, the result is 2. The outcome is ignored for the start. Start link numbers
// past kStartLinks read as empty, so they end the loop as well.
unsigned char campaign_c::HowManyLinks(objectID_c scenario, unsigned char outcome) const {
    if (!IsStart(scenario) && outcome > 1) return 0;
    unsigned char count = 0;
    for (unsigned char k = 1; k <= kLinksPerOutcome; ++k) {
        const unsigned char link = static_cast<unsigned char>(IsStart(scenario) ? k : k + kLinksPerOutcome * outcome);
        if (GetNextScen(scenario, link).GetFullId() == 0) break;
        ++count;
    }
    return count;
}

// Gives the number of the first unused link, counted in the caller's numbering, or 0 if the
// outcome is out of range or already has kLinksPerOutcome links. Link numbers begin at 1, so 0
// cannot be mistaken for one.
unsigned char campaign_c::GetNextLink(objectID_c scenario, unsigned char outcome) const {
    if (!IsStart(scenario) && outcome > 1) return 0;
    const unsigned char used = HowManyLinks(scenario, outcome);
    if (used >= kLinksPerOutcome) return 0;
    const bool second = !IsStart(scenario) && outcome == 1;
    // With two links in use, outcome 0 gives 2 + 1 = 3 and outcome 1 gives 2 + 5 = 7. The 5 is the
    // first link number of outcome 1, so it has to remain one more than kLinksPerOutcome.
    return static_cast<unsigned char>(used + (second ? 5 : 1));
}

// ---- Fields of scenario links and starting links.

template <class T>
T* campaign_c::EitherLinkField(objectID_c scenario, unsigned char link, T campaignMap_t::*start,
                               T choiceInfo_t::*choice) {
    // StartLink gives null for a scenario and ScenarioLink gives null for the start, so at most
    // one of them matches. The two member pointers name the same field in the two link types,
    // which lets one lookup serve both.
    if (campaignMap_t* s = StartLink(scenario, link)) return &(s->*start);
    choiceInfo_t* c = ScenarioLink(scenario, link);
    return c ? &(c->*choice) : nullptr;
}

template <class T>
T campaign_c::GetEitherLinkField(objectID_c scenario, unsigned char link, T campaignMap_t::*start,
                                 T choiceInfo_t::*choice) const {
    // The cast only borrows the lookup above; the field is read through a const pointer. Without a
    // link the result is a value-initialised T, such as an empty id or 0.
    const T* field = const_cast<campaign_c*>(this)->EitherLinkField(scenario, link, start, choice);
    return field ? *field : T{};
}

signed char campaign_c::SetNextScen(objectID_c scenario, unsigned char link, objectID_c next) {
    objectID_c* field = EitherLinkField(scenario, link, &campaignMap_t::nextScen, &choiceInfo_t::nextScen);
    // An empty next scenario is accepted and unsets the link. HowManyLinks then stops at this
    // link, even if later ones are still set.
    if (!field || !IsIdOfForm(next, Scenario, idStrObject)) return 0;
    *field = next;
    return 1;
}

objectID_c campaign_c::GetNextScen(objectID_c scenario, unsigned char link) const {
    return GetEitherLinkField(scenario, link, &campaignMap_t::nextScen, &choiceInfo_t::nextScen);
}

signed char campaign_c::SetCampBrief(objectID_c scenario, unsigned char link, objectID_c brief) {
    objectID_c* field = EitherLinkField(scenario, link, &campaignMap_t::campBrief, &choiceInfo_t::campBrief);
    if (!field || !IsIdOfForm(brief, kBriefingType, kCampaignBriefString)) return 0;
    *field = brief;
    return 1;
}

objectID_c campaign_c::GetCampBriefScen(objectID_c scenario, unsigned char link) const {
    return GetEitherLinkField(scenario, link, &campaignMap_t::campBrief, &choiceInfo_t::campBrief);
}

signed char campaign_c::SetZone(objectID_c scenario, unsigned char link, unsigned char zone) {
    uint8_t* field = EitherLinkField(scenario, link, &campaignMap_t::zone, &choiceInfo_t::zone);
    // Only the link is checked; the zone is stored as given, whatever its value.
    if (!field) return 0;
    *field = zone;
    return 1;
}

unsigned char campaign_c::GetZone(objectID_c scenario, unsigned char link) const {
    return GetEitherLinkField(scenario, link, &campaignMap_t::zone, &choiceInfo_t::zone);
}

// ---- Fields of scenario links only.

signed char campaign_c::SetScenBrief1(objectID_c scenario, unsigned char link, objectID_c brief) {
    // The start has no such field, so the lookup goes to the scenario links directly and an empty
    // scenario id is refused.
    choiceInfo_t* choice = ScenarioLink(scenario, link);
    if (!choice || !IsIdOfForm(brief, kBriefingType, kScenarioBriefString)) return 0;
    choice->scenBrief = brief;
    return 1;
}

objectID_c campaign_c::GetScenBrief1(objectID_c scenario, unsigned char link) const {
    const choiceInfo_t* choice = ScenarioLink(scenario, link);
    return choice ? choice->scenBrief : objectID_c();
}

signed char campaign_c::SetPromotions(objectID_c scenario, unsigned char link, unsigned char promotions) {
    choiceInfo_t* choice = ScenarioLink(scenario, link);
    if (!choice) return 0;
    choice->promotions = promotions;
    return 1;
}

unsigned char campaign_c::GetPromotions(objectID_c scenario, unsigned char link) const {
    const choiceInfo_t* choice = ScenarioLink(scenario, link);
    return choice ? choice->promotions : 0;
}

namespace {

// Takes the result of ScenarioLink as it comes, null included, so the flag setters below need no
// check of their own. A value other than 0 or 1 is refused and leaves the flag alone.
template <class Link>
signed char SetLinkFlag(Link* choice, signed char choiceInfo_t::*flag, signed char on) {
    if (!choice || !IsFlag(on)) return 0;
    choice->*flag = on;
    return 1;
}

// A link that is not found reads as 0, the same as a flag that is off.
template <class Link>
signed char GetLinkFlag(const Link* choice, signed char choiceInfo_t::*flag) {
    return choice ? choice->*flag : 0;
}

}  // namespace

// When this is on, refuge_c::UpdateRefugeEquip replaces the kits in the refuge with those of the
// player it is given.
signed char campaign_c::SetUpdateKitYN(objectID_c scenario, unsigned char link, signed char on) {
    return SetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::updateKitYN, on);
}
signed char campaign_c::GetUpdateKitYN(objectID_c scenario, unsigned char link) const {
    return GetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::updateKitYN);
}
// refuge_c::UpdateRefugeEquip tests this flag before the bonus and refill flags, so those two have
// no effect there while this one is on. The setters do not keep the three flags apart.
signed char campaign_c::SetAddNoEquipYN(objectID_c scenario, unsigned char link, signed char on) {
    return SetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::addNoEquipYN, on);
}
signed char campaign_c::GetAddNoEquipYN(objectID_c scenario, unsigned char link) const {
    return GetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::addNoEquipYN);
}
signed char campaign_c::SetRefillEquipYN(objectID_c scenario, unsigned char link, signed char on) {
    return SetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::refillEquipYN, on);
}
signed char campaign_c::GetRefillEquipYN(objectID_c scenario, unsigned char link) const {
    return GetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::refillEquipYN);
}
// Switches the use of the bonus entries without touching the entries themselves.
signed char campaign_c::SetBonusEquipYN(objectID_c scenario, unsigned char link, signed char on) {
    return SetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::bonusEquipYN, on);
}
signed char campaign_c::GetBonusEquipYN(objectID_c scenario, unsigned char link) const {
    return GetLinkFlag(ScenarioLink(scenario, link), &choiceInfo_t::bonusEquipYN);
}

// ---- Bonus entries.

bonusEquip_t* campaign_c::Bonus(objectID_c scenario, unsigned char link, unsigned char entry) {
    return const_cast<bonusEquip_t*>(static_cast<const campaign_c*>(this)->Bonus(scenario, link, entry));
}

const bonusEquip_t* campaign_c::Bonus(objectID_c scenario, unsigned char link, unsigned char entry) const {
    const choiceInfo_t* choice = ScenarioLink(scenario, link);
    // The entry counts from 0, unlike the link number, which counts from 1.
    return (choice && entry < choiceInfo_t::kBonusEntries) ? &choice->bonus[entry] : nullptr;
}

signed char campaign_c::SetBonusEquipNum(objectID_c scenario, unsigned char link, unsigned char entry,
                                         unsigned char number) {
    bonusEquip_t* bonus = Bonus(scenario, link, entry);
    if (!bonus) return 0;
    // The number is the most that this entry may add when the bonus is granted; 0 makes
    // refuge_c::UpdateRefugeEquip pass over the entry.
    bonus->number = number;
    return 1;
}

unsigned char campaign_c::GetBonusEquipNum(objectID_c scenario, unsigned char link, unsigned char entry) const {
    const bonusEquip_t* bonus = Bonus(scenario, link, entry);
    return bonus ? bonus->number : 0;
}

signed char campaign_c::SetBonusEquipType(objectID_c scenario, unsigned char link, unsigned char entry,
                                          equipClassType_e equipClass) {
    bonusEquip_t* bonus = Bonus(scenario, link, entry);
    if (!bonus || !IsTableClassInRange(equipClass)) return 0;
    bonus->equipClass = equipClass;
    return 1;
}

equipClassType_e campaign_c::GetBonusEquipType(objectID_c scenario, unsigned char link, unsigned char entry) const {
    const bonusEquip_t* bonus = Bonus(scenario, link, entry);
    return bonus ? bonus->equipClass : class0None;
}

signed char campaign_c::SetBonusEquipRarity(objectID_c scenario, unsigned char link, unsigned char entry,
                                            kit_e rarity) {
    bonusEquip_t* bonus = Bonus(scenario, link, entry);
    // The rarity later serves as the number of the kit from which the bonus equipment is taken.
    if (!bonus || rarity < 0 || rarity > 4) return 0;
    bonus->rarity = rarity;
    return 1;
}

kit_e campaign_c::GetBonusEquipRarity(objectID_c scenario, unsigned char link, unsigned char entry) const {
    const bonusEquip_t* bonus = Bonus(scenario, link, entry);
    return bonus ? bonus->rarity : kit_e{};
}

// ---- The campaign file.

namespace {

// Serves both directions: a reader fills the fields, a writer takes them from a const campaign.
// The order of the arguments is the file layout, and LoadCampaign relies on m_numScens being the
// last byte before the reserved block.
template <class Stream, class Campaign>
bool HeaderFields(Stream& s, Campaign& c) {
    return s(c.m_nameId, c.m_descriptionId, c.m_startCine, c.m_side, c.m_nation, c.m_numScens).Block(c.m_reserved).Ok();
}

template <class Stream, class Link>
bool StartLinkFields(Stream& s, Link& l) {
    return s(l.campBrief, l.nextScen, l.zone).Ok();
}

template <class Stream, class Link>
bool LinkFields(Stream& s, Link& l) {
    s(l.campBrief, l.nextScen, l.scenBrief, l.zone, l.promotions, l.updateKitYN, l.addNoEquipYN, l.refillEquipYN,
      l.bonusEquipYN);
    // The spare bytes are read and written like the rest, since leaving them out would shift the
    // fields behind them.
    for (auto& b : l.bonus) s(b.number).Block(b.spare)(b.equipClass, b.rarity);
    return s.Ok();
}

template <class Stream, class Record>
bool RecordFields(Stream& s, Record& r) {
    s(r.scenario);
    // Links go in array order, so the outcomes alternate in the file just as they do in memory.
    for (auto& link : r.links) LinkFields(s, link);
    return s.Ok();
}

}  // namespace

// Reads in two steps, because the length depends on the number of scenarios: first the header and
// the starting links, then as many records as the header names. The fields are decoded into a
// local campaign that replaces this one only at the end, so a failed load leaves this campaign as
// it was.
signed char campaign_c::LoadCampaign(void* file) {
    fileHandle_c* f = AsFileHandle(file);
    const uint32_t fixed = FileSize(0);
    std::vector<unsigned char> bytes;
    if (!ReadExactly(f, bytes, fixed)) return 0;
    // Taken from the raw bytes, since the count is needed for the second read, before any field is
    // decoded.
    const unsigned n = bytes[kHeaderSize - kReservedBytes - 1];
    // Limits both the size of the second read and the writes into m_records below.
    if (n > kMaxScens) return 0;
    if (!ReadExactly(f, bytes, kRecordSize * n)) return 0;

    bufferFile_c image(bytes);
    fileField::reader_c in(&image);
    campaign_c read;
    bool ok = HeaderFields(in, read);
    // Testing ok first stops the decoding at the first failure, here and in the loop over the
    // records.
    for (campaignMap_t& link : read.m_startLinks) ok = ok && StartLinkFields(in, link);
    for (unsigned i = 0; ok && i < n; ++i) ok = RecordFields(in, read.m_records[i]);
    if (!ok) return 0;
    *this = read;
    return 1;
}

signed char campaign_c::SaveCampaign(void* file) const {
    // A larger count would run past the end of m_records, and LoadCampaign would refuse the file.
    if (m_numScens > kMaxScens) return 0;
    fileField::writer_c out(AsFileHandle(file));
    bool ok = HeaderFields(out, *this);
    for (const campaignMap_t& link : m_startLinks) ok = ok && StartLinkFields(out, link);
    // Only the records in use are written, in agreement with the count in the header.
    for (unsigned i = 0; ok && i < m_numScens; ++i) ok = RecordFields(out, m_records[i]);
    return ok ? 1 : 0;
}
