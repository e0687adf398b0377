// The one combat object. It holds nothing yet: combat resolution fills it.
#pragma once

class combat_c {};
