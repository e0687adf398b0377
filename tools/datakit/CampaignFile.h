// The campaign files (GameData/TFXCmpn<n>.cmp): a campaign's graph of
// scenarios read from its source, built in the rules library's campaign
// definition through its setters and written with its own writer, and its
// texts (name, description, the briefings of every link).
//
// Source lines (data/campaigns/*.txt):
//   campaign <n> nation=<US|UK|RS|GE> side=<0|1>
//   name "<text>"               the campaign's name, also the general's default name
//   description "<text>"
//   scenarios <number> ...      the campaign's scenarios, in record order
//   start 1 scenario=<s> zone=<z> brief="<text>"
//   link <from> <1|5> scenario=<s> zone=<z> brief="<text>" scenbrief="<text>"
//        [promotions=<0..10>] [updatekits=1] [refill=1 | noequip=1 | bonus=<n>:<class>:<rarity>;...]
// A link's number is that of the outcome it follows: 1 after a win at the
// higher level, 5 after a win at the lower one.
#pragma once

#include <string>

#include "GameDataFiles.h"

namespace datakit {

struct DataFileEntry;

// The campaign number of a file name of the program's pattern
// "TFXCmpn%d.cmp"; 0 when the name is not of it.
int CampaignNumberOfFileName(const std::string& name);

// Reads the campaign source of a manifest line and builds its file, checked
// against the scenarios and zones already built; its texts join set.texts.
CampaignBuilt BuildCampaign(const DataFileEntry& entry, const std::string& path, GameDataSet& set);

// The campaign's scenario id of a scenario number, as the campaign history
// records the scenarios played.
objectID_c CampaignScenarioId(int number);

}  // namespace datakit
