/*
 * Holds the display and rule options and stores them as a block of signed bytes in the order
 * Fields gives, so that order is the file layout.
 */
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
    signed char bytes[kFileSize];
    std::apply(
        [&bytes](const auto&... option) {
            size_t i = 0;
            ((bytes[i++] = option), ...);
        },
        Fields(*this));
    return fileField::WriteBlock(AsFileHandle(file), bytes, kFileSize) ? 1 : 0;
}

signed char settings_c::LoadGameSettings(void* file) {
    signed char bytes[kFileSize];
    // The whole block is read before an option is assigned, so a failed read changes nothing.
    if (!fileField::ReadBlock(AsFileHandle(file), bytes, kFileSize)) return 0;
    std::apply(
        [&bytes](auto&... option) {
            size_t i = 0;
            ((option = bytes[i++]), ...);
        },
        Fields(*this));
    return 1;
}
