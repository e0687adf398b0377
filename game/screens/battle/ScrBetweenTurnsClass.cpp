// The between-turns screen.
#include "ScrBetweenTurnsClass.h"

#include <cstdio>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "PopupCommon.h"
#include "ScrBattleScreenClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "win/winapi.h"

namespace {

// Builds the popup's widgets once in Load, which the constructor calls, and fills their texts from
// the scenario and the game state again on each entry in ScrReset. ReminderLines works only on a
// plain record of numbers and flags that ScrReset fills, so the choice of lines is separate from
// the game objects. The return code kept by the base screen links the steps: it picks the title,
// decides whether the backdrop is tinted and is where YES goes back to. ButtonPressed posts its
// screen change and the computer player's start, so both run after the click has been handled.
constexpr LONG kPopupX = 167, kPopupY = 63;
// Relative to the popup's corner; Load adds kPopupX and kPopupY once a title is made, so both
// titles end up at (189, 85) on the screen.
constexpr LONG kTitleX = 22, kTitleY = 22;  // on the popup picture
constexpr LONG kLinesX = 244;

// Texts of the names group.
constexpr unsigned short kNationNames = 2000;   // + nationality
constexpr unsigned short kWeatherNames = 2010;  // + sky 0..3
constexpr unsigned short kFreeSlots = 2020, kOf = 2021, kTurnsToGo = 2022, kLastTurn = 2023, kReinforcements = 2024;

// snprintf cuts a text too long for the buffer to 299 characters instead of writing past its end.
std::string TextAndNumber(unsigned short id, int number) {
    char line[300];
    std::snprintf(line, sizeof(line), "%s %d", NameText(id).c_str(), number);
    return line;
}

// Uses gpDrawDllMain without a test, so it may be called only after Load has checked that pointer.
LabelClass* MakeLine(ScreenClass* screen, const char* name, LONG y) {
    return static_cast<LabelClass*>(
        screen->AddWidget(gpDrawDllMain->MakeLabel(name, kLinesX, y, 300, 25, 0, 0, "Times New Roman", 140,
                                                   kPopupTitleColour, kPopupKey, 0, false, true, true, true, nullptr)));
}

}  // namespace

// turnsLeft counts the current turn. With target turn 12, game turn 10 gives 3 and the turns-to-go
// line, turn 12 gives 1 and the last-turn text, and turn 13 gives 0 and no line.
std::vector<std::string> ReminderLines(const turnReminders_t& r) {
    std::vector<std::string> lines;
    if (r.freeSlots > 0) lines.push_back(TextAndNumber(kFreeSlots, r.freeSlots));
    if (r.showTurnsLeft) {
        if (r.turnsLeft == 1) {
            lines.push_back(NameText(kLastTurn));
        } else if (r.turnsLeft > 1) {
            lines.push_back(TextAndNumber(kTurnsToGo, r.turnsLeft));
        }
    }
    if (r.reinforcements) lines.push_back(NameText(kReinforcements));
    return lines;
}

ScrBetweenTurnsClass::ScrBetweenTurnsClass() : ScreenClass(SC_BetweenTurns, 400) { Load(); }

ScrBetweenTurnsClass::~ScrBetweenTurnsClass() { ResetScreenWidgets(this); }

// Stops at the first widget that cannot be made and returns false; the pointers of the widgets
// after it then stay null.
bool ScrBetweenTurnsClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    const std::string anyClick = TextOrBox(InterfaceTextId(1, 3), "ScrBetweenTurnsClass::Load()",
                                           "Error retrieving IHTI_ANY_CLICK_TO_EXIT_POPUPTEXT");
    m_pBackground = MakeBackdropCanvas(this, anyClick.empty() ? nullptr : anyClick.c_str());
    if (m_pBackground == nullptr) return false;
    m_pPopup = MakePopupPicture(this, "s22_background_Int.bmz", kPopupX, kPopupY);
    // The titles below are made with this picture's m_pSurface, so the picture has to exist before
    // them.
    if (m_pPopup == nullptr) return false;
    // The titles are pressed into the popup picture where they stand on it,
    // then placed there on the screen.
    struct title_t {
        // Points at the class member, so that the loop can store each new title where ScrReset
        // looks for it.
        EmbossLabelClass** label;
        const char* name;
        unsigned short id;
        const char* lookup;
    } titles[] = {{&m_pNewTurnTitle, "OptPopEmbossLbl0", 22, "Error retrieving ITTI_S22_NEW_TURN_TITLETEXT"},
                  {&m_pObjectivesTitle, "OptPopEmbossLbl1", 221, "Error retrieving ITTI_S22_OBJECTIVES_TITLETEXT"}};
    // Both titles get the same place; ScrReset makes just one of them visible.
    for (const title_t& t : titles) {
        *t.label = static_cast<EmbossLabelClass*>(
            AddWidget(draw.MakeEmbossLabel(t.name, kTitleX, kTitleY, 600, 128, 0, 0, "Times New Roman Bold", 320,
                                           kPopupTitleColour, kPopupKey, m_pPopup->m_pSurface, true, nullptr)));
        if (*t.label == nullptr) return false;
        (*t.label)->SetText(TextOrBox(InterfaceTextId(3, t.id), "ScrBetweenTurnsClass::Load()", t.lookup).c_str());
        (*t.label)->m_lX = kPopupX + kTitleX;
        (*t.label)->m_lY = kPopupY + kTitleY;
    }
    m_pDateLine = MakeLine(this, "TurnInfoLbl", 150);
    m_pTurnLine = MakeLine(this, "MoreTurnInfoLbl", 172);
    m_pWeatherLine = MakeLine(this, "WeatherInfoLbl", 194);
    if (m_pDateLine == nullptr || m_pTurnLine == nullptr || m_pWeatherLine == nullptr) return false;
    m_pList = MakePopupList(this, "ListBox", kLinesX, 240, 312, 94, 120, 100);
    if (m_pList == nullptr) return false;
    m_pScrollUp = MakePopupButton(this, kScrollUpArt, 588, 305, 20, 16, nullptr);
    m_pScrollDown = MakePopupButton(this, kScrollDownArt, 588, 323, 20, 16, nullptr);
    if (m_pScrollUp == nullptr || m_pScrollDown == nullptr) return false;
    m_pYes = MakePopupButton(this, kYesArt, 585, 357, 28, 28, SoftTextOf(InterfaceTextId(1, 599)));
    return m_pYes != nullptr;
}

