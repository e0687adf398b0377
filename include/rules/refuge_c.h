// The store that carries a campaign army between scenarios. It holds nothing
// yet: the army's player, leaders, units and lists fill it.
#pragma once

class refuge_c {};
