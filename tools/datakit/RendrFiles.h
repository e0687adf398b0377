// The render engine's files: the terrain mesh of every art map (RendrArt/
// <art>Mesh.NIF, the name the engine builds from a scenario's art name) and
// the engine's own art (RendrArt/Terrain.bmp and Counters.bmp), written with
// the engine's writers and read back with its readers.
#pragma once

#include <string>
#include <vector>

namespace datakit {

struct Manifest;
struct GameDataSet;

// Checks the manifest's render-engine lines against what the engine writes
// (before anything is painted).
void CheckRendrLines(const Manifest& manifest);

// Writes the meshes from the staged art maps and the engine's art into the
// staging folder; the files written, as paths below the program folder.
std::vector<std::string> WriteRendrFiles(const Manifest& manifest, const std::string& stageRoot);

// Reads every mesh back as the engine does and compares it with the art map
// it was made from; loads the engine's art as the engine does.
void VerifyRendrFiles(const Manifest& manifest, const GameDataSet& gameData, const std::string& stageRoot);

}  // namespace datakit
