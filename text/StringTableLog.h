// The library-wide logger handle that every table writes its trace lines
// through, and the one line format that names the five parts of an id.
#pragma once

#include <cstdint>

#include "Logger.h"
#include "objectID.h"

// Made by each table's constructor, replacing the one before.
extern int32_t gStringTableLogger;

// Logs format with owner, type, group, id and string of the id (five %d).
inline void LogIdParts(const char* format, objectID_c id) {
    Log(gStringTableLogger, format, static_cast<int>(id.GetOwner()), static_cast<int>(id.GetType()),
        static_cast<int>(id.GetGroup()), static_cast<int>(id.GetID()), static_cast<int>(id.GetString()));
}
