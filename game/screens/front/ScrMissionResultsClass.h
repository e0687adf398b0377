// The briefing and results screen, screen 18. One object serves three
// moments of a game, told apart by the entry code:
//
//   118  the briefing before the first turn of a freshly started game
//   18   the results after a single or campaign scenario ended
//   218  the campaign record looked up from army management
//
// It is a set of pages over one background: a title, the player's score, a
// campaign portrait or a side crest, and a row of nine page buttons, of which
// the entry code and the kind of game decide the offered ones (see
// OfferedPageButtons). The pages: 1 the new prototype, 2 new equipment, 3 new
// leaders, 4 the briefing, 5 decorated leaders, 6 the campaign record, 7
// kills by leader, 8 total kills and losses; button 0 opens the terrain
// flyover. YES ends the briefing (to the battle or army management), ends the
// results (high score, the next campaign step or the end) or returns from the
// campaign record (ContinueFromResults).
//
// The widgets and the page state live at module level, one set for the one
// screen object (MissionResultsState); the page contents, the leader cards
// and the card-field test are in MissionResultsPages.cpp.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "objectID.h"

class ButtonClass;
class EmbossLabelClass;
class GdiClass;
class LabelClass;
class ListboxClass;
class SpriteClass;

inline constexpr int kResultsPageButtons = 9;
inline constexpr int kResultsColumns = 5;
inline constexpr int kResultsClassColumns = 8;
inline constexpr int kResultsCardsPerPage = 8;
inline constexpr int kResultsMaxDecorated = 140;
inline constexpr int kResultsPortraits = 4;

// The pages, by the number of their button.
enum resultsPage_e : int {
    pageNone = 0,
    pageNewProto = 1,
    pageNewEquip = 2,
    pageNewLeaders = 3,
    pageBriefing = 4,
    pageDecorated = 5,
    pageCampaignRecord = 6,
    pageLeaderKills = 7,
    pageTotalKills = 8
};

// The entry codes.
inline constexpr uint32_t kResultsEntry = 18;
inline constexpr uint32_t kBriefingEntry = 118;
inline constexpr uint32_t kCampaignRecordEntry = 218;

// The page buttons a game is offered on an entry, as a mask of bits 0..8,
// and the page it opens on.
struct pageOffer_t {
    uint32_t buttons = 0;
    int firstPage = pageNone;
};
pageOffer_t OfferedPageButtons(bool campaignGame, uint32_t entryCode);

// The equipment classes of the eight class columns of the kills pages
// (class 5 has none).
extern const int kResultsColumnClass[kResultsClassColumns];

struct missionResultsState_t {
    // ---- Widgets (in the screen's child list unless noted).
    SpriteClass* background = nullptr;
    EmbossLabelClass* titles[3] = {};  // results, lost results, briefing
    ButtonClass* pageButtons[kResultsPageButtons] = {};
    SpriteClass* portraits[kResultsPortraits] = {};
    SpriteClass* crest = nullptr;
    LabelClass* score = nullptr;
    LabelClass* rating = nullptr;
    LabelClass* promotions = nullptr;
    LabelClass* generalName = nullptr;
    LabelClass* totalPoints = nullptr;
    LabelClass* difficulty = nullptr;
    LabelClass* columnHeaders[kResultsColumns] = {};
    ListboxClass* columns[kResultsColumns] = {};
    ButtonClass* columnUp = nullptr;
    ButtonClass* columnDown = nullptr;
    SpriteClass* killsPanel = nullptr;
    SpriteClass* lossesPanel = nullptr;
    LabelClass* totalKillsLabel = nullptr;
    LabelClass* totalLossesLabel = nullptr;
    LabelClass* victory = nullptr;
    LabelClass* totalKills = nullptr;
    LabelClass* totalLosses = nullptr;
    LabelClass* killsByClass[kResultsClassColumns] = {};
    LabelClass* lossesByClass[kResultsClassColumns] = {};
    SpriteClass* cardBack = nullptr;
    ButtonClass* unitUp = nullptr;
    ButtonClass* unitDown = nullptr;
    LabelClass* scenName = nullptr;
    ListboxClass* briefing = nullptr;
    // Shown when the briefing has more rows than its list can show.
    ButtonClass* briefingUp = nullptr;
    ButtonClass* briefingDown = nullptr;
    SpriteClass* infoCard = nullptr;
    LabelClass* newEquipTitle = nullptr;
    LabelClass* newProtoTitle = nullptr;
    LabelClass* noNewProto = nullptr;
    LabelClass* noNewEquip = nullptr;
    GdiClass* cardSurface = nullptr;  // "pIBox0", the equipment card of pages 1 and 2
    ButtonClass* equipUp = nullptr;
    ButtonClass* equipDown = nullptr;
    ButtonClass* cardUp = nullptr;
    ButtonClass* cardDown = nullptr;
    ButtonClass* yes = nullptr;
    // Drawn by the screen's Draw only (grouped, but not in the child list).
    SpriteClass* promoIcons = nullptr;
    SpriteClass* emptyCard = nullptr;
    LabelClass* leaderNames[kResultsCardsPerPage] = {};

