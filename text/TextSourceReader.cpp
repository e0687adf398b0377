// The reader of the text sources, one per owner ("<owner>text.ini"):
//   [Type:NN]          a section: type name, group number
//   IDnn:s=text        an entry: id number, string number, the text to the
//                      end of its line less trailing white space
//   # ...              a comment line, met between headers and entries
// The character '[' always ends what is being scanned and starts a header.
// Numbers are read as atoi reads them. The whole file is read into one
// NUL-terminated buffer and scanned in place; no scan passes that NUL.
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "StringTableLog.h"
#include "TFXStringTableClass.h"
#include "WholeFile.h"
#include "win/winapi.h"

namespace {

// The scanner: from p, the first place where token starts, or the first NUL
// or '[' met on the way. A '#' reached while moving on skips the rest of its
// line. p must point into a NUL-terminated text; the result never lies past
// that NUL.
const char* Find(const char* p, const char* token) {
    const size_t length = std::strlen(token);
    for (;;) {
        if (*p == '\0' || *p == '[') return p;
        if (*p != token[0]) {
            for (;;) {
                ++p;
                if (*p == '\0' || *p == '[') return p;
                if (*p == '#') {
                    while (*p != '\0' && *p != '\n') ++p;
                    if (*p == '\0') return p;
                }
                if (*p == token[0]) break;
            }
        }
        if (std::strncmp(p, token, length) == 0) return p;
        ++p;
    }
}

// atoi: leading white space, an optional sign, then decimal digits; 0 when
// there are none. Stops at the first other character, so never passes the NUL.
int ReadNumber(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value <= INT_MAX) value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool IsTrailingSpace(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

idType_e TFXStringTableClass::FindSectionType(const char* name, size_t length) {
    for (unsigned type = Interface; type <= Unused20; ++type) {
        const char* candidate = IdTypeName(type);
        if (std::strlen(candidate) == length && std::memcmp(candidate, name, length) == 0)
            return static_cast<idType_e>(type);
    }
    return Invalid;
}

void TFXStringTableClass::ParseSource(const char* text, idOwner_e owner) {
    const char* p = text;
    while (*p != '\0') {
        // Section header.
        const char* h = Find(p, "[");
        if (*h == '\0') break;
        const char* c = Find(h + 1, ":");
        idType_e type = Invalid;
        unsigned char group = 0;
        if (*c == ':') {
            type = FindSectionType(h + 1, static_cast<size_t>(c - (h + 1)));
            group = static_cast<unsigned char>(ReadNumber(c + 1));
            p = c + 1;
        } else {
            // A header without a colon before the next header or the end:
            // type 0, group 0, and the next header stays a header.
            p = c;
        }
        // Entries of the section.
        while (*p != '\0') {
            p = Find(p, "\n");
            if (*p == '[' || *p == '\0') break;
            p = Find(p, "ID");
            if (*p == '[' || *p == '\0') break;
            const int id = ReadNumber(p + 2);
            c = Find(p, ":");
            if (*c != ':') {  // an entry cut short by a header or the end
                p = c;
                break;
            }
            const int str = ReadNumber(c + 1);
            const char* e = Find(c, "=");
            if (*e != '=') {
                p = e;
                break;
            }
            const char* start = e + 1;
            // A '[' in a text ends it just after the '['. The scan for the end of
            // the line then goes on behind it, so the rest of the line is skipped
            // (a second '[' there would open a header) and the next line is read
            // as an entry of the same section.
            const char* x = Find(start, "\n");
            while (IsTrailingSpace(*x)) --x;  // stops on the '=' at the latest
            objectID_c oid;
            oid.SetIdByParts(owner, type, group, static_cast<unsigned short>(id), static_cast<idString_e>(str & 7));
            AppendRecord(oid, start, static_cast<size_t>(x + 1 - start));
            p = x + 1;
        }
    }
}

void TFXStringTableClass::AppendSourceText(const char* text, size_t size, idOwner_e owner) {
    std::string copy(text, size);  // the scanner needs the NUL after the last byte
    ParseSource(copy.c_str(), owner);
}

void TFXStringTableClass::LoadFile(const char* directory, int owner) {
    std::string fileName = std::string(directory) + IdOwnerName(static_cast<unsigned>(owner)) + "text.ini";
    Log(gStringTableLogger, "LoadFile(), szFileName=%s\n", fileName.c_str());
    HANDLE file =
        CreateFileA(fileName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) {
        MessageBoxA(nullptr, "File not found or could not be opened.\n", fileName.c_str(), MB_OK);
        return;
    }
    std::vector<char> buffer;  // the scanner needs the NUL after the last byte
    if (!textFiles::ReadWholeFileAndClose(file, buffer) || buffer.size() == 1) return;
    ParseSource(buffer.data(), static_cast<idOwner_e>(owner & 7));
}
