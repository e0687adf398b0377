// The campaign screen: its widgets, the campaign choice, the difficulty
// options with their presets and rating, the general's name and YES.
#include "ScrCampaignClass.h"

#include <cstdio>
#include <cstring>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "EmbossLabelClass.h"
#include "GameMessages.h"
#include "GameStart.h"
#include "GeneralName.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "MissionResultsDetail.h"
#include "Music.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "win/winapi.h"

using missionresults::CentreLabel;
using missionresults::LabelWidth;
using missionresults::NameText;
using missionresults::TextOrBox;

namespace {

// Builds the campaign screen and turns the states of its buttons into a game set-up. The
// constructor runs Load, which stops at the first widget it cannot make; m_pYes is made last, so
// the other methods take a non-null m_pYes as the sign that the screen is complete. A campaign or
// star preset writes button states, from which UpdateRating derives the rating and the history's
// difficulty. Each edit of the general's name is checked and decides whether YES is usable.
// Confirm then copies name and states, sends the record and switches to the map-loading screen.
constexpr const char* kYesArt = "sXX_btn3_YES_Int.bmz";
constexpr const char* kNoArt = "sXX_btn3_NO_Int.bmz";
constexpr const char* kSerif = "Times New Roman";
constexpr const char* kSerifBold = "Times New Roman Bold";
constexpr COLORREF kKey = 0xFF00FF;
constexpr COLORREF kTitleInk = 0xC9FAFA;
constexpr COLORREF kHeadingInk = 0x95CECE;
constexpr COLORREF kNameInk = 0xA0FFFF;
constexpr const char* kLoadOperation = "ScrCampaignClass::Load()";
constexpr const char* kTextOperation = "ScrMultiplayerResultsClass::Draw()";

constexpr const char* kPictureArt[kCampaigns] = {"s05_ostravel_Int.bmz", "s05_telvorin_Int.bmz", "s05_droham_Int.bmz",
                                                 "s05_varsk_Int.bmz"};
// Pictures 0 and 1 stand one above the other at x 241, pictures 2 and 3 at x 59. The three picture
// arrays share one index, the campaign's.
constexpr LONG kPictureX[kCampaigns] = {241, 241, 59, 59};
constexpr LONG kPictureY[kCampaigns] = {104, 286, 104, 286};

struct optionArt_t {
    const char* art;
    LONG states;  // the values the option takes, 0 .. states - 1
};
// The position in this table is also the index of the option's preset value, weight, help id and
// place in the set-up record, so a reordering has to be made in all of them.
constexpr optionArt_t kCampaignOptionArt[kCampaignOptions] = {
    {"s05_btn3_reinf_quality_Int.bmz", 3}, {"s05_btn3_ldr_specials_Int.bmz", 3}, {"s05_btn3_prototype_Int.bmz", 3},
    {"s05_btn3_promotions_Int.bmz", 3},    {"s05_btn3_ldr_survival_Int.bmz", 3}, {"s05_btn3_ldr_type_Int.bmz", 10},
    {"s05_btn3_ldr_type_Int.bmz", 10},
};
// Serves both player rows. As with the campaign options, the position also selects preset value,
// weight, help id and modifier.
constexpr optionArt_t kPlayerOptionArt[kPlayerOptions] = {
    {"s05_btn3_restricted_ldr_Int.bmz", 2}, {"s05_btn3_ldr_quality_Int.bmz", 3},   {"s05_btn3_ldr_pool_Int.bmz", 3},
    {"s05_btn3_roster_slots_Int.bmz", 3},   {"s05_btn3_ammo_Int.bmz", 2},          {"s05_btn3_entrenchment_Int.bmz", 2},
    {"s05_btn3_refit_Int.bmz", 2},          {"s05_btn3_unit_strength_Int.bmz", 2},
};
constexpr const char* kStarArt[kStarPresets] = {"s05_btn4_stars_one_Int.bmz", "s05_btn4_stars_two_Int.bmz",
                                                "s05_btn4_stars_three_Int.bmz", "s05_btn4_stars_four_Int.bmz",
                                                "s05_btn4_stars_five_Int.bmz"};

// The help and explanation ids.
constexpr unsigned short kStarHelp = 500;
// An option's id is the base plus its index, so campaign option 3 uses 513 and player option 3
// uses 523. The same id serves the button's help and its right-click explanation.
constexpr unsigned short kCampaignOptionHelp = 510;
constexpr unsigned short kPlayerOptionHelp = 520;

// The complete option states for one campaign. A value has to lie within the states of its button,
// since SetState turns anything else into 0.
struct campaignPreset_t {
    int human[kPlayerOptions];
    int computer[kPlayerOptions];
    int campaign[kCampaignOptions];
};
// By CampaignRating these presets come to 110, 140, 152 and 52, in order.
constexpr campaignPreset_t kCampaignPresets[kCampaigns] = {
    {{1, 1, 2, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 2, 2, 3}},
    {{0, 2, 2, 2, 1, 1, 1, 1}, {1, 1, 0, 0, 1, 1, 1, 1}, {2, 0, 0, 0, 2, 1, 3}},
    {{0, 2, 2, 2, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 4, 3}},
    {{1, 0, 0, 0, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 1, 2}},
};
// A star preset sets the first five campaign options; the two leader types
// stay as they are.
constexpr int kStarCampaignOptions = 5;
// The campaign part is shorter than the full set of options, so kStarCampaignOptions has to be
// passed to SetOptionStates along with it.
struct starPreset_t {
    int human[kPlayerOptions];
    int computer[kPlayerOptions];
    int campaign[kStarCampaignOptions];
};
// The values are balanced to rate 0, 50, 100, 150 and 200 by CampaignRating. A change to a value
// or a weight shifts these steps.
constexpr starPreset_t kStarPresetValues[kStarPresets] = {
    {{1, 0, 0, 0, 0, 0, 0, 0}, {0, 2, 2, 2, 1, 1, 1, 1}, {0, 0, 0, 0, 0}},
    {{1, 0, 0, 0, 1, 0, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}},
    {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
    {{0, 1, 2, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 1, 1, 1, 1}, {2, 1, 1, 1, 2}},
    {{0, 2, 2, 2, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}},
};

// The points for each step away from 1. The negative weight turns its option round: a human value
// of 0 gives (0 - 1) * -15 = +15.
constexpr int kPlayerWeights[kPlayerOptions] = {-15, 10, 5, 5, 5, 2, 5, 8};
// The two leader types weigh 0, so the rating of a star preset does not depend on the types it
// leaves in place.
constexpr int kCampaignWeights[kCampaignOptions] = {5, 5, 5, 5, 5, 0, 0};

// Where the name edit field stands: centred by the name's width in 220
// pixels from x 491.
constexpr LONG kNameX = 491, kNameY = 323, kNameSpan = 220, kNameHeight = 19;

// Posted rather than sent: the switch is handled from the message queue, after the running handler
// has returned.
void PostScreen(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

// The text of an id, or empty; a missing one shows the developer box.
std::string CampaignText(objectID_c id, const char* lookup) {
    const char* text = TextOrBox(id, kTextOperation, lookup);
    return text != nullptr ? text : "";
}

// Uses the drawing module without a test, as the makers below do, so it may be called only after
// Load has checked for it.
SpriteClass* Sprite(ScreenClass& screen, const char* art, LONG x, LONG y, bool keyed, bool visible) {
    return static_cast<SpriteClass*>(screen.AddWidget(gpDrawDllMain->MakeSprite(
        art, art, x, y, 0, 0, 1, 1, nullptr, 0, 60000, 0, 0, 0, 0, keyed, kKey, visible, true, nullptr)));
}

// A heading of interface text `id`, centred in `width` pixels from x (a
// width of 0 leaves it at x).
LabelClass* Heading(ScreenClass& screen, const char* name, unsigned short id, LONG x, LONG width, LONG y,
                    LONG size = 110) {
    LabelClass* label = static_cast<LabelClass*>(screen.AddWidget(gpDrawDllMain->MakeLabel(
        name, x, y, 200, 20, 0, 0, kSerif, size, kHeadingInk, kKey, 0, false, true, true, true, nullptr)));
    if (label == nullptr) return nullptr;
    const char* text = TextOrBox(NameText(id), kLoadOperation, "Error retrieving heading text");
    if (width > 0)
        CentreLabel(label, text, x, width, y);
    else
        label->SetText(text != nullptr ? text : "");
    return label;
}

// A button of 28 by 28 (or the art's own size) with its help text.
ButtonClass* Button(ScreenClass& screen, const char* art, LONG x, LONG y, LONG width, LONG height, bool toggle,
                    LONG states, unsigned short help) {
    // Help id 0 means no help text. The lookup is skipped then, because a missing text would bring
    // up the developer box.
    const char* text = help != 0 ? TextOrBox(NameText(help), kLoadOperation, "Error retrieving button help") : nullptr;
    // The size is handed on as last coordinates: a 28 by 28 button passes 27 and 27.
    ButtonClass* button = static_cast<ButtonClass*>(
        screen.AddWidget(gpDrawDllMain->MakeButton(&screen, art, art, x, y, 0, 0, 0, 0, width - 1, height - 1, true,
                                                   kKey, true, true, toggle, false, states, text)));
    if (button != nullptr) button->Update(false);
    return button;
}

// A value out of range becomes 0 and is not clamped to the nearest state: 3 on a button of three
// states gives 0. Update then shows the frame of the new state.
void SetState(ButtonClass* button, int value) {
    button->m_lState = value >= 0 && value < button->m_lStates ? value : 0;
    button->Update(false);
}

}  // namespace

// Starts at 100, the rating when every option is 1, and adds each option's distance from 1 times
// its weight. The two players pull against each other: a value of 2 for human option 1 adds 10,
// the same value for the computer takes 10 away, and equal rows cancel out.
int CampaignRating(const int (&human)[kPlayerOptions], const int (&computer)[kPlayerOptions],
                   const int (&campaign)[kCampaignOptions]) {
    int rating = 100;
    for (int k = 0; k < kPlayerOptions; ++k) {
        rating += (human[k] - 1) * kPlayerWeights[k];
        rating -= (computer[k] - 1) * kPlayerWeights[k];
    }
    for (int j = 0; j < kCampaignOptions; ++j) rating += (campaign[j] - 1) * kCampaignWeights[j];
    return rating;
}

// The result of Load is not kept; later methods test m_pYes instead.
ScrCampaignClass::ScrCampaignClass() : ScreenClass(SC_Campaign, 400) { Load(); }

ScrCampaignClass::~ScrCampaignClass() { ResetScreenWidgets(this); }

bool ScrCampaignClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    // The background has to be made before the title, because the embossed label is given its
    // surface.
    if (!(m_pBackground = Sprite(*this, "s05_background_Int.bmz", 0, 0, false, true))) return false;
    m_pTitle = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("EmbossLbl", 30, 10, 730, 128, 0, 0, kSerifBold, 400, kTitleInk, kKey,
                                       m_pBackground->m_pSurface, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    // A missing title text does not stop the loading; the label just stays without one.
    if (const char* title = TextOrBox(InterfaceTextId(3, 5), kLoadOperation, "Error retrieving title text"))
        m_pTitle->SetText(title);

    if (!Heading(*this, "CampaignDescLbl", 530, 434, 0, 377, 140)) return false;
    if (!Heading(*this, "RatingLbl", 531, 428, 91, 144)) return false;
    if (!Heading(*this, "QuickRatingLbl", 532, 555, 168, 144)) return false;
    if (!Heading(*this, "CampOptionsLbl", 533, 525, 188, 199)) return false;
    if (!Heading(*this, "AdsDisadsLbl", 534, 450, 293, 287)) return false;
    // The place and width given here, 37 pixels from (456, 122), are repeated in UpdateRating,
    // which centres the number in them. Change both together.
    m_pRating =
        static_cast<LabelClass*>(AddWidget(draw.MakeLabel("QuickRatingLbl", 456, 122, 37, 20, 0, 0, kSerif, 110,
                                                          kHeadingInk, kKey, 0, false, true, true, true, nullptr)));
    if (m_pRating == nullptr) return false;
    // Measures the name only: the edit field shows it.
    m_pNameLabel = static_cast<LabelClass*>(AddWidget(draw.MakeLabel(
        "QuickRatingLbl", 0, 0, 200, 18, 0, 0, kSerif, 120, kNameInk, kKey, 0, false, true, true, false, nullptr)));
    if (m_pNameLabel == nullptr) return false;

    for (int n = 0; n < kCampaigns; ++n) {
        if (!(m_pPictures[n] = Sprite(*this, kPictureArt[n], kPictureX[n], kPictureY[n], true, false))) return false;
        // Given relative to the picture's corner; MsgProc tests left clicks against it to find the
        // campaign meant.
        m_pPictures[n]->m_rcHot = RECT{0, 0, 139, 139};
    }
    for (int j = 0; j < kCampaignOptions; ++j) {
        // Buttons of 28 pixels at steps of 33 leave gaps of 5: option 2 stands at 509 + 66 = 575.
        m_pCampaignOptions[j] =
            Button(*this, kCampaignOptionArt[j].art, 509 + 33 * j, 168, 28, 28, false, kCampaignOptionArt[j].states,
                   static_cast<unsigned short>(kCampaignOptionHelp + j));
        if (m_pCampaignOptions[j] == nullptr) return false;
    }
    // Row 0 belongs to the human player and row 1 to the computer. SetOptionStates, UpdateRating
    // and Confirm rely on this order.
    for (int r = 0; r < kOptionRows; ++r) {
        for (int k = 0; k < kPlayerOptions; ++k) {
            m_pPlayerOptions[r][k] =
                Button(*this, kPlayerOptionArt[k].art, 475 + 33 * k, 222 + 33 * r, 28, 28, false,
                       kPlayerOptionArt[k].states, static_cast<unsigned short>(kPlayerOptionHelp + k));
            if (m_pPlayerOptions[r][k] == nullptr) return false;
        }
    }
    for (int i = 0; i < kStarPresets; ++i) {
        // The stars are toggles with a single state, unlike the options, which have several.
        // ButtonPressed is what makes them exclusive.
        m_pStars[i] =
            Button(*this, kStarArt[i], 551 + 33 * i, 115, 28, 28, true, 1, static_cast<unsigned short>(kStarHelp + i));
        if (m_pStars[i] == nullptr) return false;
    }
    // Wide enough for ten characters of the font: it is placed by the name's
    // width, so a short name still stands centred.
    m_pName = static_cast<EditClass*>(
        AddWidget(draw.MakeEdit(this, "GeneralName", 487, 320, 150, kNameHeight, 0, 0, kSerif, 120, kNameInk, kKey,
                                0x202020, kNameInk, 0, false, true, true, true, nullptr)));
    if (m_pName == nullptr) return false;
    m_pDescription = static_cast<ListboxClass*>(
        AddWidget(draw.MakeListbox(this, "MYLISTBOX", 434, 405, 315, 140, 0, 0, kSerif, 100, kHeadingInk, kKey, 0,
                                   false, true, true, false, 100, false, nullptr)));
    if (m_pDescription == nullptr) return false;
    if (!(m_pScrollUp = Button(*this, "sxx_btn3_scrollU_Int.bmz", 755, 508, 20, 16, false, 1, 508))) return false;
    if (!(m_pScrollDown = Button(*this, "sxx_btn3_scrollD_Int.bmz", 755, 528, 20, 16, false, 1, 528))) return false;
    if (!(m_pNo = Button(*this, kNoArt, 752, 556, 28, 28, false, 1, 540))) return false;
    if (!(m_pYes = Button(*this, kYesArt, 712, 556, 28, 28, false, 1, 541))) return false;
    return true;
}

bool ScrCampaignClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    if (m_pYes == nullptr) return true;  // Load failed: nothing to show
    const uint32_t from = ScreenIndex(m_dwReturnCode);
    // Coming back from the message box or the yes/no question keeps the player's choices; arriving
    // from elsewhere starts again with campaign 0.
    if (from == SC_UserError || from == SC_ContinueYN) return true;
    SetMusicMenu();
    SelectCampaign(0);
    // Gives the name field the focus, so that typing goes to it at once.
    m_pName->m_bFocus = true;
    return true;
}

bool ScrCampaignClass::ScrLeave(uint32_t code) {
    PresentOverlay(false);
    return ScreenClass::ScrLeave(code);
}

void ScrCampaignClass::SelectCampaign(int n) {
    if (m_pYes == nullptr || n < 0 || n >= kCampaigns) return;
    for (SpriteClass* picture : m_pPictures) picture->m_bVisible = false;
    m_pPictures[n]->m_bVisible = true;
    // Files count from 1, so campaign 0 loads file 1. This has to come before the name and
    // description are read below, as they are taken from the loaded campaign.
    LoadCampaignFile(static_cast<unsigned>(n + 1));

    const campaignPreset_t& preset = kCampaignPresets[n];
    SetOptionStates(preset.human, preset.computer, preset.campaign, kCampaignOptions);
    UpdateRating();

    quorGetPointer_c access;
    const campaign_c& campaign = *access.Campaign();
    std::string name = CampaignText(campaign.GetCampaignNameID(), "Error retrieving oidCampaignName");
    // The campaign's name is the general's until the player types another;
    // it is kept to what a general's name may hold.
    if (name.size() > kGeneralNameMax) name.resize(kGeneralNameMax);
    m_pName->SetText(name.c_str());
    ShowName(name);

    m_pDescription->Clear();
    const std::string description = CampaignText(campaign.GetDescriptionID(), "Error retrieving oidCampaignDesc");
    if (!description.empty()) m_pDescription->MultiAddWordsLast(description.c_str());
    // The new text starts at its first row, wherever the old one was scrolled to.
    m_pDescription->m_pFirstShown = m_pDescription->m_pFirst;
    m_pDescription->Update();

    // The id counts campaigns from 1, as the file number does.
    const objectID_c id(Other, Campaign, 0, static_cast<unsigned short>(n + 1), idStrObject);
    campaignHistory_c& history = *access.CampaignHistory();
    history.InitHistory(id);
    // UpdateRating also stores the difficulty in the history, so it runs once more after
    // InitHistory has set the history up anew.
    UpdateRating();
    history.SetCampaignID(id);

    // The options now come from the campaign's preset, so no star may stay lit.
    for (ButtonClass* star : m_pStars) {
        star->m_bToggledOn = false;
        star->Update(false);
    }
}

// The pointer carries no length, so campaignCount must not exceed the values behind it. Campaign
// options past the count keep their states: a star preset passes 5 and leaves options 5 and 6
// alone. The rating is not refreshed here; callers run UpdateRating afterwards.
void ScrCampaignClass::SetOptionStates(const int (&human)[kPlayerOptions], const int (&computer)[kPlayerOptions],
                                       const int* campaign, int campaignCount) {
    for (int k = 0; k < kPlayerOptions; ++k) {
        SetState(m_pPlayerOptions[0][k], human[k]);
        SetState(m_pPlayerOptions[1][k], computer[k]);
    }
    for (int j = 0; j < campaignCount && j < kCampaignOptions; ++j) SetState(m_pCampaignOptions[j], campaign[j]);
}

// An index out of range or a button that was not made reads as 0, so the rating and set-up code
// can ask without tests of its own.
int ScrCampaignClass::CampaignOption(int j) const {
    return j >= 0 && j < kCampaignOptions && m_pCampaignOptions[j] != nullptr ? m_pCampaignOptions[j]->m_lState : 0;
}

int ScrCampaignClass::PlayerOption(int row, int k) const {
    if (row < 0 || row >= kOptionRows || k < 0 || k >= kPlayerOptions || m_pPlayerOptions[row][k] == nullptr) return 0;
    return m_pPlayerOptions[row][k]->m_lState;
}

// Gives back the value of the last UpdateRating and does not read the buttons again.
int ScrCampaignClass::Rating() const { return m_rating; }

// Reads the states back from the buttons and not from m_setup, because presets change the buttons
// alone. The result goes to m_rating, to the history as its difficulty and to the label.
void ScrCampaignClass::UpdateRating() {
    if (m_pRating == nullptr) return;
    int human[kPlayerOptions], computer[kPlayerOptions], campaign[kCampaignOptions];
    for (int k = 0; k < kPlayerOptions; ++k) {
        human[k] = PlayerOption(0, k);
        computer[k] = PlayerOption(1, k);
    }
    for (int j = 0; j < kCampaignOptions; ++j) campaign[j] = CampaignOption(j);
    m_rating = CampaignRating(human, computer, campaign);
    quorGetPointer_c().CampaignHistory()->SetDifficulty(static_cast<short>(m_rating));
    char text[16];
    // Padded to three digits, so a rating of 50 is shown as 050.
    std::snprintf(text, sizeof(text), "%03d", m_rating);
    CentreLabel(m_pRating, text, 456, 37, 122);
}

bool ScrCampaignClass::IsValidGeneralName() const {
    // The leading :: is needed: without it the name would find this method, which takes no
    // argument, and not the free function.
    return m_pName != nullptr && ::IsValidGeneralName(m_pName->m_strText);
}

void ScrCampaignClass::SetYesUsable(bool usable) {
    m_pYes->m_bEnabled = usable;
    m_pYes->Update(false);
}

// Measures the name with the label and centres the edit field by it: a name 60 pixels wide puts
// the field at 491 + 160 / 2 = 571. The label has a second use, since Confirm reads the general's
// name back from it.
void ScrCampaignClass::ShowName(const std::string& name) {
    m_pNameLabel->SetText(name.c_str());
    const LONG width = LabelWidth(m_pNameLabel);
    m_pName->m_lX = kNameX + (kNameSpan - width) / 2;
    m_pName->m_lY = kNameY;
    // The extra 40 pixels leave something to click on when the name is short or empty.
    m_pName->m_rcHot = RECT{0, 0, width + 40, kNameHeight};
    // The test reads the edit field's own text and not the parameter, so callers must have put the
    // name into the field before.
    SetYesUsable(IsValidGeneralName());
}

void ScrCampaignClass::EditKey(EditClass* entry, int key) {
    if (entry != m_pName || m_pYes == nullptr) return;
    // Line feed or carriage return stores the name when YES is usable. It neither presses YES nor
    // leaves the screen.
    if (key == 10 || key == 13) {
        if (m_pYes->m_bEnabled) quorGetPointer_c().CampaignHistory()->SetGeneralName(m_pName->m_strText.c_str());
        return;
    }
    std::string name = entry->m_strText;
    if (name.size() > kGeneralNameMax) {
        // The first ten characters stay, and are the name shown and used.
        name.resize(kGeneralNameMax);
        entry->SetText(name.c_str());
    }
    ShowName(name);
}

// Moves by one row. At either end there is no neighbour, so the list stays where it is, and an
// empty list has no row to move from.
void ScrCampaignClass::ScrollDescription(bool up) {
    ListboxClass& list = *m_pDescription;
    ListElementClass* shown = list.m_pFirstShown;
    if (shown != nullptr) {
        ListElementClass* next = up ? shown->m_pPrev : shown->m_pNext;
        if (next != nullptr) list.m_pFirstShown = next;
    }
    list.Update();
}

void ScrCampaignClass::Confirm() {
    quorGetPointer_c access;
    // Taken from the measuring label, which ShowName keeps in step with the edit field.
    access.CampaignHistory()->SetGeneralName(m_pNameLabel->GetText());
    GameSetupRecord& r = m_setup;
    r.seed = access.Random()->MakeSeed();
    // Rows 0 and 1 are the human and the computer player, matching the two option rows; rows 2 and
    // 3 are switched off.
    r.rows[0].active = 1;
    r.rows[0].computer = 0;
    r.rows[1].active = 1;
    r.rows[1].computer = 1;
    r.rows[2].active = 0;
    r.rows[3].active = 0;
    r.block.gameMode = gameSetup::kModeCampaign;
    r.block.save = 0;
    // The states are copied from the buttons in full, because a preset sets buttons without
    // writing to the record; the writes in ButtonPressed alone would miss it.
    for (int row = 0; row < kOptionRows; ++row)
        for (int k = 0; k < kPlayerOptions; ++k) r.rows[row].modifiers[k] = static_cast<uint32_t>(PlayerOption(row, k));
    for (int j = 0; j < kCampaignOptions; ++j) r.block.modifiers[j] = static_cast<uint32_t>(CampaignOption(j));
    // Handled here while this screen is current, the message prepares the
    // campaign's first scenario and keeps the record as the game's set-up;
    // the map-loading screen then starts it.
    SendLoadGame(r);
    gbStartDemoGame = false;
    PostScreen(SC_LoadMap);
}

void ScrCampaignClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr || m_pYes == nullptr) return;
    if (button == m_pScrollUp || button == m_pScrollDown) {
        ScrollDescription(button == m_pScrollUp);
        return;
    }
    // NO and YES are recognised by their art file, the other buttons by pointer. Load and this
    // method must therefore use the same art constants.
    const std::string& art = button->m_strArtFile;
    if (art == kNoArt) {
        PostScreen(SC_MainMenu);
        return;
    }
    if (art == kYesArt) {
        Confirm();
        return;
    }
    for (int j = 0; j < kCampaignOptions; ++j) {
        if (button == m_pCampaignOptions[j]) {
            // The state is read as the new choice, so the button must have moved on to it before
            // this call.
            m_setup.block.modifiers[j] = static_cast<uint32_t>(button->m_lState);
            UpdateRating();
            return;
        }
    }
    for (int r = 0; r < kOptionRows; ++r) {
        for (int k = 0; k < kPlayerOptions; ++k) {
            if (button == m_pPlayerOptions[r][k]) {
                m_setup.rows[r].modifiers[k] = static_cast<uint32_t>(button->m_lState);
                UpdateRating();
                return;
            }
        }
    }
    for (int i = 0; i < kStarPresets; ++i) {
        if (button != m_pStars[i]) continue;
        for (int s = 0; s < kStarPresets; ++s) {
            // Every star is set by comparison, so pressing the lit star again leaves it on and
            // applies its preset anew.
            m_pStars[s]->m_bToggledOn = s == i;
            m_pStars[s]->Update(false);
        }
        const starPreset_t& preset = kStarPresetValues[i];
        SetOptionStates(preset.human, preset.computer, preset.campaign, kStarCampaignOptions);
        UpdateRating();
        return;
    }
}