bool ScrBetweenTurnsClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    quorGetPointer_c access;
    scenInfo_c& scenario = *access.ScenInfo();
    gamingInfo_c& game = *access.GameInfo();

    SYSTEMTIME date{};
    // The scenario counts years from 1900, so a stored 44 becomes 1944.
    date.wYear = static_cast<WORD>(scenario.GetYear() + 1900);
    date.wMonth = static_cast<WORD>(scenario.GetMonth());
    date.wDay = static_cast<WORD>(scenario.GetDay());
    // As large as m_szDate, so the copy below cannot cut the formatted date.
    char formatted[sizeof(m_szDate)];
    if (GetDateFormatA(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE | DATE_LONGDATE, &date, nullptr, formatted,
                       static_cast<int>(sizeof(formatted))) > 0) {
        std::snprintf(m_szDate, sizeof(m_szDate), "%s", formatted);
    }
    m_pDateLine->SetText(m_szDate);
    m_pList->Clear();

    // Coming from the battle screen means a turn is starting; any other return code, such as the
    // options popup's, shows the objectives title instead.
    const bool fromBattle = m_dwReturnCode == SC_BattleScreen;
    m_pNewTurnTitle->m_bVisible = fromBattle;
    m_pObjectivesTitle->m_bVisible = !fromBattle;

    const objectID_c activeId = game.GetActivePlayer();
    player_c* active = access.Player(activeId);
    const int turn = game.GetGameTurn();
    char line[300];
    // The strings NameText returns are temporaries that live until this whole call ends, which
    // keeps their c_str() pointers valid here. Without an active player the nation part is empty
    // and the line starts with the comma.
    std::snprintf(
        line, sizeof(line), "%s, %d %s %d",
        active != nullptr ? NameText(static_cast<unsigned short>(kNationNames + active->GetNationality())).c_str() : "",
        turn, NameText(kOf).c_str(), static_cast<int>(scenario.GetTotalTurns()));
    m_pTurnLine->SetText(line);
    m_pWeatherLine->SetText(NameText(static_cast<unsigned short>(kWeatherNames + scenario.GetSky())).c_str());

    // On another player's turn the list stays empty, as it was cleared above.
    if (active != nullptr && IsLocalPlayer(activeId)) {
        if (const char* objectives = SoftTextOf(scenario.GetObjectives())) m_pList->MultiAddWordsLast(objectives);
        turnReminders_t reminders;
        // Can be zero or negative when the slots in use reach or pass the maximum; ReminderLines
        // then leaves the line out.
        reminders.freeSlots = static_cast<int>(active->GetModifiedMaxSlots(static_cast<unsigned char>(turn))) -
                              static_cast<int>(active->HowManySlotsInUse());
        reminders.showTurnsLeft = !game.GetMultiPlayerYN() && !active->GetAlreadyWonYN();
        reminders.turnsLeft = static_cast<int>(scenario.GetTargetTurn()) - turn + 1;
        reminders.reinforcements = game.GetWasReinforcementsYN() != 0;
        for (const std::string& reminder : ReminderLines(reminders)) m_pList->MultiAddWordsLast(reminder.c_str());
    }
    m_pList->Update();

    // The options popup's backdrop is tinted already.
    FreezeDisplayInto(m_pBackground, m_dwReturnCode != SC_OptionPopup);
    return true;
}

void ScrBetweenTurnsClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    if (button == m_pScrollUp || button == m_pScrollDown) {
        ScrollListOneRow(m_pList, button == m_pScrollUp);
        return;
    }
    if (button != m_pYes) return;
    // Marks the turn start before the posted switch is handled, so the battle screen finds the
    // mark on its next entry.
    SetBattleScreenNewTurn();
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, m_dwReturnCode, 0);
    quorGetPointer_c access;
    player_c* active = access.Player(access.GameInfo()->GetActivePlayer());
    // Posted messages are taken in order, so the screen change above is handled before the
    // computer player's turn begins.
    if (active != nullptr && active->GetComputerYN()) PostMessageA(ghMainWnd, WM_TFX_COMPUTER_TURN, 0, 0);
}
