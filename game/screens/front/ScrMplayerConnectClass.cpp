// The lobby launch's waiting screen.
#include "ScrMplayerConnectClass.h"

#include "DrawDllMainClass.h"
#include "FrontCommon.h"
#include "LabelClass.h"
#include "PopupCommon.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"

// Builds the screen's two widgets, picture first and then notice, and returns false at the first
// that cannot be made; the constructor ignores that result, so either pointer may still be null
// afterwards.
bool ScrMplayerConnectClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    m_pBackground = front::MakeScreenPicture(*this, "s28_background_Int.bmz", false);
    if (m_pBackground == nullptr) return false;
    m_pNotice = static_cast<LabelClass*>(
        AddWidget(gpDrawDllMain->MakeLabel("ScenNamesLbl", 200, 492, 400, 20, 0, 0, front::kSerif, 110, 0x95CECE,
                                           front::kKey, 0, false, true, true, true, nullptr)));
    if (m_pNotice == nullptr) return false;
    // The text is a temporary string, so the pointer passed here is valid only until this
    // statement ends.
    m_pNotice->SetText(
        TextOrBox(InterfaceTextId(1, 1202), "ScrMplayerConnectClass::Load()", "Error retrieving notice").c_str());
    return true;
}
