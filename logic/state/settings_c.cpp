#include "settings_c.h"

#include "fileField.h"

settings_c::settings_c()
    : m_showAir(0),
      m_stratMap(0),
      m_hiddenOn(1),
      m_supplyOn(1),
      m_weatherOn(1),
      m_showOpponentsMove(1),
      m_showTerrain(0) {}

signed char settings_c::SaveGameSettings(void* file) const {
    const signed char bytes[kFileSize] = {m_showAir,   m_stratMap,          m_hiddenOn,   m_supplyOn,
                                          m_weatherOn, m_showOpponentsMove, m_showTerrain};
    return fileField::WriteBlock(AsFileHandle(file), bytes, kFileSize) ? 1 : 0;
}

signed char settings_c::LoadGameSettings(void* file) {
    signed char bytes[kFileSize];
    if (!fileField::ReadBlock(AsFileHandle(file), bytes, kFileSize)) return 0;
    m_showAir = bytes[0];
    m_stratMap = bytes[1];
    m_hiddenOn = bytes[2];
    m_supplyOn = bytes[3];
    m_weatherOn = bytes[4];
    m_showOpponentsMove = bytes[5];
    m_showTerrain = bytes[6];
    return 1;
}
