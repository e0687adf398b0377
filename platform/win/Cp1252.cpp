// Windows-1252 to and from UTF-8.
#include "win/Cp1252.h"

namespace tfxwin {
namespace {

// 0x80..0x9F; the rest of the upper half equals Latin-1.
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one, two or three bytes by the size of the code point. Three suffice because the values
// passed in stay at or below 0xFFFD; 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Inverse of CodePointOfCp1252. ASCII and 0xA0..0xFF stand for themselves, the rest is searched in
// kHigh: 0x0178 sits at index 31 and gives 0x9F. Code points 0x80..0x9F are not in the table and
// give -1.
int ByteOfCodePoint(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == cp) {
            return 0x80 + i;
        }
    }
    return -1;
}

}  // namespace

uint32_t CodePointOfCp1252(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHigh[byte - 0x80];
    }
    return byte;
}

std::string Utf8FromCp1252(std::string_view text) {
    std::string out;
    // A lower bound, since one byte can grow to three.
    out.reserve(text.size());
    for (char c : text) {
        uint32_t cp = CodePointOfCp1252(static_cast<uint8_t>(c));
        if (cp == 0) {
            cp = 0xFFFD;  // unused byte
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Cp1252FromUtf8(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        uint8_t lead = static_cast<uint8_t>(text[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            ++i;  // a stray continuation byte
            continue;
        }
        // The last byte needed is at i + extra. A sequence running past the end stops the
        // conversion, and what was converted so far is returned.
        if (i + extra >= text.size()) {
            break;  // cut short
        }
        bool valid = true;
        for (size_t k = 1; k <= extra; ++k) {
            uint8_t next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        // After a broken sequence only the lead byte is skipped, so the byte that broke it is read
        // again as a possible start: C3 41 drops C3 and keeps the A.
        i += valid ? extra + 1 : 1;
        int byte = valid ? ByteOfCodePoint(cp) : -1;
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
        }
    }
    return out;
}

}  // namespace tfxwin
