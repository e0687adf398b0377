// Loading every staged file back through the game's own readers: pictures
// through the drawing library's loader, texts through the text table,
// equipment, art maps, scenarios and campaigns through the rules library,
// zones through the profile reader, sounds, music and movies through the
// audio and movie libraries' readers (the render engine's files:
// RendrFiles.h).
// A file they take differently from what the kit meant is refused, with the
// source that made it.
#pragma once

#include <string>
#include <vector>

namespace datakit {

struct Manifest;
struct EquipmentTable;
struct GameDataSet;
struct TextSet;

// The game data and the texts (checked before any picture is painted).
void VerifyData(const Manifest& manifest, const EquipmentTable& equipment, const GameDataSet& gameData,
                const TextSet& texts, const std::string& stageRoot);
// The pictures, sounds, music and movies.
void VerifyMedia(const Manifest& manifest, const EquipmentTable& equipment, const GameDataSet& gameData,
                 const std::string& stageRoot);

// The checks the game's scenario check and its start-up path make on a
// scenario in the game state (loaded): its faults, one per line, empty when
// none. Kind flags and the base name come from the file.
std::vector<std::string> CheckLoadedScenario(const std::string& base, int players);

}  // namespace datakit
