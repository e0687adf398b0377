// Reading the kit's source files: lines of whitespace-separated words, with
// '#' comments, double-quoted words and key=value attributes. Every error
// names the source file and line, so a bad source is refused with a place a
// person can go to.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace datakit {

struct SourcePlace {
    std::string file;
    int line = 0;
};

// A refused source: "file:line: message".
class SourceError : public std::runtime_error {
public:
    SourceError(const SourcePlace& where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": " + message) {}
    explicit SourceError(const std::string& message) : std::runtime_error(message) {}
};

// One source line cut into words. A word "k=v" is also entered as an
// attribute; quoted parts keep their blanks and lose their quotes.
struct SourceLine {
    SourcePlace where;
    std::vector<std::string> words;
    std::map<std::string, std::string> attrs;
    std::vector<std::string> attrOrder;

    [[noreturn]] void Fail(const std::string& message) const { throw SourceError(where, message); }
    const std::string& Word(size_t i, const char* what) const;
    bool Has(const std::string& key) const { return attrs.count(key) != 0; }
    std::string Attr(const std::string& key, const std::string& fallback = "") const;
    // An attribute that must be present.
    const std::string& Need(const std::string& key) const;
    int AttrInt(const std::string& key, int fallback) const;
    // The attributes not named in known: a misspelt key is an error.
    void CheckAttrs(const std::vector<std::string>& known) const;
};

// The lines of a file that hold words (blank and comment lines dropped).
// Throws SourceError when the file cannot be read.
std::vector<SourceLine> ReadSourceLines(const std::string& path, const std::string& shownName);
// The whole file as bytes.
std::string ReadWholeFile(const std::string& path);

// Cuts a line into words (exposed for tests and for nested values).
std::vector<std::string> SplitWords(const std::string& text, const SourcePlace& where);

// Numbers from source words, refused with the place when malformed.
int ParseInt(const std::string& text, const SourcePlace& where, const char* what);
int ParseIntIn(const std::string& text, int low, int high, const SourcePlace& where, const char* what);
// "0xRRGGBB" or "#RRGGBB" as a colour value.
uint32_t ParseHex(const std::string& text, const SourcePlace& where, const char* what);
// "AxB" as two numbers.
void ParsePair(const std::string& text, char separator, int* a, int* b, const SourcePlace& where, const char* what);
// A comma list.
std::vector<std::string> SplitList(const std::string& text, char separator = ',');

}  // namespace datakit
