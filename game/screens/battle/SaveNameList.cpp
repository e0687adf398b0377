// Save folders listed into list boxes.
#include "SaveNameList.h"

#include "ListboxClass.h"
#include "win/fileutil.h"
#include "win/winapi.h"

// Turns the .sav files of a folder into list items and remembers each item's name in a map keyed
// by the item's pointer. FindSaveNames feeds Fill, Highlight and NameOf read the map back, and
// SavePathOf builds the path for a name. Items and map entries must go together, because a key is
// only meaningful while its item lives.
std::vector<std::string> FindSaveNames(const std::string& folder, size_t maxLength) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder + "*.sav").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE || search == nullptr) return names;
    do {
        const std::string leaf = found.cFileName;
        const size_t cut = leaf.find(".sav");
        // "a.sav.sav" gives "a", while ".sav" is cut at 0 and skipped.
        if (cut != std::string::npos && cut >= 1 && cut <= maxLength) names.push_back(leaf.substr(0, cut));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string SavePathOf(const std::string& folder, const std::string& name) {
    if (!IsPlainFileName(name.c_str())) return std::string();
    return folder + name + ".sav";
}

void saveNameList_c::Fill(const std::string& folder, size_t maxLength, COLORREF colour) {
    m_Names.clear();
    if (m_pList == nullptr) return;
    m_pList->Clear();
    for (const std::string& name : FindSaveNames(folder, maxLength)) {
        ListElementClass* item = m_pList->AddItemLast();
        if (item == nullptr) break;  // the list is full
        item->m_crText = colour;
        m_pList->SetCurrentItem(item);
        m_pList->SetText(item, name.c_str());
        m_Names[item] = name;
    }
}

const std::string* saveNameList_c::NameOf(const ListElementClass* item) const {
    auto found = m_Names.find(item);
    return found != m_Names.end() ? &found->second : nullptr;
}

void saveNameList_c::Remove(ListElementClass* item) {
    if (m_pList == nullptr || item == nullptr) return;
    // The entry goes first, while the pointer that is its key is still valid.
    m_Names.erase(item);
    m_pList->DeleteItem(item);
}

const std::string* saveNameList_c::Highlight(COLORREF plain, COLORREF chosen) {
    if (m_pList == nullptr) return nullptr;
    // Plain is set before chosen, so an item that is both previous and current ends up chosen.
    if (m_pList->m_pPrevCurrent != nullptr) m_pList->m_pPrevCurrent->m_crText = plain;
    if (m_pList->m_pCurrent == nullptr) return nullptr;
    m_pList->m_pCurrent->m_crText = chosen;
    return NameOf(m_pList->m_pCurrent);
}
