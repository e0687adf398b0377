// Authored and generated texts, merged and written with the text library's
// source writer.
#include "TextSources.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "EquipmentTable.h"
#include "GameDataFiles.h"
#include "Manifest.h"
#include "TFXStringTableClass.h"

namespace datakit {

namespace {

std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Stricter than ParseInt, which takes signs and leading blanks; used ahead of it to hold ids and
// groups to bare digits.
bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

// Works on raw lines instead of ReadSourceLines because quotes, blanks and '#' inside a text
// belong to the text. A section header sets type and group for the entries after it, until the
// next header; owner goes into every id.
std::vector<TextEntry> ReadAuthoredSource(const std::string& path, const std::string& shownName, idOwner_e owner) {
    const std::string all = ReadWholeFile(path);
    std::vector<TextEntry> out;
    // A type of -1 means no section has been seen yet; it differs from the 0 that FindSectionType
    // gives for an unknown name.
    int type = -1, group = 0;
    size_t start = 0;
    int number = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string raw = all.substr(start, end - start);
        start = end + 1;
        ++number;
        const SourcePlace where{shownName, number};
        const std::string line = Trimmed(raw);
        // A '#' starts a comment only as the first non-blank letter of a line; further along it is
        // part of the text.
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t colon = line.find(':'), close = line.find(']');
            // The first ']' must also be the last letter, so nothing may follow the header.
            // "[Leader:3]" gives the name Leader and the group 3.
            if (colon == std::string::npos || close == std::string::npos || close < colon || close != line.size() - 1)
                throw SourceError(where, "a section header is [Type:NN]");
            const std::string name = line.substr(1, colon - 1), groupText = line.substr(colon + 1, close - colon - 1);
            type = TFXStringTableClass::FindSectionType(name.c_str(), name.size());
            if (type == 0)
                throw SourceError(where, "unknown section type \"" + name + "\" (the game reads types 1..12)");
            if (!AllDigits(groupText)) throw SourceError(where, "the group of a section is a number");
            group = ParseIntIn(groupText, 0, 255, where, "group");
            continue;
        }
        if (type < 0) throw SourceError(where, "an entry before the first section");
        // IDnn:s=text
        size_t colon = line.find(':'), eq = line.find('=');
        // Only the first ':' and the first '=' divide the entry, so the text may hold both:
        // "ID12:1=Ready: go=now" is id 12, string 1, text "Ready: go=now". An '=' ahead of the
        // colon is refused.
        if (line.rfind("ID", 0) != 0 || colon == std::string::npos || eq == std::string::npos || eq < colon)
            throw SourceError(where, "an entry is IDnn:s=text");
        const std::string idText = line.substr(2, colon - 2), strText = line.substr(colon + 1, eq - colon - 1);
        if (!AllDigits(idText) || !AllDigits(strText)) throw SourceError(where, "an entry is IDnn:s=text");
        const int id = ParseIntIn(idText, 0, 2047, where, "text id");
        const int str = ParseIntIn(strText, 0, 7, where, "string number");
        // The text as the game reads it: from after '=' to the line end,
        // trailing blanks dropped, leading blanks kept.
        std::string text = raw.substr(raw.find('=') + 1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
        if (text.find('[') != std::string::npos)
            throw SourceError(where, "a text cannot hold '[': the game would start a section there");
        TextEntry e;
        // The casts to narrower types lose nothing, since group, id and string number were
        // range-checked above.
        e.id.SetIdByParts(owner, static_cast<idType_e>(type), static_cast<unsigned char>(group),
                          static_cast<unsigned short>(id), static_cast<idString_e>(str));
        e.text = text;
        e.where = where;
        out.push_back(std::move(e));
    }
    return out;
}

// Works in two passes: the first gathers the name lists of each nation, the second pairs them into
// 100 people per nation. A nation may have several nation lines; later ones add to the same lists,
// and errors about the lists name the last of them.
std::vector<TextEntry> LeaderTexts(const std::string& path, const std::string& shownName) {
    std::vector<TextEntry> out;
    struct NationNames {
        std::vector<std::string> first, last, town;
        SourcePlace where;
    };
    std::map<int, NationNames> nations;
    int nation = 0;
    for (const SourceLine& line : ReadSourceLines(path, shownName)) {
        const std::string& kind = line.words[0];
        if (kind == "nation") {
            static const char* const kCodes[] = {"", "US", "UK", "RS", "GE", "IT"};
            // Cleared first so that an unknown code is caught below and does not add names to the
            // nation before it.
            nation = 0;
            for (int i = 1; i <= 5; ++i)
                if (line.Word(1, "nation code") == kCodes[i]) nation = i;
            if (nation == 0) line.Fail("unknown nation " + line.words[1]);
            nations[nation].where = line.where;
            continue;
        }
        if (nation == 0) line.Fail("names before the first nation line");
        // The first word picks the list and the rest of the line is appended to it, one name per
        // word; a name with a blank in it has to be quoted.
        std::vector<std::string>* list = kind == "first"  ? &nations[nation].first
                                         : kind == "last" ? &nations[nation].last
                                         : kind == "town" ? &nations[nation].town
                                                          : nullptr;
        if (list == nullptr) line.Fail("expected nation, first, last or town");
        for (size_t i = 1; i < line.words.size(); ++i) {
            if (line.words[i].find('[') != std::string::npos) line.Fail("a name cannot hold '['");
            list->push_back(line.words[i]);
        }
    }
    for (int n = 1; n <= 5; ++n) {
        auto it = nations.find(n);
        if (it == nations.end()) throw SourceError(shownName + ": no names for nation " + std::to_string(n));
        const NationNames& names = it->second;
        // Ten by ten is the smallest pair of lists that can give 100 different full names, and the
        // pairing below does use each pair once at that size.
        if (names.first.size() < 10 || names.last.size() < 10 || names.town.empty())
            throw SourceError(names.where, "a nation needs at least 10 first names, 10 surnames and a town");
        std::set<std::string> seen;
        for (int k = 0; k < 100; ++k) {
            const size_t f = static_cast<size_t>(k) % names.first.size();
            // The k / size term moves the surname on by one each time the first names start over.
            // With ten of each, k = 3 gives surname 1 and k = 13 gives surname (91 + 1) % 10 = 2;
            // without the term both would be first name 3 with surname 1.
            const size_t l =
                (static_cast<size_t>(k) * 7 + static_cast<size_t>(k) / names.first.size()) % names.last.size();
            std::string name = names.first[f] + " " + names.last[l];
            if (name.size() > 29) throw SourceError(names.where, "the name \"" + name + "\" is longer than 29 letters");
            // Some list lengths make the pairing repeat even when no name is listed twice: with 10
            // first names and 71 surnames, k = 10 gives (70 + 1) % 71 = 0, the same pair as k = 0.
            // A change to the formula or the lists is caught here.
            if (!seen.insert(name).second)
                throw SourceError(names.where, "the lists give the name \"" + name + "\" twice; add names");
            // Towns may repeat and are taken in steps of three, wrapping round: with ten towns, k
            // = 4 takes town 12 % 10 = 2.
            const std::string town = names.town[(static_cast<size_t>(k) * 3) % names.town.size()];
            // Gives each nation its own block of 100 numbers: nation 3 with k = 7 is 207, and the
            // last is 499.
            const unsigned short number = static_cast<unsigned short>(100 * (n - 1) + k);
            // Both owners get the same name and town under the same number, so each person makes
            // four entries.
            for (idOwner_e owner : {XC, XD}) {
                out.push_back({objectID_c(owner, Leader, 0, number, idStrName), name, names.where});
                out.push_back({objectID_c(owner, Leader, 0, number, idStrSecond), town, names.where});
            }
        }
    }
    return out;
}

// Looks only at the XD copy, which is enough because LeaderTexts writes the same name under XC.
// The search is linear, and a number with no entry gives an empty string.
std::string LeaderName(const std::vector<TextEntry>& leaderTexts, int number) {
    const objectID_c id(XD, Leader, 0, static_cast<unsigned short>(number), idStrName);
    for (const TextEntry& e : leaderTexts)
        if (e.id == id) return e.text;
    return {};
}

// Gathers entries from the authored files, the equipment and the game data, checks them together,
// then has the table produce the files. The required ids are only collected here, not compared
// with the entries.
TextSet BuildTexts(const Manifest& manifest, const EquipmentTable& equipment, const GameDataSet& gameData,
                   const std::string& dataDir) {
    TextSet set;
    const std::string folder = dataDir + "/" + manifest.textFolder;
    for (int owner = 0; owner < 7; ++owner) {
        const std::string file = std::string(IdOwnerName(static_cast<unsigned>(owner))) + "text.ini";
        const std::string path = folder + "/" + file;
        // An owner without an authored file is not an error; its texts may come from the generated
        // sources alone.
        if (!std::filesystem::exists(path)) continue;
        std::vector<TextEntry> entries =
            ReadAuthoredSource(path, manifest.textFolder + "/" + file, static_cast<idOwner_e>(owner));
        set.entries.insert(set.entries.end(), entries.begin(), entries.end());
    }
    for (const EquipmentRecord& r : equipment.records) {
        set.entries.push_back({r.record.GetName(), r.name, r.where});
        // An empty description falls back to the name, so every equipment record has both texts.
        set.entries.push_back({r.record.GetDescription(), r.description.empty() ? r.name : r.description, r.where});
    }
    set.entries.insert(set.entries.end(), gameData.texts.begin(), gameData.texts.end());

    // One text per id: a second one is a fault of the sources.
    std::map<uint32_t, const TextEntry*> byId;
    // byId keeps pointers into set.entries, so nothing may be added to that vector while the map
    // is in use.
    for (const TextEntry& e : set.entries) {
        // emplace leaves an existing record alone, so on a clash it still points to the first text
        // and the message can name both places.
        auto [it, fresh] = byId.emplace(e.id.GetFullId(), &e);
        if (!fresh)
            throw SourceError(e.where, "the text " + std::string(IdTypeName(e.id.GetType())) + ":" +
                                           std::to_string(e.id.GetGroup()) + " ID" + std::to_string(e.id.GetID()) +
                                           ":" + std::to_string(e.id.GetString()) + " is also given at " +
                                           it->second->where.file + ":" + std::to_string(it->second->where.line));
        // Checked again for every entry, because equipment and game data texts have not passed
        // through ReadAuthoredSource. A line end would break the one-line form of an entry.
        if (e.text.find_first_of("[\r\n") != std::string::npos)
            throw SourceError(e.where, "a text cannot hold '[' or a line end");
    }
    // The table is filled in one go from the compiled form (count, then id
    // and text with its NUL per record) and sorted once.
    std::vector<uint8_t> compiled(4, 0);
    // Appends the low byte first: 0x01020304 is stored as 04 03 02 01.
    auto put32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) compiled.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    const uint32_t count = static_cast<uint32_t>(set.entries.size());
    // Fills the four bytes set aside at the front, in the same low-byte-first order; put32 cannot
    // be used because it appends.
    for (int k = 0; k < 4; ++k) compiled[static_cast<size_t>(k)] = static_cast<uint8_t>(count >> (8 * k));
    for (const TextEntry& e : set.entries) {
        // One record is the four id bytes, the letters and a NUL, so the text "Hi" takes seven
        // bytes.
        put32(e.id.GetFullId());
        compiled.insert(compiled.end(), e.text.begin(), e.text.end());
        compiled.push_back(0);
    }
    TFXStringTableClass table;
    table.AppendCompiledBytes(compiled.data(), compiled.size());
    table.SortStrings();
    // Every owner from 0 to 6 gets a file in the set, even one that had no authored source.
    for (int owner = 0; owner < 7; ++owner)
        set.files[std::string(kTextFolder) + "/" + IdOwnerName(static_cast<unsigned>(owner)) + "text.ini"] =
            table.SourceText(owner);

