// The scenario calendar: moving the date by days, month lengths and the
// checked date fields.
#include <gtest/gtest.h>

#include "scenInfo_c.h"

namespace {

// Years are two digits, so 40 and 44 are leap years and 41 is not.
struct date_t {
    short day, month, year;
};

struct dateCase_t {
    date_t from;
    short days;
    date_t to;
};

TEST(CalendarTest, ChangeDateTable) {
    // Steps go both ways across month and year ends. From 1 January 40, 366 days are needed to
    // reach 1 January 41, because 29 February 40 lies between.
    const dateCase_t cases[] = {
        {{31, 12, 41}, 1, {1, 1, 42}}, {{1, 3, 40}, -1, {29, 2, 40}},  {{1, 1, 42}, -1, {31, 12, 41}},
        {{28, 2, 41}, 1, {1, 3, 41}},  {{28, 2, 40}, 1, {29, 2, 40}},  {{30, 4, 43}, 1, {1, 5, 43}},
        {{5, 5, 40}, 0, {5, 5, 40}},   {{5, 5, 40}, 31, {5, 6, 40}},   {{1, 3, 41}, -1, {28, 2, 41}},
        {{1, 1, 40}, 366, {1, 1, 41}}, {{1, 1, 42}, -365, {1, 1, 41}}, {{31, 12, 46}, 1, {1, 1, 47}},
    };
    for (const dateCase_t& c : cases) {
        // The fields are written and read directly because the getters replace out-of-range
        // values: the last row ends in year 47, which GetYear would report as 40.
        scenInfo_c s;
        s.m_day = c.from.day;
        s.m_month = c.from.month;
        s.m_year = c.from.year;
        s.ChangeDate(c.days);
        EXPECT_EQ(s.m_day, c.to.day) << c.from.day << "/" << c.from.month << "/" << c.from.year << " + " << c.days;
        EXPECT_EQ(s.m_month, c.to.month) << c.from.day << "/" << c.from.month << "/" << c.from.year;
        EXPECT_EQ(s.m_year, c.to.year) << c.from.day << "/" << c.from.month << "/" << c.from.year;
    }
}

TEST(CalendarTest, DaysInMonth) {
    const short common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (short m = 1; m <= 12; ++m) {
        EXPECT_EQ(scenInfo_c::DaysInMonth(m, 41), common[m - 1]);
        EXPECT_EQ(scenInfo_c::DaysInMonth(m, 44), m == 2 ? 29 : common[m - 1]);
    }
    scenInfo_c s;
    EXPECT_EQ(s.GetDaysInMonth(), 31);  // May
}

TEST(CalendarTest, DateFromAFileOutOfRangeNeverIndexesPastTheTable) {
    scenInfo_c s;
    s.m_day = 40;
    s.m_month = 0;
    s.m_year = 40;
    s.ChangeDate(1);  // day 41 is past any month: the month moves on
    // The day restarts at 1 and does not carry the excess over the month's length.
    EXPECT_EQ(s.m_day, 1);
    EXPECT_EQ(s.m_month, 1);
    s.m_month = 13;
    s.m_day = 1;
    // Stepping back from day 1 of month 13 lands on the last day of month 12.
    s.ChangeDate(-1);
    EXPECT_EQ(s.m_month, 12);
    EXPECT_EQ(s.m_day, 31);
    EXPECT_EQ(scenInfo_c::DaysInMonth(-3, 40), 31);
}

TEST(CalendarTest, CheckedDateFields) {
    scenInfo_c s;
    EXPECT_EQ(s.GetYear(), 40);
    // A setter returns 1 when it takes the value and 0 when it refuses it.
    EXPECT_EQ(s.SetYear(1940), 0);
    EXPECT_EQ(s.SetYear(46), 1);
    EXPECT_EQ(s.SetDay(32), 0);
    EXPECT_EQ(s.SetMonth(0), 0);
    EXPECT_EQ(s.SetMonth(12), 1);
    // Direct writes bypass the setters' checks. The getters then fall back to fixed defaults, not
    // the nearest valid value: month 13 reads as 1, not 12.
    s.m_day = 0;
    s.m_month = 13;
    s.m_year = 47;  // a date that ran past the last year
    EXPECT_EQ(s.GetDay(), 1);
    EXPECT_EQ(s.GetMonth(), 1);
    EXPECT_EQ(s.GetYear(), 40);
}

}  // namespace
