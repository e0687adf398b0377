// The high-score screen.
#include "ScrHighScoreClass.h"

#include <cstdio>
#include <string>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "FrontCommon.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "PopupCommon.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "highScore_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace {

// Builds a fixed grid of labels once, in Load, and reuses it on every visit. Load makes the rows
// hidden and writes their place numbers, which never change. ScrReset then writes the other three
// labels of each row it needs and makes the row visible, and ScrLeave hides them all again.
// ScrReset therefore depends on the labels that Load stored in m_pRows.
constexpr const char* kBackgroundArt = "S34_background_Int.bmz";
using front::kKey;
using front::kSerif;
constexpr COLORREF kTitleInk = 0xC9FAFA;
constexpr COLORREF kRowInk = 0x95CECE;
constexpr const char* kLoadOperation = "ScrHighScoreClass::Load()";
constexpr unsigned short kTitleText = 34;  // popup titles group
constexpr unsigned short kYesHelp = 1829;

// One entry drives both the heading and the ten row labels of a column. The entries must stay in
// the order of rowLabel_e, because Load stores the label made from kColumns[c] at m_pRows[i][c]
// and ScrReset finds it by the enum.
struct column_t {
    const char* heading;  // null: no heading
    unsigned short headingText;
    LONG headingX;
    const char* rowName;
    LONG x;
};
// The general's heading stands over the places and names both.
constexpr column_t kColumns[ScrHighScoreClass::kRowLabels] = {
    {nullptr, 0, 0, "PlaceLbl", 58},
    {"PlayerNameColLbl", 2040, 58, "PlayerNameLbl", 85},
    {"CampaignColLbl", 2041, 318, "CampaignLbl", 318},
    {"ScorColLbl", 2042, 560, "ScoreLbl", 560},
};
// Row i stands at 195 + 33 * i, so the tenth row (i = 9) is at 492. With a height of 20 it ends at
// 512, just above the YES button at 523.
constexpr LONG kHeadingY = 162, kFirstRowY = 195, kRowStep = 33;

LabelClass* Label(ScreenClass& screen, const char* name, LONG x, LONG y, bool visible) {
    return static_cast<LabelClass*>(screen.AddWidget(gpDrawDllMain->MakeLabel(
        name, x, y, 240, 20, 0, 0, kSerif, 170, kRowInk, kKey, 0, false, true, true, visible, nullptr)));
}

// The name of the campaign of a history, from its campaign file; empty when
// the file cannot be read (the loader says why on the debug output).
std::string CampaignName(const campaignHistory_c& history) {
    // The load has to come first: it is given only the campaign's ID, and the name is then read
    // from the shared campaign object.
    if (!LoadCampaignFile(history.GetCampaignID().GetID())) return std::string();
    return TextOrBox(quorGetPointer_c().Campaign()->GetCampaignNameID(), "ScrHighScoreClass::ScrReset()",
                     "Error retrieving oidCampaignName");
}

}  // namespace

bool ScrHighScoreClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = front::MakeScreenPicture(*this, kBackgroundArt, false);
    if (m_pBackground == nullptr) return false;
    m_pTitle = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("EmbossLbl", 30, 0, 730, 128, 0, 0, front::kSerifBold, 400, kTitleInk, kKey,
                                       m_pBackground->m_pSurface, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    m_pTitle->SetText(TextOrBox(InterfaceTextId(3, kTitleText), kLoadOperation, "Error retrieving title text").c_str());
    int heading = 0;
    for (const column_t& column : kColumns) {
        // The place column has no heading, so headings are counted apart from columns: the
        // campaign is column 2 but m_pHeadings[1]. That is how four columns fit the three heading
        // slots.
        if (column.heading == nullptr) continue;
        LabelClass* label = Label(*this, column.heading, column.headingX, kHeadingY, true);
        if (label == nullptr) return false;
        label->SetText(
            TextOrBox(InterfaceTextId(1, column.headingText), kLoadOperation, "Error retrieving column heading")
                .c_str());
        m_pHeadings[heading++] = label;
    }
    for (int i = 0; i < kRows; ++i) {
        for (int c = 0; c < kRowLabels; ++c) {
            // Rows start invisible, so places without a table entry show nothing, not even their
            // number.
            LabelClass* label = Label(*this, kColumns[c].rowName, kColumns[c].x, kFirstRowY + kRowStep * i, false);
            if (label == nullptr) return false;
            m_pRows[i][c] = label;
        }
        char place[16];
        // Places count from 1 while rows count from 0, so row 0 reads "1. ".
        std::snprintf(place, sizeof place, "%d%s", i + 1, ". ");
        m_pRows[i][kPlace]->SetText(place);
    }
    const std::string help = TextOrBox(InterfaceTextId(1, kYesHelp), kLoadOperation, "Error retrieving button help");
    // An empty help text is passed as null. The string is held in a local so that its characters
    // stay valid during the call.
    m_pYes = static_cast<ButtonClass*>(
        AddWidget(draw.MakeButton(this, kYesArt, kYesArt, 704, 523, 0, 0, 0, 0, 27, 27, true, kKey, true, true, false,
                                  false, 1, help.empty() ? nullptr : help.c_str())));
    if (m_pYes == nullptr) return false;
    m_pYes->Update(false);
    return true;
}

bool ScrHighScoreClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    const highScore_c& table = *quorGetPointer_c().HighScore();
    const int count = table.GetNumHighScores();
    // Both limits matter: the count leaves unused rows hidden, and kRows keeps the index inside
    // m_pRows. With 3 entries, rows 0 to 2 are filled and shown and rows 3 to 9 stay hidden; an
    // empty table shows only the headings.
    for (int i = 0; i < count && i < kRows; ++i) {
        const campaignHistory_c& entry = *table.GetHighScore(static_cast<unsigned char>(i));
        char general[campaignHistory_c::kNameSize] = {};
        entry.GetGeneralName(general);
        m_pRows[i][kGeneral]->SetText(general);
        m_pRows[i][kCampaign]->SetText(CampaignName(entry).c_str());
        char score[16];
        std::snprintf(score, sizeof score, "%d", static_cast<int>(highScore_c::RankingScore(entry)));
        m_pRows[i][kScore]->SetText(score);
        for (LabelClass* label : m_pRows[i]) label->m_bVisible = true;
    }
    return true;
}

void ScrHighScoreClass::HideRows() {
    // Load returns at the first widget it cannot make, which leaves the later entries null, hence
    // the test.
    for (auto& row : m_pRows)
        for (LabelClass* label : row)
            if (label != nullptr) label->m_bVisible = false;
}

bool ScrHighScoreClass::ScrLeave(uint32_t code) {
    // ScrReset only ever turns rows on. Without this, a row shown on one visit would still be
    // visible on the next even if the table then had fewer entries.
    HideRows();
    return ScreenClass::ScrLeave(code);
}

void ScrHighScoreClass::ButtonPressed(ButtonClass* button) {
    if (button != nullptr && button->m_strName == kYesArt)
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MainMenu, 0);
}
