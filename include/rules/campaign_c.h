// The one campaign definition. It holds nothing yet: the campaign file and
// its graph of scenarios fill it.
#pragma once

class campaign_c {};
