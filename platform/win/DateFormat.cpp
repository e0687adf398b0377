// Dates in the fixed English (United States) forms: the long date
// "Friday, September 01, 1939", the short date "9/1/1939", or a picture.
// The weekday is computed for any Gregorian date, never looked up.
#include <cstring>
#include <string>

#include "win/winapi.h"

namespace {

// Turns a calendar date into English text by walking a picture string of day, month and year
// fields. GetDateFormatA checks the date and buffer, chooses the picture, and has Weekday compute
// the index of the day name before Format builds the text. The name tables are indexed by month -
// 1 and by weekday from Sunday, so the range check must come first. The result reaches the caller
// only if it fits whole with its terminator.
const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// 1900 is a common year, 2000 a leap year.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// 0 = Sunday. Days from 1970-01-01 by the civil-calendar formula; that day
// was a Thursday.
int Weekday(int year, int month, int day) {
    // The year is counted from March, so a leap day comes last: January and February belong to the
    // year before, and mp runs from 0 for March to 11 for February.
    int y = month <= 2 ? year - 1 : year;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int mp = (month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 1939-09-01, era 4, yoe 339 and
    // doe 124000 give -11080; adding 4 and taking % 7 leaves -2, which becomes 5, Friday.
    long days = static_cast<long>(era) * 146097 + doe - 719468;
    long weekday = (days + 4) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

// Zeros fill up to width; a longer number is kept whole.
std::string Number(int value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width) {
        text.insert(text.begin(), '0');
    }
    return text;
}

// Runs of d, M and y are fields (by their length); text in single quotes is
// kept ('' is one quote); anything else is kept as it is.
std::string Format(const char* picture, int year, int month, int day, int weekday) {
    std::string out;
    for (const char* p = picture; *p != '\0';) {
        char c = *p;
        if (c == '\'' && p[1] == '\'') {
            out.push_back('\'');
            p += 2;
            continue;
        }
        if (c == '\'') {
            ++p;
            // An unclosed quote takes the rest of the picture as literal text.
            while (*p != '\0') {
                if (*p == '\'' && p[1] == '\'') {
                    out.push_back('\'');
                    p += 2;
                } else if (*p == '\'') {
                    ++p;
                    break;
                } else {
                    out.push_back(*p++);
                }
            }
            continue;
        }
        if (c != 'd' && c != 'M' && c != 'y') {
            out.push_back(c);
            ++p;
            continue;
        }
        int run = 0;
        while (p[run] == c) {
            ++run;
        }
        p += run;
        if (c == 'd') {
            out += run == 1   ? Number(day, 1)
                   : run == 2 ? Number(day, 2)
                   : run == 3 ? std::string(kDays[weekday], 3)
                              : std::string(kDays[weekday]);
        } else if (c == 'M') {
            out += run == 1   ? Number(month, 1)
                   : run == 2 ? Number(month, 2)
                   : run == 3 ? std::string(kMonths[month - 1], 3)
                              : std::string(kMonths[month - 1]);
        } else {
            // 2005 gives 5 for y, 05 for yy, 2005 for yyy and yyyy, and 02005 for yyyyy.
            out += run <= 2 ? Number(year % 100, run) : Number(year, run >= 5 ? run : 4);
        }
    }
    return out;
}

}  // namespace

int GetDateFormatA(LCID /*locale*/, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out, int size) {
    SYSTEMTIME today = {};
    if (date == nullptr) {
        GetLocalTime(&today);
        date = &today;
    }
    int year = date->wYear;
    int month = date->wMonth;
    int day = date->wDay;
    // Month is tested before DaysInMonth uses it as an index. The wDayOfWeek of the date is not
    // consulted.
    if (size < 0 || (size > 0 && out == nullptr) || year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* picture = format;
    if (picture == nullptr) {
        picture = (flags & DATE_LONGDATE) ? "dddd, MMMM dd, yyyy" : "M/d/yyyy";
    }
    std::string text = Format(picture, year, month, day, Weekday(year, month, day));
    int needed = static_cast<int>(text.size()) + 1;
    // A size of 0 asks for the length: 9/1/1939 has 8 characters and gives 9, counting the
    // terminator.
    if (size == 0) {
        return needed;
    }
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(out, text.c_str(), static_cast<size_t>(needed));
    return needed;
}
