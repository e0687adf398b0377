// The game-menu popups' plate title and the start of a saved game.
#include "MenuPopups.h"

#include <string>

#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "PopupCommon.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "objectID.h"

namespace {

// Where the title stands on the plate.
constexpr LONG kTitleX = 22, kTitleY = 22;

}  // namespace

// The label is created with the plate's own surface and a plate-relative position, then handed to
// the screen's widgets. AddWidget's result is tested before use, so a label that could not be made
// ends in null.
EmbossLabelClass* MakeMenuPopupTitle(ScreenClass* screen, SpriteClass* plate, LONG fontSize, unsigned short titleId,
                                     const char* operation) {
    if (gpDrawDllMain == nullptr || screen == nullptr || plate == nullptr) return nullptr;
    auto* title = static_cast<EmbossLabelClass*>(screen->AddWidget(
        gpDrawDllMain->MakeEmbossLabel("OptPopEmbossLbl", kTitleX, kTitleY, 600, 128, 0, 0, "Times New Roman Bold",
                                       fontSize, kPopupTitleColour, kPopupKey, plate->m_pSurface, true, nullptr)));
    if (title == nullptr) return nullptr;
    const std::string lookup = "Error retrieving popup title " + std::to_string(titleId);
    title->SetText(TextOrBox(InterfaceTextId(3, titleId), operation, lookup.c_str()).c_str());
    // Up to here the label stands at (22, 22) within the plate; now it moves to screen
    // coordinates. A plate at (167, 63) puts it at (189, 85).
    title->m_lX = plate->m_lX + kTitleX;
    title->m_lY = plate->m_lY + kTitleY;
    return title;
}

// Sets only the name, the mode and the save mark; the other fields go out as default construction
// and SetSetupFileName leave them.
LONG SendLoadGameMessage(const char* name, uint32_t gameMode) {
    GameSetupRecord record;
    SetSetupFileName(record.block, name);
    record.block.gameMode = gameMode;
    record.block.save = 1;
    return SendLoadGame(record);
}
