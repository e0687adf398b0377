// The area of operations, screen 23: the campaign map between two
// scenarios. A zone button stands on the map for each scenario the campaign
// can go on to, the zone's briefing shows below the map while the mouse
// rests on it, and a click records the choice in the campaign history, keeps
// the chosen link for the map loader and asks for the map-loading screen.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "objectID.h"

class ButtonClass;
class ListboxClass;
class SpriteClass;

inline constexpr int kZoneButtons = 4;
inline constexpr int kPlayedZoneMarkers = 20;

// The art codes of the zone buttons and of the played-zone markers for a
// nation of the campaign history.
struct zoneArt_t {
    const char* zone;
    const char* played;
};
zoneArt_t ZoneArtOfNation(int nation);

class ScrMapAreaOfOpClass : public ScreenClass {
public:
    ScrMapAreaOfOpClass();
    ~ScrMapAreaOfOpClass() override;

    bool Load() override;
    // Every entry places the zone buttons of the links that follow the
    // campaign history's last scenario (or the campaign's start).
    bool ScrReset(uint32_t code) override;
    // The zone buttons and markers hidden, the text cleared.
    bool ScrLeave(uint32_t code) override;
    // A mouse move over a shown zone button shows its text.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ButtonPressed(ButtonClass* button) override;

    ButtonClass* m_pZones[kZoneButtons] = {};
    SpriteClass* m_pPlayed[kPlayedZoneMarkers] = {};
    ListboxClass* m_pText = nullptr;
    // Per zone button, while the screen is shown.
    const char* m_pZoneText[kZoneButtons] = {};
    objectID_c m_NextScen[kZoneButtons];
    objectID_c m_CurrentScen;  // the campaign scenario just played, or none
    int m_nation = 0;

private:
    void PressZone(int i);
    void ShowZoneText(int i);

    SpriteClass* m_pBackground = nullptr;
};
