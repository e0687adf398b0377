// The campaign-file reader on any bytes. A file that is refused must leave
// the campaign as it was; one that is read is written back to exactly the
// bytes it took, and its links are followed through everything that reads
// them: the link look-ups, the campaign history's choice of the next
// scenario and the refuge's grants of equipment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "campaignFuzzState.h"
#include "kit/rules/memoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    campaignFuzzState_c::Restore();
    quorGetPointer_c access;
    campaign_c& campaign = *access.Campaign();
    campaign.SetThisScen(objectID_c(XC, Scenario, 0, 3, idStrObject));
    auto save = [&](void* f) { return campaign.SaveCampaign(f); };
    if (!ReadChecked(
            data, size, [&](void* f) { return campaign.LoadCampaign(f); }, save))
        return 0;
    // The campaign keeps every byte as read.
    const std::vector<uint8_t> again = SavedBytes(save);
    if (!std::equal(again.begin(), again.end(), data)) std::abort();

    unsigned sum = 0;
    std::vector<objectID_c> scenarios = {objectID_c(), objectID_c(XC, Scenario, 0, 2047, idStrObject)};
    for (unsigned char i = 0; i <= campaign_c::kMaxScens; ++i) scenarios.push_back(campaign.GetThisScen(i));
    for (objectID_c s : scenarios) {
        for (unsigned char outcome = 0; outcome <= 2; ++outcome)
            sum += campaign.HowManyLinks(s, outcome) + campaign.GetNextLink(s, outcome);
        for (unsigned char link = 0; link <= 9; ++link) {
            unsigned char outcome = 0;
            sum += campaign.ConvertLinkNumberToIndex(s, link, &outcome) + outcome;
            sum += campaign.GetNextScen(s, link).GetFullId() + campaign.GetZone(s, link) +
                   campaign.GetPromotions(s, link) + static_cast<unsigned>(campaign.GetRefillEquipYN(s, link));
            for (unsigned char e = 0; e <= choiceInfo_t::kBonusEntries; ++e)
                sum += campaign.GetBonusEquipNum(s, link, e) +
                       static_cast<unsigned>(campaign.GetBonusEquipType(s, link, e)) +
                       static_cast<unsigned>(campaign.GetBonusEquipRarity(s, link, e));
        }
    }

    // The first scenario played to the outcome the input's size picks, the
    // next chosen, and the army carried over by that link.
    campaignHistory_c& history = *access.CampaignHistory();
    history.InitHistory(objectID_c(XC, Campaign, 0, 1, idStrObject));
    history.SetScenPlayed(campaign.GetNextScen(objectID_c(), 1));
    access.GameInfo()->SetVictoryLevel(static_cast<victory_e>(static_cast<int>(size % 4) - 1));
    history.DetermineProtoChances();
    history.DetermineCampaignHistory();
    sum += static_cast<unsigned>(history.IsCampaignOverYN());
    const unsigned char link = static_cast<unsigned char>(history.GetFirstScenLink(0) + size % 4);
    history.DoPostChoiceStuff(link);
    sum += history.WhatIsNextScen().GetFullId() + history.HowManyPromotions();
    refuge_c& refuge = *access.Refuge();
    refuge.EnterRefuge();
    refuge.LeaveRefuge();
    sum += refuge.GetNumNewEquip() + refuge.GetNumNewLeaders() + refuge.GetProtoEquipReward().GetFullId();
    for (unsigned char i = 0; i < refuge.GetNumNewLeaders(); ++i)
        if (!access.Leader(refuge.GetNewLeaderEntry(i), 0)) std::abort();  // the list names game leaders
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
