// Scenario lines in list boxes.
#include "ScenarioPreview.h"

#include "ListboxClass.h"
#include "scenInfo_c.h"
#include "win/winapi.h"

// Adds scenario text to a list box and formats a scenario's date for it. The list wraps the text
// itself; the rows this added are then walked to trim leading blanks.
void AddScenarioLine(ListboxClass* list, const std::string& text) {
    if (text.empty()) {
        if (ListElementClass* item = list->AddItemLast()) list->SetText(item, " ");
        return;
    }
    // Marks where the old rows end, so that the trim leaves them alone; an empty list starts at
    // its first row.
    ListElementClass* before = list->m_pLast;
    list->MultiAddWordsLast(text.c_str());
    for (ListElementClass* item = before != nullptr ? before->m_pNext : list->m_pFirst; item != nullptr;
         item = item->m_pNext) {
        if (item->m_pText != nullptr && item->m_pText[0] == ' ' && item->m_pText[1] != '\0') {
            // Copied first, because it points into the text being replaced.
            const std::string rest(item->m_pText + 1);
            list->SetText(item, rest.c_str());
        }
    }
}

std::string ScenarioLongDate(const scenInfo_c& scenario) {
    SYSTEMTIME date{};
    // Years are stored as offsets from 1900: 44 becomes 1944.
    date.wYear = static_cast<WORD>(scenario.GetYear() + 1900);
    date.wMonth = static_cast<WORD>(scenario.GetMonth());
    date.wDay = static_cast<WORD>(scenario.GetDay());
    char text[260] = {};
    if (GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE | LOCALE_NOUSEROVERRIDE, &date, nullptr, text,
                       static_cast<int>(sizeof(text))) == 0)
        return "";
    return text;
}
