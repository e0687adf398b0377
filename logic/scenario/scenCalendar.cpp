// The scenario's calendar and weather: the date moves one day per turn, and
// the weather runs in spells of clear sky and fronts whose lengths and breaks
// depend on the latitude and the month.
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"

short scenInfo_c::DaysInMonth(short month, short year) {
    static constexpr short kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) month = 1;  // a date read from a file may be out of range
    if (month == 2 && year % 4 == 0) return 29;
    return kDays[month - 1];
}

short scenInfo_c::GetDaysInMonth() const { return DaysInMonth(m_month, m_year); }

void scenInfo_c::ChangeDate(short days) {
    for (; days > 0; --days) {
        ++m_day;
        if (m_day > GetDaysInMonth()) {
            m_day = 1;
            ++m_month;
            if (m_month > 12) {
                m_month = 1;
                ++m_year;
            }
        }
    }
    for (; days < 0; ++days) {
        --m_day;
        if (m_day < 1) {
            --m_month;
            if (m_month < 1) {
                m_month = 12;
                --m_year;
            }
            m_day = GetDaysInMonth();
        }
    }
}

namespace {

// By latitude, then month 1..12: clear-spell base, front base, and the two
// percentages that break the sky during a front. (The table's fifth value,
// always 0, is not used.)
constexpr scenInfo_c::weatherRow_t kWeather[kNumLatitudes * 12] = {
    {5, 5, 60, 10},  {3, 6, 60, 20},  {5, 5, 50, 20},  {5, 5, 40, 25}, {10, 5, 30, 25}, {12, 4, 20, 25},
    {12, 4, 30, 20}, {12, 4, 20, 15}, {10, 5, 30, 20}, {5, 5, 40, 30}, {4, 5, 50, 20},  {5, 5, 60, 10},
    {6, 5, 50, 10},  {7, 4, 50, 20},  {8, 4, 40, 20},  {8, 4, 50, 25}, {11, 3, 40, 20}, {13, 3, 20, 20},
    {13, 3, 20, 20}, {13, 4, 20, 15}, {11, 4, 20, 15}, {8, 4, 40, 20}, {7, 4, 60, 10},  {6, 5, 30, 10},
    {7, 4, 60, 10},  {7, 4, 40, 10},  {8, 4, 50, 10},  {7, 4, 60, 15}, {9, 4, 50, 20},  {11, 3, 40, 15},
    {13, 2, 60, 5},  {13, 2, 50, 5},  {12, 4, 40, 20}, {7, 4, 60, 25}, {7, 4, 50, 20},  {7, 5, 40, 10},
    {3, 7, 70, 10},  {4, 6, 70, 20},  {5, 5, 50, 20},  {5, 5, 50, 25}, {10, 5, 40, 25}, {12, 5, 30, 20},
    {12, 5, 30, 20}, {12, 5, 30, 20}, {10, 5, 40, 20}, {5, 5, 50, 15}, {4, 6, 60, 10},  {3, 7, 70, 20},
};

}  // namespace

scenInfo_c::weatherRow_t scenInfo_c::WeatherRow(latitude_e latitude, short month) {
    int l = (latitude >= 0 && latitude < kNumLatitudes) ? latitude : 0;
    int m = (month >= 1 && month <= 12) ? month : 1;
    return kWeather[(m - 1) + 12 * l];
}

void scenInfo_c::SetFrontDuration(short base) {
    int d = (quorGetPointer_c().Random()->RollDice(4, base) - 2) / 2;
    const int low = base / 2;
    const int high = 2 * base - base / 2;
    if (d > high) d = high;
    if (d < low) d = low;
    // The spell length is one byte; a base read from a file must not wrap it.
    if (d < 0) d = 0;
    if (d > 255) d = 255;
    m_frontDuration = static_cast<uint8_t>(d);
}

void scenInfo_c::InitWeather() {
    if (m_front != skyClear) m_front = GetGroundCondition() == groundFrozen ? skyFrozenFront : skyFront;
    if (quorGetPointer_c().GameInfo()->GetGameTurn() != 0) SetFrontDuration(m_frontDuration);
    if (m_sky != skyBroken) m_sky = m_front;
}

void scenInfo_c::AlterWeather() {
    quorGetPointer_c access;
    if (access.GameInfo()->GetGameTurn() == 1) {
        InitWeather();
        return;
    }
    const weatherRow_t row = WeatherRow(GetLatitude(), GetMonth());
    if (m_frontDuration > 0) --m_frontDuration;
    if (m_frontDuration == 0) {
        if (m_front != skyClear) {
            m_front = skyClear;
            SetFrontDuration(row.clearBase);
        } else {
            m_front = GetGroundCondition() == groundFrozen ? skyFrozenFront : skyFront;
            SetFrontDuration(row.frontBase);
        }
    }
    m_sky = m_front;
    if (m_front != skyClear) {
        random_c* dice = access.Random();
        if (dice->RollDice(1, 100) > row.breakAbove)
            m_sky = dice->RollDice(1, 100) > row.brokenAbove ? skyBroken : skyClear;
    }
}
