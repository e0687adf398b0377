// Building a campaign file from its source.
#include "CampaignFile.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "EquipmentTable.h"
#include "Manifest.h"
#include "OutputFiles.h"
#include "Style.h"

namespace datakit {

namespace {

// A file name is this prefix, the campaign number and the suffix, so TFXCmpn7.cmp stands for
// campaign 7. CampaignNumberOfFileName takes the name apart by these two.
constexpr const char* kPrefix = "TFXCmpn";
constexpr const char* kSuffix = ".cmp";
// Briefing texts are of type 12: string 2 the campaign briefing the campaign
// map shows on a zone, string 1 the scenario briefing of the briefing page.
constexpr idType_e kBriefingType = Unused20;
// The most promotions the campaign history keeps for a scenario.
constexpr int kMostPromotions = 10;
// A campaign army may hold two units more than the roster's slots: one for
// the harder roster setting, one after a win at the higher level.
constexpr int kExtraArmySlots = 2;

// One item of a link's bonus attribute. equipClass is 1..9 once parsed, so it can index
// kClassNames for messages, and the pair of class and rarity is what BuildCampaign looks up among
// a player's kits.
struct BonusPlan {
    int number = 0, equipClass = 0, rarity = 0;
};

// One start or link line, read and checked but not yet put into the campaign. BuildCampaign
// collects these first and applies them after the last line, and then walks the same list to check
// the ways through the campaign. The line pointer refers into the vector of source lines, so that
// vector must stay unchanged while plans exist.
struct LinkPlan {
    const SourceLine* line = nullptr;
    int from = 0;  // 0: the campaign's start
    int link = 0;
    int to = 0;
    int zone = 0;
    int promotions = 0;
    bool updateKits = false, refill = false, noEquip = false;
    std::vector<BonusPlan> bonus;
    objectID_c campBrief, scenBrief;
};

// Turns a refusal by a campaign_c setter, a result of 0, into an error at the source line. The
// text in what completes the sentence, so pass a noun phrase.
void Check(const SourceLine& line, signed char ok, const std::string& what) {
    if (!ok) line.Fail("the campaign refuses " + what);
}

// A missing attribute counts as 0, so a flag has to be written only where it is set.
int ParseFlag(const SourceLine& line, const char* key) {
    return ParseIntIn(line.Attr(key, "0"), 0, 1, line.where, key);
}

// Names are tried before numbers, and a name gives its index in kClassNames. The search starts at
// 1, so index 0 can't be chosen by its name, just as 0 is outside the range for numbers.
int ParseClass(const std::string& text, const SourcePlace& where) {
    for (int c = 1; c <= 9; ++c)
        if (text == kClassNames[c]) return c;
    return ParseIntIn(text, 1, 9, where, "equipment class (infantry .. bomber, or 1..9)");
}

// Entries are separated by semicolons and their fields by colons: "2:armour:0;3:1:4" gives two
// plans, the second with number 3, class 1 and rarity 4. Without the attribute the list is empty,
// which BuildCampaign takes as a link that grants no bonus.
std::vector<BonusPlan> ParseBonus(const SourceLine& line) {
    std::vector<BonusPlan> out;
    if (!line.Has("bonus")) return out;
    for (const std::string& item : SplitList(line.Attr("bonus"), ';')) {
        std::vector<std::string> parts = SplitList(item, ':');
        if (parts.size() != 3) line.Fail("a bonus entry is <number>:<class>:<rarity>, such as 2:armour:0");
        out.push_back({ParseIntIn(parts[0], 1, 99, line.where, "bonus number"), ParseClass(parts[1], line.where),
                       ParseIntIn(parts[2], 0, 4, line.where, "bonus rarity")});
    }
    // The position in this list later becomes the entry index handed to the bonus setters, so the
    // list may not outgrow the entries a link has.
    if (out.size() > static_cast<size_t>(choiceInfo_t::kBonusEntries))
        line.Fail("a link has at most six bonus entries");
    return out;
}

}  // namespace

// Returns 1..99, or 0 for a name that is no campaign file name; 0 is free for this because no
// campaign has that number. TFXCmpn12.cmp gives 12, while TFXCmpn07.cmp and TFXCmpn100.cmp both
// give 0.
int CampaignNumberOfFileName(const std::string& name) {
    const size_t prefix = std::char_traits<char>::length(kPrefix), suffix = std::char_traits<char>::length(kSuffix);
    // The name must be longer than prefix and suffix together. That keeps the two from overlapping
    // and leaves at least one character, so digits[0] below exists.
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kSuffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix, name.size() - prefix - suffix);
    // Two digits without a leading zero give each number one spelling and keep stoi within 1..99.
    // The lambda takes unsigned char because isdigit is undefined for negative values.
    if (digits.size() > 2 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return 0;
    return std::stoi(digits);
}

// The scenario list and both ends of a link name a scenario by this one id, so they agree as long
// as all of them build it here.
objectID_c CampaignScenarioId(int number) {
    return objectID_c(XC, Scenario, 0, static_cast<unsigned short>(number), idStrObject);
}

// Works in four steps: read and check the lines, apply the collected links, walk the ways through
// the campaign, then serialise it. The set must already hold its scenarios and zones, because
// lines are checked against them. Texts are added to set.texts along the way and stay there if a
// later check throws. The code relies on Fail not returning: what follows a failed check uses the
// values it has just rejected.
CampaignBuilt BuildCampaign(const DataFileEntry& entry, const std::string& path, GameDataSet& set) {
    CampaignBuilt built;
    built.where = entry.where;
    built.source = entry.source;
    built.name = entry.name;
    built.number = CampaignNumberOfFileName(entry.name);
    if (built.number == 0)
        throw SourceError(entry.where, "a campaign file is named TFXCmpn<n>.cmp, n 1..99 without a leading zero");
    const int number = built.number;
    // Link plans and scenariosLine keep pointers into this vector, so it must not be changed after
    // this.
    std::vector<SourceLine> lines = ReadSourceLines(path, entry.source);
    if (lines.empty() || lines[0].words[0] != "campaign")
        throw SourceError(entry.source + ": the first line is campaign <n>");
    const SourceLine& head = lines[0];
    head.CheckAttrs({"nation", "side"});
    // The number stands both in the file name and in the source. They have to agree, because the
    // ids of the campaign's texts are built from it.
    if (ParseInt(head.Word(1, "number"), head.where, "number") != number)
        head.Fail("the manifest names this campaign " + entry.name);
    // A reference into the result, so each setter below fills the definition that is returned next
    // to the bytes.
    campaign_c& campaign = built.definition;
    campaign.InitCampaign();
    const int nation = style::NationOfCode(head.Need("nation"));
    Check(head, campaign.SetNation(static_cast<countries_e>(nation)), "the nation (US, UK, RS or GE)");
    const int side = ParseIntIn(head.Need("side"), 0, 1, head.where, "side");
    Check(head, campaign.SetSide(static_cast<side_e>(side)), "the side");

    // Records a text with its source place and hands the id back, so that a call can stand
    // directly inside the setter that stores the id.
    auto text = [&](objectID_c id, const std::string& t, const SourceLine& line) {
        set.texts.push_back({id, t, line.where});
        return id;
    };
    // The pointer leads into set.scenarios and stays good because nothing here adds scenarios to
    // the set. Null means the set has no scenario of that number.
    auto scenario = [&](int n) -> const ScenarioBuilt* {
        for (const ScenarioBuilt& s : set.scenarios)
            if (s.number == n) return &s;
        return nullptr;
    };
    std::vector<int> scenarios;
    // The place in the scenarios line counted from 1, or -1 when not listed: with scenarios 5 and
    // 12, place(12) is 2. The briefing ids are built from it.
    auto place = [&](int n) {
        auto it = std::find(scenarios.begin(), scenarios.end(), n);
        return it == scenarios.end() ? -1 : static_cast<int>(it - scenarios.begin()) + 1;
    };
    bool haveName = false, haveDesc = false;
    // Doubles as the mark that the scenarios line has been seen, and is the line blamed later for
    // a scenario that no link reaches.
    const SourceLine* scenariosLine = nullptr;
    std::vector<LinkPlan> links;
    for (size_t i = 1; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const std::string& kind = line.words[0];
        if (kind == "name") {
            const std::string& name = line.Word(1, "name");
            // The campaign's name becomes the default general's name, which
            // must pass the general-name rule.
            if (name.size() < 2 || name.size() > 10 || name.find_first_of(".=][{}?*<>:\"\\/|+") != std::string::npos)
                line.Fail("a campaign name has 2..10 characters and none of . = ] [ { } ? * < > : \" \\ / | +");
            Check(line,
                  campaign.SetCampaignNameID(
                      text(objectID_c(XC, Campaign, 0, static_cast<unsigned short>(number), idStrName), name, line)),
                  "the name text");
            haveName = true;
        } else if (kind == "description") {
            Check(line,
                  campaign.SetDescriptionID(
                      text(objectID_c(XC, Campaign, 0, static_cast<unsigned short>(number), idStrSecond),
                           line.Word(1, "description"), line)),
                  "the description text");
            haveDesc = true;
        } else if (kind == "scenarios") {
            if (scenariosLine != nullptr) line.Fail("the scenarios are given twice");
            scenariosLine = &line;
            for (size_t w = 1; w < line.words.size(); ++w) {
                const int s = ParseIntIn(line.words[w], 1, 999, line.where, "scenario");
                const ScenarioBuilt* found = scenario(s);
                if (found == nullptr || !found->campaign)
                    line.Fail("scenario " + line.words[w] + " is no campaign scenario of the manifest");
                // Player 0 is the campaign's general: the refuge carries its
                // army from scenario to scenario.
                const CampaignPlayer& p = found->player0;
                // The side and nation come from the head line, which is why that line is read
                // before this loop.
                if (!p.used || !p.human || p.side != side || p.nation != nation)
                    line.Fail("scenario " + line.words[w] +
                              "'s player 0 is not a human player of the campaign's side and nation");
                if (place(s) > 0) line.Fail("scenario " + line.words[w] + " is listed twice");
                Check(line, campaign.SetThisScen(CampaignScenarioId(s)), "scenario " + line.words[w]);
                scenarios.push_back(s);
            }
            if (scenarios.empty() || scenarios.size() > static_cast<size_t>(campaign_c::kMaxScens))
                line.Fail("a campaign has 1..60 scenarios");
        } else if (kind == "start" || kind == "link") {
            if (scenariosLine == nullptr) line.Fail("the scenarios line comes before the links");
            const bool start = kind == "start";
            if (start)
                line.CheckAttrs({"scenario", "zone", "brief"});
            else
                line.CheckAttrs({"scenario", "zone", "brief", "scenbrief", "promotions", "refill", "bonus",
                                 "updatekits", "noequip"});
            LinkPlan plan;
            plan.line = &line;
            // 0 marks the start. A link line can't pose as one by naming scenario 0, since listed
            // scenarios begin at 1 and the place check below turns it down.
            plan.from = start ? 0 : ParseInt(line.Word(1, "scenario"), line.where, "scenario");
            plan.link = ParseInt(line.Word(start ? 1 : 2, "link"), line.where, "link");
            // A campaign starts by its start link 1, and after a scenario the
            // campaign map starts the first link of the outcome only: other
            // links would show as zones that cannot be taken.
            if (start && plan.link != 1) line.Fail("a campaign starts by start link 1 only");
            if (!start && plan.link != 1 && plan.link != 5)
                line.Fail("a scenario's links are 1 (a win at the higher level) and 5 (at the lower level)");
            if (!start && place(plan.from) < 0)
                line.Fail("scenario " + std::to_string(plan.from) + " is not in the campaign");
            plan.to = ParseInt(line.Need("scenario"), line.where, "next scenario");
            if (place(plan.to) < 0) line.Fail("scenario " + std::to_string(plan.to) + " is not in the campaign");
            plan.zone = ParseIntIn(line.Need("zone"), 1, 99, line.where, "zone");
            // Zones count from 1 in the source but from 0 in the set: zone 3 is looked up as 2,
            // and the message then names the key Zone02.
            if (set.zones.count(plan.zone - 1) == 0)
                line.Fail("zone " + std::to_string(plan.zone) + " has no place in the zones (key Zone" +
                          (plan.zone - 1 < 10 ? "0" : "") + std::to_string(plan.zone - 1) + ")");
            // A second start line is caught here too, since both have from 0 and link 1.
            for (const LinkPlan& other : links)
                if (other.from == plan.from && other.link == plan.link) line.Fail("the link is given twice");
            // The start gives id 1; link 5 of the second listed scenario gives 10 * 2 + 5 = 25.
            // Links are 1 or 5, so two links never share an id, and the lowest id of a scenario
            // link is 11, clear of the start's. Reordering the scenarios line changes these ids.
            const unsigned short id =
                static_cast<unsigned short>(start ? plan.link : 10 * place(plan.from) + plan.link);
            // The campaign number as group keeps the briefings of different campaigns apart,
            // though their ids repeat.
            const unsigned char group = static_cast<unsigned char>(number);
            // Both briefings of a link share type, group and id, and differ in the string number
            // alone.
            plan.campBrief = text(objectID_c(XC, kBriefingType, group, id, idStrSecond), line.Need("brief"), line);
            if (!start) {
                plan.scenBrief =
                    text(objectID_c(XC, kBriefingType, group, id, idStrName), line.Need("scenbrief"), line);
                plan.promotions =
                    ParseIntIn(line.Attr("promotions", "0"), 0, kMostPromotions, line.where, "promotions");
                plan.updateKits = ParseFlag(line, "updatekits");
                plan.refill = ParseFlag(line, "refill");
                plan.noEquip = ParseFlag(line, "noequip");
                plan.bonus = ParseBonus(line);
                // The refuge grants by the first of these that is set, so a
                // second one would be silently ignored.
                if (plan.noEquip + plan.refill + !plan.bonus.empty() > 1)
                    line.Fail("a link grants by one of noequip, bonus and refill");
            }
            links.push_back(plan);
        } else {
            line.Fail("unknown campaign line \"" + kind + "\"");
        }
    }
    // Lines may come in any order apart from scenarios before links, so what is absent can be told
    // only after the last line.
    if (!haveName || !haveDesc) throw SourceError(entry.source + ": a campaign needs its name and description");
    if (scenariosLine == nullptr) throw SourceError(entry.source + ": no scenarios line");
    const LinkPlan* startLink = nullptr;
    for (const LinkPlan& plan : links)
        if (plan.from == 0) startLink = &plan;
    if (startLink == nullptr) throw SourceError(entry.source + ": a campaign needs start link 1");

    // The plans have passed the source checks by now; a refusal here is the campaign's own and is
    // still reported at the line the plan came from.
    for (const LinkPlan& plan : links) {
        const SourceLine& line = *plan.line;
        const objectID_c from = plan.from == 0 ? objectID_c() : CampaignScenarioId(plan.from);
        const unsigned char k = static_cast<unsigned char>(plan.link);
        Check(line, campaign.SetNextScen(from, k, CampaignScenarioId(plan.to)), "the next scenario");
        Check(line, campaign.SetZone(from, k, static_cast<unsigned char>(plan.zone)), "the zone");
        Check(line, campaign.SetCampBrief(from, k, plan.campBrief), "the campaign briefing");
        // A start link has no scenario behind it, so it carries only the next scenario, the zone
        // and the campaign briefing.
        if (plan.from == 0) continue;
        Check(line, campaign.SetScenBrief1(from, k, plan.scenBrief), "the scenario briefing");
        Check(line, campaign.SetPromotions(from, k, static_cast<unsigned char>(plan.promotions)), "the promotions");
        Check(line, campaign.SetUpdateKitYN(from, k, plan.updateKits ? 1 : 0), "the update-kits flag");
        Check(line, campaign.SetAddNoEquipYN(from, k, plan.noEquip ? 1 : 0), "the no-equipment flag");
        Check(line, campaign.SetRefillEquipYN(from, k, plan.refill ? 1 : 0), "the refill flag");
        Check(line, campaign.SetBonusEquipYN(from, k, plan.bonus.empty() ? 0 : 1), "the bonus flag");
        for (size_t e = 0; e < plan.bonus.size(); ++e) {
            const unsigned char entryIndex = static_cast<unsigned char>(e);
            const BonusPlan& b = plan.bonus[e];
            Check(line, campaign.SetBonusEquipNum(from, k, entryIndex, static_cast<unsigned char>(b.number)),
                  "the bonus number");
            Check(line, campaign.SetBonusEquipType(from, k, entryIndex, static_cast<equipClassType_e>(b.equipClass)),
                  "the bonus class");
            Check(line, campaign.SetBonusEquipRarity(from, k, entryIndex, static_cast<kit_e>(b.rarity)),
                  "the bonus rarity");
        }
    }

    // Every way through the campaign from its start: each scenario is
    // reached; an army carried into a scenario finds deploy hexes for all
    // its units; a link's bonus names kit entries of the kits the army holds
    // then: those of the scenario that last gave its kits (the first
    // scenario, or the next one of a link that updates the kits).
    std::set<std::pair<int, int>> seen;  // (scenario, the scenario whose kits the army holds)
    // The pairs still to be followed. The first scenario is played with its own kits. A link from
    // 1 to 2 leads from (1,1) to (2,1), or to (2,2) if it updates the kits.
    std::vector<std::pair<int, int>> ways{{startLink->to, startLink->to}};
    while (!ways.empty()) {
        // This copies the pair, which must happen before pop_back destroys it.
        const auto [at, kitsOf] = ways.back();
        ways.pop_back();
        // A pair met before is dropped. There are finitely many pairs, so the walk ends even when
        // links lead in a circle.
        if (!seen.insert({at, kitsOf}).second) continue;
        for (const LinkPlan& plan : links) {
            if (plan.from != at) continue;
            // Never null: the target of each link was found in the scenarios line, and that line
            // takes only scenarios the set has.
            const ScenarioBuilt& next = *scenario(plan.to);
            // With 10 slots the army may hold 12 units, so 11 deploy hexes fail. The check sits on
            // links, so the first scenario is held to it only if a link leads back to it.
            const int army = next.player0.slots + kExtraArmySlots;
            if (next.player0.deployHexes < army)
                plan.line->Fail("scenario " + std::to_string(plan.to) + " gives player 0 " +
                                std::to_string(next.player0.deployHexes) + " deploy hexes, fewer than the " +
                                std::to_string(army) + " units an army carried in may hold");
            // Chosen before the bonus check, so a link that updates the kits has its bonus judged
            // by the next scenario's kits, not by the old ones.
            const int kits = plan.updateKits ? plan.to : kitsOf;
            for (const BonusPlan& b : plan.bonus)
                if (!scenario(kits)->player0.kits.count({b.equipClass, b.rarity}))
                    plan.line->Fail("the bonus " + std::string(kClassNames[b.equipClass]) + " of rarity " +
                                    std::to_string(b.rarity) + " is no kit entry of player 0 in scenario " +
                                    std::to_string(kits) + ", whose kits the army holds on this link");
            ways.push_back({plan.to, kits});
        }
    }
    // seen now holds each pair that can be reached. Whose kits the army has doesn't matter here;
    // one pair with the scenario is enough.
    for (int s : scenarios) {
        bool reached = false;
        for (const auto& [at, kitsOf] : seen) reached |= at == s;
        if (!reached) scenariosLine->Fail("no link leads to scenario " + std::to_string(s));
    }

    // Written last, so that bytes come only from a campaign that has passed all the checks above.
    MemoryFile file;
    if (!campaign.SaveCampaign(&file)) throw SourceError(entry.where, "the campaign could not be written");
    built.bytes = file.Bytes();
    return built;
}

}  // namespace datakit
