// The area of operations: the zone buttons of the next scenarios, their
// texts, and the choice of the next scenario.
#include "ScrMapAreaOfOpClass.h"

#include <cstdio>
#include <string>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "GameMessages.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Preferences.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXStringTableClass.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace {

// Turns the campaign history into at most four clickable zones. ScrReset finds the links that lead
// on from the last scenario and stores, per button, a position, a briefing text and the next
// scenario; MsgProc shows the stored text under the mouse, and PressZone writes the chosen link to
// the history and to gCampaignChoice before it posts the screen change. The stored values belong
// to one entry, so ScrReset has to run before a zone is pointed at or pressed, and ScrLeave hides
// what it showed.
constexpr COLORREF kKey = 0xFF00FF;
constexpr COLORREF kTextInk = 0x6CA5A5;
constexpr LONG kZoneFrames = 6;  // the frames of a zone button's art, in one row
// The zone where the campaign's start is marked.
constexpr int kStartMarkerZone = 9;

quorGetPointer_c Access() { return quorGetPointer_c(); }

// The code GE gives "s23_btn6_GE_zone_Int.bmz".
std::string ArtName(const char* code) {
    char name[64];
    std::snprintf(name, sizeof(name), "s23_btn6_%s_zone_Int.bmz", code);
    return name;
}

// Both coordinates start at 0, so a key for which ReadZone sets nothing puts the widget in the top
// left corner.
void PlaceAtZone(GraphicClass* widget, int key) {
    int32_t x = 0, y = 0;
    ReadZone(key, &x, &y);
    widget->m_lX = x;
    widget->m_lY = y;
}

}  // namespace

zoneArt_t ZoneArtOfNation(int nation) {
    // The zone buttons wear the enemy's colours, the played zones the
    // campaign nation's own. Only the two nations of the campaigns have art:
    // any other takes the first pair.
    if (nation == 4) return zoneArt_t{"RS", "GE"};
    return zoneArt_t{"GE", "RS"};
}

ScrMapAreaOfOpClass::ScrMapAreaOfOpClass() : ScreenClass(SC_MapAreaOfOp, 400) { Load(); }

ScrMapAreaOfOpClass::~ScrMapAreaOfOpClass() { ResetScreenWidgets(this); }

bool ScrMapAreaOfOpClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = static_cast<SpriteClass*>(
        AddWidget(draw.MakeSprite("S23_background_Int.bmz", "S23_background_Int.bmz", 0, 0, 0, 0, 1, 1, nullptr, 0,
                                  60000, 0, 0, 0, 0, false, kKey, true, true, nullptr)));
    if (m_pBackground == nullptr) return false;
    // The art is chosen here alone, so the campaign history must already hold the nation when the
    // screen is built.
    m_nation = static_cast<int>(Access().CampaignHistory()->GetNationality());
    const zoneArt_t art = ZoneArtOfNation(m_nation);
    const std::string zoneArt = ArtName(art.zone), playedArt = ArtName(art.played);
    char name[32];
    for (int i = 0; i < kZoneButtons; ++i) {
        // ButtonPressed builds the same names again to find the index, "ZoneButton_02" for button
        // 2, so both formats must stay alike.
        std::snprintf(name, sizeof(name), "ZoneButton_%02d", i);
        m_pZones[i] = static_cast<ButtonClass*>(AddWidget(draw.MakeButton(
            this, name, zoneArt.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, true, kKey, false, true, true, true, 1, nullptr)));
        if (m_pZones[i] == nullptr) return false;
        m_pZones[i]->Update(false);
    }
    for (int i = 0; i < kPlayedZoneMarkers; ++i) {
        std::snprintf(name, sizeof(name), "OldZoneButton_%02d", i);
        m_pPlayed[i] = static_cast<SpriteClass*>(
            AddWidget(draw.MakeSprite(name, playedArt.c_str(), 0, 0, 0, 0, kZoneFrames, 1, nullptr, 0, 60000, 0, 0, 0,
                                      0, true, kKey, false, false, nullptr)));
        if (m_pPlayed[i] == nullptr) return false;
    }
    // The text list is made last: when m_pText is set, the zone buttons and markers exist too.
    // ScrReset, ScrLeave and MsgProc test this one pointer for that reason.
    m_pText = static_cast<ListboxClass*>(
        AddWidget(draw.MakeListbox(this, "ListBox", 121, 546, 560, 47, 0, 0, "Times New Roman", 80, kTextInk, kKey, 0,
                                   false, true, true, false, 100, false, nullptr)));
    return m_pText != nullptr;
}

bool ScrMapAreaOfOpClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    if (m_pText == nullptr) return true;  // Load failed: nothing to show
    m_pText->Update();
    quorGetPointer_c access;
    const campaignHistory_c& history = *access.CampaignHistory();
    const campaign_c& campaign = *access.Campaign();
    const unsigned char played = history.GetNumScensPlayed();
    unsigned char firstLink = 1;
    unsigned char links = 0;
    // Before the first scenario there is no last one to ask about. The empty id stands for the
    // campaign's start, whose links are counted at level 1 and numbered from 1.
    if (played == 0) {
        m_CurrentScen = objectID_c();
        links = campaign.HowManyLinks(objectID_c(), 1);
    } else {
        // History slots count from 0, so after three scenarios the last is slot 2. Its victory
        // level selects which links are counted, and the history gives the number of the first.
        const unsigned char last = static_cast<unsigned char>(played - 1);
        m_CurrentScen = history.GetScenPlayed(last);
        firstLink = history.GetFirstScenLink(last);
        links = campaign.HowManyLinks(m_CurrentScen, static_cast<unsigned char>(history.GetVictoryLevel(last)));
    }

    PlaceAtZone(m_pPlayed[0], kStartMarkerZone);
    m_pPlayed[0]->m_bVisible = true;
    m_pPlayed[0]->SetSequence(1);

    // Cleared before the refill, so a button without a link this time keeps no text or scenario
    // from an earlier entry.
    for (int i = 0; i < kZoneButtons; ++i) {
        m_pZoneText[i] = nullptr;
        m_NextScen[i] = objectID_c();
    }
    // The links have consecutive numbers: firstLink 4 with two links gives 4 and 5 on buttons 0
    // and 1. Links beyond the four buttons are not shown.
    for (int i = 0; i < links && i < kZoneButtons; ++i) {
        const unsigned char link = static_cast<unsigned char>(firstLink + i);
        const unsigned char zone = campaign.GetZone(m_CurrentScen, link);
        // The campaign's zone number counts from 1, the key from 0.
        PlaceAtZone(m_pZones[i], zone - 1);
        m_pZones[i]->m_bVisible = true;
        const objectID_c brief = campaign.GetCampBriefScen(m_CurrentScen, link);
        const char* text =
            gpStringTable != nullptr && brief.GetFullId() != 0 ? gpStringTable->SoftGetText(brief) : nullptr;
        if (text == nullptr || text[0] == '\0')
            MessageBoxA(ghMainWnd, "Error retrieving oidScenarioText", "ScrMapAreaOfOpClass", MB_OK);
        // Only the pointer is kept, so the text must stay valid while the screen is shown. After a
        // failed lookup the zone can still be clicked; a null pointer merely leaves the list
        // empty.
        m_pZoneText[i] = text;
        m_NextScen[i] = campaign.GetNextScen(m_CurrentScen, link);
    }
    m_nation = static_cast<int>(history.GetNationality());
    return true;
}

bool ScrMapAreaOfOpClass::ScrLeave(uint32_t code) {
    if (m_pText != nullptr) {
        // ScrReset shows the buttons it needs but hides none, so one left visible here would come
        // back on the next entry without a link behind it.
        for (ButtonClass* zone : m_pZones) {
            zone->m_bToggledOn = false;
            zone->m_bPressed = false;
            zone->m_bVisible = false;
            zone->Update(false);
        }
        m_pText->Clear();
        for (SpriteClass* marker : m_pPlayed) {
            marker->m_bVisible = false;
            marker->SetSequence(3);
        }
    }
    return ScreenClass::ScrLeave(code);
}

void ScrMapAreaOfOpClass::ShowZoneText(int i) {
    m_pText->Clear();
    if (i >= 0 && m_pZoneText[i] != nullptr) m_pText->MultiAddWordsLast(m_pZoneText[i]);
    // The old rows are gone after Clear, so the view is set to the first of the new ones.
    m_pText->m_pFirstShown = m_pText->m_pFirst;
    m_pText->Update();
}

LRESULT ScrMapAreaOfOpClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE && m_pText != nullptr) {
        const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY);
        int under = -1;
        // The search ends at the first shown button that holds the pointer, edges included. When
        // none does, under stays -1 and ShowZoneText just empties the list.
        for (int i = 0; i < kZoneButtons && under < 0; ++i) {
            const ButtonClass& zone = *m_pZones[i];
            const LONG width = zone.m_rcDraw.right - zone.m_rcDraw.left;
            const LONG height = zone.m_rcDraw.bottom - zone.m_rcDraw.top;
            if (zone.m_bVisible && zone.m_lX <= mx && mx <= zone.m_lX + width && zone.m_lY <= my &&
                my <= zone.m_lY + height)
                under = i;
        }
        ShowZoneText(under);
    }
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}

void ScrMapAreaOfOpClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    char name[32];
    for (int i = 0; i < kZoneButtons; ++i) {
        std::snprintf(name, sizeof(name), "ZoneButton_%02d", i);
        if (button->m_strName == name) {
            PressZone(i);
            return;
        }
    }
}

void ScrMapAreaOfOpClass::PressZone(int i) {
    quorGetPointer_c access;
    campaignHistory_c& history = *access.CampaignHistory();
    const unsigned char played = history.GetNumScensPlayed();
    unsigned char link = 0;
    if (played == 0) {
        // The campaign's start numbers its links from 1, as ScrReset does, so button 2 records
        // link 3 together with the scenario stored for it.
        history.SetScenPlayed(m_NextScen[i]);
        link = static_cast<unsigned char>(1 + i);
        gCampaignChoice = link;
    } else {
        // After a scenario the first link of its outcome is the one the
        // campaign goes on by.
        if (i != 0) return;
        link = history.GetFirstScenLink(static_cast<unsigned char>(played - 1));
        history.DoPostChoiceStuff(link);
        gCampaignChoice = link;
    }
    // The zone is looked up from m_CurrentScen, which ScrReset set, and not from the history,
    // which has just been changed above.
    history.SetZone(access.Campaign()->GetZone(m_CurrentScen, link));
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_LoadMap, 0);
}
