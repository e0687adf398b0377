// Lines, words and numbers of the kit's sources.
#include "SourceText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datakit {

// The reference points into this line's words and lasts no longer than the line. The text in what
// only serves the error message.
const std::string& SourceLine::Word(size_t i, const char* what) const {
    if (i >= words.size()) Fail(std::string("missing ") + what);
    return words[i];
}

// With the default fallback, a missing key and an empty "key=" both give ""; Has tells them apart.
std::string SourceLine::Attr(const std::string& key, const std::string& fallback) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? fallback : it->second;
}

const std::string& SourceLine::Need(const std::string& key) const {
    auto it = attrs.find(key);
    if (it == attrs.end()) Fail("missing " + key + "=");
    return it->second;
}

// The fallback serves a missing key only; "key=" with nothing after it reaches ParseInt and is
// refused.
int SourceLine::AttrInt(const std::string& key, int fallback) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? fallback : ParseInt(it->second, where, key.c_str());
}

// Goes through attrOrder, not the sorted map, so the first unknown key in the order written is the
// one reported.
void SourceLine::CheckAttrs(const std::vector<std::string>& known) const {
    for (const std::string& key : attrOrder)
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail("unknown attribute " + key + "=");
}

// Quotes may open inside a word and do not end it: name="Fort Hill" becomes the single word
// name=Fort Hill. inWord is kept apart from word because an empty quoted word has no letters yet
// still counts.
std::vector<std::string> SplitWords(const std::string& text, const SourcePlace& where) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == '#') {
            // A '#' outside quotes ends the line even in the middle of a word, so a colour written
            // as #RRGGBB must be quoted to reach ParseHex.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw SourceError(where, "unterminated quotation");
    if (inWord) words.push_back(word);
    return words;
}

// Binary mode leaves the bytes as they are, so a '\r' before a line end survives; SplitWords and
// Trimmed both treat it as a blank.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": cannot be read");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<SourceLine> ReadSourceLines(const std::string& path, const std::string& shownName) {
    std::string all = ReadWholeFile(path);
    std::vector<SourceLine> lines;
    size_t start = 0;
    int number = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        // Counted before blank lines are dropped, so reported numbers match the file as an editor
        // shows it.
        ++number;
        SourceLine line;
        line.where = {shownName, number};
        std::vector<std::string> words = SplitWords(all.substr(start, end - start), line.where);
        start = end + 1;
        if (words.empty()) continue;
        for (const std::string& w : words) {
            size_t eq = w.find('=');
            // Splits at the first '=', so a value may hold more of them, while a word that starts
            // with '=' stays a plain word. Attributes do not enter words, so Word(i) counts plain
            // words only.
            if (eq != std::string::npos && eq > 0) {
                std::string key = w.substr(0, eq);
                if (line.attrs.count(key)) line.Fail("attribute " + key + "= given twice");
                line.attrs[key] = w.substr(eq + 1);
                line.attrOrder.push_back(key);
            } else {
                line.words.push_back(w);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The whole text must be one decimal number, so "12x" is refused; a sign is accepted. The range is
// symmetric, which leaves out -2147483648.
int ParseInt(const std::string& text, const SourcePlace& where, const char* what) {
    if (text.empty()) throw SourceError(where, std::string("empty ") + what);
    // strtol sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < -2147483647L || v > 2147483647L)
        throw SourceError(where, std::string("bad number for ") + what + ": \"" + text + "\"");
    return static_cast<int>(v);
}

int ParseIntIn(const std::string& text, int low, int high, const SourcePlace& where, const char* what) {
    int v = ParseInt(text, where, what);
    if (v < low || v > high)
        throw SourceError(
            where, std::string(what) + " " + text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return v;
}

uint32_t ParseHex(const std::string& text, const SourcePlace& where, const char* what) {
    std::string digits = text;
    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)
        digits = digits.substr(2);
    else if (!digits.empty() && digits[0] == '#')
        digits = digits.substr(1);
    // At most eight hex digits fit 32 bits, so strtoul below cannot overflow or stop early. Fewer
    // are accepted: "#FF" gives 255.
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw SourceError(where, std::string("bad colour for ") + what + ": \"" + text + "\"");
    return static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

void ParsePair(const std::string& text, char separator, int* a, int* b, const SourcePlace& where, const char* what) {
    // Splits at the first separator: "12x8" gives 12 and 8. With '-' as separator a leading minus
    // leaves an empty first half, which ParseInt refuses.
    size_t at = text.find(separator);
    if (at == std::string::npos)
        throw SourceError(where, std::string("expected ") + what + " as A" + separator + "B, not \"" + text + "\"");
    *a = ParseInt(text.substr(0, at), where, what);
    *b = ParseInt(text.substr(at + 1), where, what);
}

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string item;
    for (char c : text) {
        if (c == separator) {
            out.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item is added even when empty, so "a,,b" gives three items, "a," gives two and an
    // empty text gives one.
    out.push_back(item);
    return out;
}

}  // namespace datakit
