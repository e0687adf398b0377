// Lines about a scenario in the list boxes that show them: the briefing page
// of the results screen and the preview of the load-game screen.
#pragma once

#include <string>

class ListboxClass;
class scenInfo_c;

// One line, wrapped into as many rows as it needs (a row that the wrap began
// with the blank it broke at loses that blank); an empty line is one blank
// row.
void AddScenarioLine(ListboxClass* list, const std::string& text);

// The long date of the scenario, as the system writes it; empty when it
// cannot be formatted.
std::string ScenarioLongDate(const scenInfo_c& scenario);
