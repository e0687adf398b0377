// The one campaign history. It holds nothing yet: the campaign's record of
// scenarios played fills it.
#pragma once

class campaignHistory_c {};