    // The ids the program asks for.
    const std::string requiredPath = folder + "/required.txt";
    // Unlike the authored files this one must exist, since ReadSourceLines throws when it cannot
    // be read. A line reads: owner, type, group, then ids, with an optional string= that defaults
    // to 1.
    for (const SourceLine& line : ReadSourceLines(requiredPath, manifest.textFolder + "/required.txt")) {
        line.CheckAttrs({"string"});
        int owner = -1;
        for (int o = 0; o < 8; ++o)
            if (line.Word(0, "owner") == IdOwnerName(static_cast<unsigned>(o))) owner = o;
        if (owner < 0) line.Fail("unknown owner " + line.words[0]);
        const std::string& typeName = line.Word(1, "type");
        idType_e type = TFXStringTableClass::FindSectionType(typeName.c_str(), typeName.size());
        if (type == 0) line.Fail("unknown type " + typeName);
        const int group = ParseIntIn(line.Word(2, "group"), 0, 255, line.where, "group");
        const int str = ParseIntIn(line.Attr("string", "1"), 0, 7, line.where, "string");
        if (line.words.size() < 4) line.Fail("missing ids");
        // Ids may be spread over several words, each a comma list of numbers and ranges: "1,4-6 9"
        // asks for 1, 4, 5, 6 and 9.
        for (size_t w = 3; w < line.words.size(); ++w)
            for (const std::string& item : SplitList(line.words[w])) {
                int a = 0, b = 0;
                // Any '-' marks a range, so "-5" is read as a range with an empty start and
                // refused by ParseInt.
                if (item.find('-') != std::string::npos) {
                    ParsePair(item, '-', &a, &b, line.where, "id range");
                } else {
                    a = b = ParseInt(item, line.where, "id");
                }
                // Testing the low end of a and the high end of b is enough, because b < a is
                // refused too; a single id has a equal to b.
                if (a < 0 || b > 2047 || b < a) line.Fail("bad id range " + item);
                // A range is written out as one entry per id, all carrying the place of the line
                // that asked for them.
                for (int id = a; id <= b; ++id)
                    set.required.push_back(
                        {objectID_c(static_cast<idOwner_e>(owner), type, static_cast<unsigned char>(group),
                                    static_cast<unsigned short>(id), static_cast<idString_e>(str)),
                         line.where});
            }
    }
    return set;
}

}  // namespace datakit
