// The small scene of the golden images: around the sample map's town, units
// of both sides and every kind of mark, a highlight, key hexes and flags, and
// a move under way along its path, with console, chat and cursor images.
#pragma once

#include "engineFixture.h"

namespace goldenScene {

// Builds the scene on the fixture's engine; the clock is left where the
// moving unit is half way along its second section.
void Build(EngineFixture& f);

// The console, chat and cursor pictures handed over (made on the engine's
// own DirectDraw object, colour-keyed as the program's canvases are).
void HandOverImages(EngineFixture& f);

}  // namespace goldenScene
