// The seven options of one game that change its rules or its display and
// travel with its saved game.
#pragma once

#include <cstdint>
#include <tuple>

class settings_c {
public:
    settings_c();

    signed char SetShowAirYN(signed char on) { return Store(m_showAir, on); }
    signed char SetStratMapYN(signed char on) { return Store(m_stratMap, on); }
    signed char SetHiddenOnYN(signed char on) { return Store(m_hiddenOn, on); }
    signed char SetSupplyOnYN(signed char on) { return Store(m_supplyOn, on); }
    signed char SetWeatherOnYN(signed char on) { return Store(m_weatherOn, on); }
    signed char SetShowOpponentsMoveYN(signed char on) { return Store(m_showOpponentsMove, on); }
    signed char SetShowTerrainYN(signed char on) { return Store(m_showTerrain, on); }

    signed char ShowAirYN() const { return m_showAir; }
    signed char ShowStratMapYN() const { return m_stratMap; }
    signed char HiddenOnYN() const { return m_hiddenOn; }
    signed char SupplyOnYN() const { return m_supplyOn; }
    signed char WeatherOnYN() const { return m_weatherOn; }
    signed char ShowOpponentsMoveYN() const { return m_showOpponentsMove; }
    signed char ShowTerrainYN() const { return m_showTerrain; }

    // The seven bytes in the order above, in one transfer; 1 when exactly
    // seven bytes moved. A short read leaves the options unchanged.
    signed char SaveGameSettings(void* file) const;
    signed char LoadGameSettings(void* file);

    static constexpr uint32_t kFileSize = 7;

private:
    // The options in their file order, one byte each.
    template <class Self>
    static auto Fields(Self& s) {
        return std::tie(s.m_showAir, s.m_stratMap, s.m_hiddenOn, s.m_supplyOn, s.m_weatherOn, s.m_showOpponentsMove,
                        s.m_showTerrain);
    }
    static signed char Store(signed char& field, signed char on) {
        if (on != 0 && on != 1) return 0;
        field = on;
        return 1;
    }

    signed char m_showAir;
    signed char m_stratMap;
    signed char m_hiddenOn;
    signed char m_supplyOn;
    signed char m_weatherOn;
    signed char m_showOpponentsMove;
    signed char m_showTerrain;
};
