// Whole-file reads for the engine's data (mesh, art map, equipment, art),
// through the platform's files so names match whatever their case on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rendr {

// Reads at most maxBytes of the file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// folder + name, with a '/' between them unless the folder already ends in a
// separator (the program passes folders ending in '\').
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace rendr
