// The hot-keys popup, screen 4: the keys of the game and what each does, in
// two columns that pair up line by line, over a frozen copy of the screen it
// was opened from. Opened from the system options, it always goes back there.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class GdiClass;
class ListboxClass;

// The most lines each column shows.
inline constexpr LONG kHotKeyLines = 19;

class ScrHotKeysPopupClass : public ScreenClass {
public:
    ScrHotKeysPopupClass();
    ~ScrHotKeysPopupClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;

    GdiClass* m_pBackground = nullptr;    // "BACK"
    ListboxClass* m_pKeys = nullptr;      // "MessageListbox1"
    ListboxClass* m_pMeanings = nullptr;  // "MessageListbox2"
};
