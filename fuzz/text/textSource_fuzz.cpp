// Fuzz entry point: a text source in memory. Every entry read must come back
// whole through the compiled form, and no lookup may show a box.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TFXStringTableClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFXStringTableClass table;
    table.AppendSourceText(reinterpret_cast<const char*>(data), size, XC);
    table.SortStrings();
    const int32_t count = table.GetStringCount();
    if (count > static_cast<int32_t>(size)) std::abort();  // every entry takes bytes

    const std::vector<uint8_t> compiled = table.CompiledBytes();
    TFXStringTableClass again;
    again.AppendCompiledBytes(compiled.data(), compiled.size());
    if (again.GetStringCount() != count) std::abort();
    if (again.CompiledBytes() != compiled) std::abort();

    std::vector<objectID_c> ids;
    objectID_c id(0u);
    for (const char* text = table.GetFirstTextAtOrAfter(&id); text; text = table.GetNextText(&id)) {
        if (id.GetOwner() != XC || std::strlen(text) > size) std::abort();
        ids.push_back(id);
    }
    if (static_cast<int32_t>(ids.size()) != count) std::abort();
    for (objectID_c each : ids)
        if (!table.SoftGetText(each)) std::abort();
    return 0;
}
