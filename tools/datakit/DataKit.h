// The data kit: writes the whole sample data set from the sources under
// data/ into a program folder, then loads every file it wrote back through
// the game's own readers. A source that would give a file the readers reject
// is refused with its file and line (SourceError), before anything is left
// half-written in the program folder.
#pragma once

#include <string>
#include <vector>

namespace datakit {

struct KitOptions {
    std::string dataDir;     // the sources: data/
    std::string programDir;  // the program folder the game runs from
};

struct KitResult {
    // Every file written, as a path below the program folder ("2DArt/x.bmz").
    std::vector<std::string> files;
};

// Throws SourceError (a std::runtime_error) on the first fault.
KitResult RunDataKit(const KitOptions& options);

}  // namespace datakit
