// The campaign-history reader on any bytes (the history of a saved game and
// of each high-score entry). A history that is refused must leave the one in
// memory as it was; one that is read is written back in as many bytes, which
// read again give the same history, and the campaign's progress runs on from
// it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "campaignFuzzState.h"
#include "kit/rules/memoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    campaignFuzzState_c::Restore();
    quorGetPointer_c access;
    campaign_c& campaign = *access.Campaign();
    for (unsigned short n = 11; n <= 14; ++n) {
        campaign.SetThisScen(objectID_c(XC, Scenario, 0, n, idStrObject));
        campaign.SetNextScen(objectID_c(XC, Scenario, 0, n, idStrObject), 1,
                             objectID_c(XC, Scenario, 0, static_cast<unsigned short>(n + 1), idStrObject));
    }
    campaignHistory_c& history = *access.CampaignHistory();
    history.SetDifficulty(33);
    if (!ReadChecked(
            data, size, [&](void* f) { return history.LoadCampaignHistory(f); },
            [&](void* f) { return history.SaveCampaignHistory(f); }))
        return 0;

    unsigned sum = 0;
    char name[campaignHistory_c::kNameSize];
    history.GetGeneralName(name);
    for (const char* c = name; *c; ++c) sum += static_cast<unsigned char>(*c);
    for (unsigned char i = 0; i <= campaignHistory_c::kRecordSlots; ++i) {
        sum += history.GetFirstScenLink(i) + history.GetLinkChosen(i) + history.GetPromotions(i) + history.GetZone(i);
        for (int c = -1; c <= 10; ++c) sum += history.GetKills(i, c) + history.GetMyDead(i, c);
    }
    sum += static_cast<unsigned>(history.IsCampaignOverYN());
    history.DoPostChoiceStuff(static_cast<unsigned char>(size % 10));
    history.DecPromotions();
    // Into the high-score table, and on with the next scenario.
    sum += static_cast<unsigned>(access.HighScore()->AddHighScore());
    history.DetermineProtoChances();
    history.DetermineCampaignHistory();
    access.Refuge()->EnterRefuge();
    access.Refuge()->LeaveRefuge();
    campaignHistory_c copy;
    copy.CopyCampaignHistoryFrom(&history);
    sum += static_cast<unsigned>(copy.GetCumulativeScore(static_cast<unsigned char>(copy.GetNumScensPlayed() - 1)));
    memoryFile_c out;
    if (!history.SaveCampaignHistory(&out)) std::abort();  // the count stays within what a file holds
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
