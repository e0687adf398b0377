// Fuzz entry point: a compiled text file in memory. The reader keeps only
// records wholly inside the bytes, so writing the table again gives a prefix
// of what was read, up to the count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TFXStringTableClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFXStringTableClass table;
    table.AppendCompiledBytes(data, size);
    const int32_t count = table.GetStringCount();
    if (size < 4) {
        if (count != 0) std::abort();
        return 0;
    }
    if (count > static_cast<int32_t>((size - 4) / 5)) std::abort();
    const std::vector<uint8_t> compiled = table.CompiledBytes();
    // The records read are the file's own bytes; only the count may differ.
    if (compiled.size() > size) std::abort();
    if (std::memcmp(compiled.data() + 4, data + 4, compiled.size() - 4) != 0) std::abort();
    for (int32_t k = 0; k < count; ++k) {
        objectID_c id(0u);
        table.LastStringAccessedIdx = k - 1;
        if (k > 0 && !table.GetNextText(&id)) std::abort();
    }
    return 0;
}
