// The text sources of the game (Language/Current/<owner>text.ini): the
// authored texts under data/texts/ in the game's own source grammar, checked
// strictly, and the texts generated from the other sources (equipment names,
// leader names and birthplaces, scenario, place and campaign texts). The
// files are made by the text library's own source writer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "SourceText.h"
#include "objectID.h"

namespace datakit {

struct Manifest;
struct EquipmentTable;
struct GameDataSet;

struct TextEntry {
    objectID_c id;
    std::string text;
    SourcePlace where;
};

// An id the program asks for (data/texts/required.txt).
struct RequiredText {
    objectID_c id;
    SourcePlace where;
};

struct TextSet {
    std::map<std::string, std::string> files;  // path below the program folder -> contents
    std::vector<TextEntry> entries;            // every text written
    std::vector<RequiredText> required;
};

// Reads one authored source in the game's grammar; owner is its file's owner.
// Refuses what the game's reader would take differently from what it says:
// an unknown section, an entry outside a section, a '[' inside a text, a line
// that is not an entry, an id or string number out of range.
std::vector<TextEntry> ReadAuthoredSource(const std::string& path, const std::string& shownName, idOwner_e owner);

// Leader names and birthplaces from data/names.txt: for each nation n (1..5)
// the texts 100 (n - 1) .. 100 (n - 1) + 99 of type Leader, string 1 the
// name and string 2 "Town, Region", under owners XC and XD.
std::vector<TextEntry> LeaderTexts(const std::string& path, const std::string& shownName);
// The name of leader text number (0..499), for the leaders the kit places.
std::string LeaderName(const std::vector<TextEntry>& leaderTexts, int number);

TextSet BuildTexts(const Manifest& manifest, const EquipmentTable& equipment, const GameDataSet& gameData,
                   const std::string& dataDir);

}  // namespace datakit
