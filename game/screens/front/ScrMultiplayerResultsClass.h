// The multiplayer results screen, screen 29: the outcome of a finished
// network battle, shown alike on every machine. Two panels, one per side: the
// upper for the side with the higher total score (side 1 on a tie), the lower
// for the other. A panel shows its side's result, points and objectives and,
// for each of its (at most two) players, the name, side crest and score; two
// buttons per player switch the panel's kills view between that player's
// total kills by equipment class and the kills of one of its leaders, shown
// with the leader's card. YES returns to the multiplayer lobby.
//
// The widgets and the view state live at module level, one set for the one
// screen object (MultiplayerResultsState).
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "objectID.h"

class ButtonClass;
class EmbossLabelClass;
class LabelClass;
class SpriteClass;
class player_c;

inline constexpr int kMpPanels = 2;
inline constexpr int kMpSlots = 4;  // slot = panel + 2 * (second player of the panel)
inline constexpr int kMpClassColumns = 8;
inline constexpr int kMpGamePlayers = 4;
// The panels' y offsets: the lower panel's widgets stand 245 pixels below.
inline constexpr long kMpPanelOffset = 245;

// The two kinds of player button.
enum mpKillsKind_e : int { mpKillsByLeader = 0, mpTotalKills = 1 };

struct mpResultsPanel_t {
    SpriteClass* secondWindow = nullptr;
    LabelClass* victory = nullptr;
    LabelClass* points = nullptr;
    LabelClass* objectives = nullptr;
    LabelClass* killsCaption = nullptr;
    LabelClass* totalKills = nullptr;
    LabelClass* killsByClass[kMpClassColumns] = {};
    SpriteClass* cardBack = nullptr;
    ButtonClass* unitUp = nullptr;
    ButtonClass* unitDown = nullptr;
    int shownPlayer = 0;  // 0 the panel's first player, 1 its second
    int side = 0;         // the side the panel shows
    long total = 0;       // its players' scores
};

struct mpResultsSlot_t {
    ButtonClass* buttons[2] = {};  // by mpKillsKind_e
    LabelClass* score = nullptr;
    LabelClass* rating = nullptr;
    SpriteClass* crest = nullptr;
    LabelClass* name = nullptr;
    int gamePlayer = -1;  // 0..3, or -1 for an empty slot
};

struct multiplayerResultsState_t {
    SpriteClass* background = nullptr;
    EmbossLabelClass* title = nullptr;
    mpResultsPanel_t panels[kMpPanels];
    mpResultsSlot_t slots[kMpSlots];
    // Drawn by the screen's Draw only, for either panel in turn.
    LabelClass* leaderName = nullptr;
    ButtonClass* yes = nullptr;
    // For each game player: its leader view's place in its sorted unit list.
    int unitIndex[kMpGamePlayers] = {};
};
multiplayerResultsState_t& MultiplayerResultsState();

class ScrMultiplayerResultsClass : public ScreenClass {
public:
    ScrMultiplayerResultsClass();
    ~ScrMultiplayerResultsClass() override;

    bool Load() override;
    // Every entry but the return from a help popup rebuilds the panels from
    // the finished game.
    bool ScrReset(uint32_t code) override;
    // Right click: the help of a player button or of a leader-card field;
    // idle tick: the hover text of a card field.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The child widgets, then the leader card of each panel in the leader view.
    bool Draw(IDirectDrawSurface4* target) override;
    void ButtonPressed(ButtonClass* button) override;

    // A player button of slot 0..3: the panel shows the slot's player, in
    // its total kills or its kills by leader.
    void PressPlayerButton(int slot, int kind);
    // The panel's kills values for a game player: index < 0 its total kills,
    // else the kills of the leader of that unit of its sorted list.
    void FillKills(int panel, int gamePlayer, int index);
    // The game player a panel shows (-1 for none).
    int ShownGamePlayer(int panel) const;
    // Whether the panel shows its leader view.
    bool ShowsLeader(int panel) const;
    // The card field (an interface id of group 1) under a point; 0 for none.
    objectID_c CardFieldUnderMouse(LONG mx, LONG my) const;

private:
    void SetUpFromGame();
};

// The game player of a slot, by the side of each game player (-1: none) and
// their scores: the upper side is the one with the higher total, side 1 on a
// tie; each side's players fill its panel's slots in game-player order.
struct mpSlotsPlan_t {
    int slots[kMpSlots] = {-1, -1, -1, -1};
    int upperSide = 1;
    long totals[2] = {};
};
mpSlotsPlan_t PlanResultSlots(const int sides[kMpGamePlayers], const long scores[kMpGamePlayers]);
