// The short movies the video screens play (Video/*.bik): title cards and a
// pan over the campaign map, drawn with the kit's painters and written with
// the movie library's own writer.
#pragma once

#include <cstdint>
#include <vector>

#include "Manifest.h"

namespace datakit {

// The movie file of one manifest movie line; its kind is intro, credits,
// bigmap or victory (with side=0 or 1).
std::vector<uint8_t> MakeMovie(const MovieEntry& movie);

}  // namespace datakit