    // ---- Page state.
    int page = pageNone;        // the page shown
    int killsUnitIndex = 0;     // into the local player's sorted unit list
    int firstCard = 0;          // of the leader pages, a multiple of 8
    int newEquipIndex = 0;      // into the refuge's new equipment
    uint32_t recordReturn = 0;  // where YES of the campaign record returns
    uint8_t tipToggle = 1;      // 1: the next briefing shows tip 1841, else 1842
    objectID_c decorated[kResultsMaxDecorated];
    int decoratedCount = 0;
};
// The one set of the screen's widgets and page state.
missionResultsState_t& MissionResultsState();

class ScrMissionResultsClass : public ScreenClass {
public:
    ScrMissionResultsClass();
    ~ScrMissionResultsClass() override;

    bool Load() override;
    // Every entry but the return from a help popup rebuilds the view from
    // the game: scroll indices, titles and score, portrait or crest, offered
    // buttons and the first page.
    bool ScrReset(uint32_t code) override;
    // Right click: the explanation of a page button or of a card field; idle
    // tick: the hover text of a card field.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The child widgets, then the promotion icons of a briefing and the
    // leader cards of pages 3, 5 and 7.
    bool Draw(IDirectDrawSurface4* target) override;
    void ButtonPressed(ButtonClass* button) override;

    // YES: by the entry code (see the .cpp).
    void ContinueFromResults();
    // Selects page 1..8: its button selected, its contents filled, its
    // widgets shown and every other page's hidden.
    void ShowResultsPage(int page);

    // ---- The pages (MissionResultsPages.cpp).
    void DisplayNewProto();
    void DisplayNewEquip(int index);
    void DisplayScenBreifingInfo();
    void CollectDecoratedLeaders();
    void DisplayCampaignInfo();
    // k < 0: the local player's kills and losses (page 8); k >= 0: the kills
    // of the leader of unit k of the sorted unit list (page 7).
    void DisplayKills(int k);
    // The leaders of page 3 (the refuge's new leaders) or page 5 (the
    // decorated leaders); 0 beyond the list.
    int LeaderPageCount() const;
    objectID_c LeaderPageEntry(int i) const;
    // The names of the cards shown on the leader pages and page 7, into the
    // leader-name labels.
    void NameShownCards();
    // The card field (an interface id of group 1) under a point of the cards
    // shown; 0 when there is none.
    objectID_c CardFieldUnderMouse(LONG mx, LONG my) const;

private:
    void SetPageVisibility(int page);
    void CentreClassValues();
    void ScrollColumns(bool up);
    void ShowBriefingScroll();
    void DrawLeaderCards(IDirectDrawSurface4* target);
};

// The leader of unit k of the local player's sorted unit list; 0 when there
// is none.
objectID_c SortedUnitLeader(int k);
// The same for any player's sorted unit list.
class player_c;
objectID_c SortedUnitLeader(player_c* player, int k);
