// The one campaign definition. The campaign file and its graph of scenarios
// fill it; so far it offers the operations the main program calls, not built
// yet.
#pragma once

#include "objectID.h"

class campaign_c {
public:
    // The next scenario of a link of a scenario (scenario 0: a starting
    // link); 0 when there is none. Not built yet (gives a debug line): 0.
    objectID_c GetNextScen(objectID_c scenario, unsigned char link) const;
    // The zone of such a link; 0 when there is none. Not built yet: 0.
    unsigned char GetZone(objectID_c scenario, unsigned char link) const;
    // The campaign file. Not built yet: nothing is read, 0.
    signed char LoadCampaign(void* file);
};