// Adds the choice of a campaign by left click and the explanation of an option by right click.
// Both need the complete set of widgets, hence the test of m_pYes before the pointers are used.
LRESULT ScrCampaignClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pYes != nullptr) {
        const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY);
        if (message == WM_LBUTTONDOWN) {
            // Only the first campaign can be chosen: it is the one the game
            // carries.
            for (int n = 0; n < kCampaigns; ++n) {
                if (!m_pPictures[n]->InHotRect(mx, my)) continue;
                if (n == 0) SelectCampaign(0);
                // The search ends at the first picture hit, even when that picture cannot be
                // chosen.
                break;
            }
        } else if (message == WM_RBUTTONDOWN) {
            for (int j = 0; j < kCampaignOptions; ++j) {
                if (!m_pCampaignOptions[j]->InHotRect(mx, my)) continue;
                const unsigned short id = static_cast<unsigned short>(kCampaignOptionHelp + j);
                // The option's help id serves twice, as the number of the explanation and as the
                // text of its title.
                ShowUserErrorTitled(id, NameText(id));
                break;
            }
            for (int r = 0; r < kOptionRows; ++r) {
                for (int k = 0; k < kPlayerOptions; ++k) {
                    if (!m_pPlayerOptions[r][k]->InHotRect(mx, my)) continue;
                    const unsigned short id = static_cast<unsigned short>(kPlayerOptionHelp + k);
                    ShowUserErrorTitled(id, NameText(id));
                    // Leaves the inner loop only, so the second row is tested as well. It cannot
                    // match too: row 0 ends at y 249 and row 1 starts at 255.
                    break;
                }
            }
        }
    }
    // Messages acted on above are passed on as well, so the base class still does its own handling
    // of the same click.
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}
