/*
 * Shows a small box listing the names of up to three other players. The constructor makes an
 * off-screen surface, two background pictures and the name labels, all owned by the object. Fill
 * composes picture and names into that surface, and Show only places the finished surface and
 * draws it, so Fill must run first and again whenever the players change. Hide clears visibility
 * flags but leaves the composed picture in place.
 */
#include "PickPeopleBoxClass.h"

#include <cstring>
#include <string>

#include "DrawDllMainClass.h"

namespace {

constexpr LONG kBoxWidth = 164;
constexpr LONG kBoxHeight = 62;
constexpr COLORREF kKey = 0xFF00FF;
constexpr COLORREF kNameColour = 0x1E1E1E;
constexpr LONG kLabelX = 20;
// The rows are 20 pixels apart and 16 high, so they do not overlap; the last ends at 43 + 16 = 59,
// inside the height of 62. Across, 20 + 144 reaches exactly the box width of 164.
constexpr LONG kLabelY[kPickPeopleLabels] = {3, 23, 43};
constexpr LONG kLabelWidth = 144;
constexpr LONG kLabelHeight = 16;

SpriteClass* MakeArt(const char* file) {
    return static_cast<SpriteClass*>(gpDrawLibrary->MakeSprite(file, file, 0, 0, 0, 0, 1, 1, nullptr, 0, 0, 0, 0, 0, 0,
                                                               false, 0, true, false, nullptr));
}

}  // namespace

// Building stops at the first widget that cannot be made. The surface comes first because Show and
// Fill do nothing without it.
PickPeopleBoxClass::PickPeopleBoxClass() {
    if (gpDrawLibrary == nullptr) return;
    m_pBoxSurface =
        static_cast<GdiClass*>(gpDrawLibrary->MakeGdi("PickPeopleSurface", 0, 0, kBoxWidth, kBoxHeight, 0, 0, 0, 0, 0,
                                                      0, nullptr, 0, kKey, true, false, false, nullptr));
    if (m_pBoxSurface == nullptr) return;
    if ((m_pTwoNamesArt = MakeArt("PickPeopleBox2.bmz")) == nullptr) return;
    if ((m_pThreeNamesArt = MakeArt("PickPeopleBox3.bmz")) == nullptr) return;
    for (int i = 0; i < kPickPeopleLabels; ++i) {
        m_pNameLabels[i] = static_cast<LabelClass*>(
            gpDrawLibrary->MakeLabel("PickPlayerNameLabel", kLabelX, kLabelY[i], kLabelWidth, kLabelHeight, 0, 0,
                                     "Times New Roman", 100, kNameColour, kKey, 0, false, true, false, false, nullptr));
        if (m_pNameLabels[i] == nullptr) return;
    }
}

PickPeopleBoxClass::~PickPeopleBoxClass() {
    delete m_pBoxSurface;
    delete m_pTwoNamesArt;
    delete m_pThreeNamesArt;
    for (LabelClass* label : m_pNameLabels) delete label;
}

bool PickPeopleBoxClass::Show(LONG x, LONG y, IDirectDrawSurface4* target) {
    if (m_pBoxSurface == nullptr || target == nullptr) return false;
    m_pBoxSurface->m_lX = x;
    m_pBoxSurface->m_lY = y;
    m_pBoxSurface->draw(target);
    return true;
}

void PickPeopleBoxClass::Fill(const PickPeopleRow (&rows)[kPickPeopleRows], TFXCommsClass* comms) {
    if (m_pBoxSurface == nullptr) return;
    int names = 0;
    for (LabelClass* label : m_pNameLabels)
        if (label) label->m_bVisible = false;
    for (const PickPeopleRow& row : rows) {
        // Skipped rows do not use up a label: with rows for this machine, A and an inactive peer,
        // A takes label 0. When comms is null, this machine's own row is listed too.
        if (!row.bActive) continue;
        // This machine's own row is the one the library calls its own; a
        // peer of the same name is still listed.
        if (comms != nullptr && comms->ThisIsMe(row.dpID)) continue;
        if (names == kPickPeopleLabels || m_pNameLabels[names] == nullptr) break;
        // The length is bounded because a name may fill its whole array without a terminating
        // zero; a null name becomes an empty label.
        std::string name = row.name ? std::string(row.name, strnlen(row.name, kPickPeopleNameSize)) : std::string();
        m_pNameLabels[names]->SetText(name.c_str());
        m_pNameLabels[names]->m_bVisible = true;
        ++names;
    }

    // The box is drawn afresh: cleared to its key colour, the art for the
    // names (the two-name art also carries a single name), then the names.
    m_pBoxSurface->BeginPreDraw();
    m_pBoxSurface->EndPreDraw();
    IDirectDrawSurface4* box = m_pBoxSurface->m_pSurface;
    SpriteClass* art = names == 3 ? m_pThreeNamesArt : names >= 1 ? m_pTwoNamesArt : nullptr;
    if (art && box) art->draw(box);
    // The loop above stopped at the first missing label, so the labels below names all exist.
    for (int i = 0; i < names; ++i)
        if (box) m_pNameLabels[i]->draw(box);
    m_pBoxSurface->m_bVisible = true;
}

void PickPeopleBoxClass::Hide() {
    if (m_pBoxSurface) m_pBoxSurface->m_bVisible = false;
    for (LabelClass* label : m_pNameLabels)
        if (label) label->m_bVisible = false;
}
