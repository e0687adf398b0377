// The high-score table. It holds nothing yet: the ten campaign results fill it.
#pragma once

class highScore_c {};
