/*
 * Checks values before they go into a hex record, and loads and saves the record through one
 * shared field list, so both directions keep the same order.
 */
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

namespace {

template <class Stream, class Cell>
bool HexInfoFields(Stream& s, Cell& c) {
    return s(c.m_terrain, c.m_elevation, c.m_road, c.m_occupyYN, c.m_spare, c.m_name).Ok();
}

}  // namespace

signed char mapHexInfo_c::LoadHexInfo(void* file) {
    // Comes before the read, so even a load that fails partway makes cached lines of sight stale.
    NoteArtMapChanged();
    fileField::reader_c in(AsFileHandle(file));
    return HexInfoFields(in, *this) ? 1 : 0;
}

signed char mapHexInfo_c::SaveHexInfo(void* file) const {
    fileField::writer_c out(AsFileHandle(file));
    return HexInfoFields(out, *this) ? 1 : 0;
}
