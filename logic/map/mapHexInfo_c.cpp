#include "mapHexInfo_c.h"

#include "fileField.h"

signed char mapHexInfo_c::SetName(objectID_c name) {
    if (name.GetFullId() != 0 && (name.GetType() != Map || name.GetString() != idStrName)) return 0;
    m_name = name;
    return 1;
}

signed char mapHexInfo_c::SetOccupyYN(signed char occupy) {
    if (occupy != 0 && occupy != 1) return 0;
    m_occupyYN = occupy;
    return 1;
}

signed char mapHexInfo_c::LoadHexInfo(void* file) {
    using namespace fileField;
    fileHandle_c* f = AsFileHandle(file);
    bool ok = Read(f, m_terrain) && Read(f, m_elevation) && Read(f, m_road) && Read(f, m_occupyYN) &&
              Read(f, m_spare) && Read(f, m_name);
    return ok ? 1 : 0;
}

signed char mapHexInfo_c::SaveHexInfo(void* file) const {
    using namespace fileField;
    fileHandle_c* f = AsFileHandle(file);
    bool ok = Write(f, m_terrain) && Write(f, m_elevation) && Write(f, m_road) && Write(f, m_occupyYN) &&
              Write(f, m_spare) && Write(f, m_name);
    return ok ? 1 : 0;
}
