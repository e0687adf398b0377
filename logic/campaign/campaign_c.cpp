#include "campaign_c.h"

#include "debugLine.h"

objectID_c campaign_c::GetNextScen(objectID_c, unsigned char) const {
    NotBuiltYet("campaign_c::GetNextScen");
    return objectID_c();
}

unsigned char campaign_c::GetZone(objectID_c, unsigned char) const {
    NotBuiltYet("campaign_c::GetZone");
    return 0;
}

signed char campaign_c::LoadCampaign(void*) {
    NotBuiltYet("campaign_c::LoadCampaign");
    return 0;
}
