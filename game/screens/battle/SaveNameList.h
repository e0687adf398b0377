// The saved games of a save folder as a list box shows them: the base names
// of the "<name>.sav" files found there, each list item keeping its own copy
// of its name beside its shown text (a shown text may be cut to the row). The
// save-game popup and the load-game screen list their folders this way.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "win/wintypes.h"

class ListboxClass;
class ListElementClass;

// The base names of the "*.sav" files of a folder, in the order the file
// search returns them: each name cut at its first ".sav" (a file whose name
// holds ".sav" in other letters only is skipped), kept when it has 1 to
// maxLength characters.
std::vector<std::string> FindSaveNames(const std::string& folder, size_t maxLength);

// The "<folder><name>.sav" path of a plain save name; empty for a name that
// is not plain, so that no name can reach outside its folder.
std::string SavePathOf(const std::string& folder, const std::string& name);

class saveNameList_c {
public:
    explicit saveNameList_c(ListboxClass* list = nullptr) : m_pList(list) {}

    // Empties the list and fills it with the folder's saves, each added last
    // and made current, in the unchosen colour; not repainted.
    void Fill(const std::string& folder, size_t maxLength, COLORREF colour);
    // The name an item stands for; null for an item of no save.
    const std::string* NameOf(const ListElementClass* item) const;
    // Takes the item out of the list and frees it with its name.
    void Remove(ListElementClass* item);
    // Forgets every name (the list itself stays as it is).
    void ForgetNames() { m_Names.clear(); }
    // The clicked list's previous current item in `plain`, its current one
    // in `chosen`; the current item's name, or null.
    const std::string* Highlight(COLORREF plain, COLORREF chosen);

    ListboxClass* m_pList;

private:
    std::map<const ListElementClass*, std::string> m_Names;
};
