// The computer opponent. It holds nothing yet: the opponent's turn fills it.
#pragma once

class tfai_c {};
