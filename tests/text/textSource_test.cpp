// Reading the text sources: the grammar on one fixture with every feature,
// a table of malformed and borderline inputs, and the reader's handling of
// missing and empty files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TFXStringTableClass.h"
#include "TextTestKit.h"

using textkit::BoxCapture;
using textkit::entry_t;
using textkit::Id;
using textkit::LogCapture;
using textkit::ScratchFolder;

namespace {

// Blank lines, comments (one holding an entry, one holding a header), an
// empty text, blanks kept before and dropped after a text, a backslash-n and
// a '#' inside texts, a '[' inside a text, a section named Unused05, ID5 and
// ID005, numbers read like atoi, CRLF line ends, and a last line without one.
const char kFixture[] =
    "\r\n"
    "# ID99:1=before any header\r\n"
    "[Interface:01]\r\n"
    "\r\n"
    "ID5:1=Hello\r\n"
    "ID005:2=  two blanks before and after  \r\n"
    "ID6:1=\r\n"
    "ID7:1=back\\nslash and # hash\r\n"
    "# ID8:1=commented out\r\n"
    "# [Map:07] in a comment is no header\r\n"
    "ID9:1=open [bracket] text\r\n"
    "ID10:1=after the bracket\r\n"
    "\r\n"
    "[Unused05:03]\r\n"
    "ID1:1=unused section\r\n"
    "[Leader:2]\r\n"
    "ID 12:1=atoi skips blanks\r\n"
    "ID013x:1=digits then junk\r\n"
    "ID14:1=last line without an end";

const std::vector<entry_t> kFixtureEntries = {
    {Id(XA, Invalid, 3, 1, 1), "unused section"},
    {Id(XA, Interface, 1, 5, 1), "Hello"},
    {Id(XA, Interface, 1, 5, 2), "  two blanks before and after"},
    {Id(XA, Interface, 1, 6, 1), ""},
    {Id(XA, Interface, 1, 7, 1), "back\\nslash and # hash"},
    // The text stops at the '['; what follows on its line is skipped and the
    // next line is still an entry of the same section.
    {Id(XA, Interface, 1, 9, 1), "open ["},
    {Id(XA, Interface, 1, 10, 1), "after the bracket"},
    {Id(XA, Leader, 2, 12, 1), "atoi skips blanks"},
    {Id(XA, Leader, 2, 13, 1), "digits then junk"},
    {Id(XA, Leader, 2, 14, 1), "last line without an end"},
};

std::vector<entry_t> Parse(const std::string& source, idOwner_e owner = XA) {
    TFXStringTableClass table;
    table.AppendSourceText(source.data(), source.size(), owner);
    table.SortStrings();
    return textkit::Walk(table);
}

}  // namespace

TEST(TextSource, FixtureGivesEveryEntryAsWritten) { EXPECT_EQ(Parse(kFixture), kFixtureEntries); }

TEST(TextSource, LoadFileReadsTheOwnersFileAndPacksItsOwner) {
    ScratchFolder folder;
    folder.Write("XDtext.ini", std::string(kFixture));
    TFXStringTableClass table;
    LogCapture log;
    BoxCapture boxes;
    table.LoadFile(folder.Dir().c_str(), XD);
    table.SortStrings();
    EXPECT_TRUE(log.Has("LoadFile(), szFileName=" + folder.Dir() + "XDtext.ini\n"));
    EXPECT_TRUE(boxes.boxes.empty());
    std::vector<entry_t> want = kFixtureEntries;
    for (entry_t& e : want) e.id = (e.id & 0x1FFFFFFFu) | (static_cast<uint32_t>(XD) << 29);
    std::sort(want.begin(), want.end(), [](const entry_t& a, const entry_t& b) { return a.id < b.id; });
    EXPECT_EQ(textkit::Walk(table), want);
}

struct sourceCase_t {
    const char* name;
    std::string source;
    std::vector<entry_t> entries;
};

// Borderline and malformed sources: none may read outside the text, and each
// gives what the grammar says.
TEST(TextSource, BorderlineAndMalformedSources) {
    using namespace std::string_literals;
    const std::vector<sourceCase_t> cases = {
        {"plain", "[Interface:01]\nID1:1=a", {{Id(XA, Interface, 1, 1, 1), "a"}}},
        {"LF only, several", "[Map:4]\nID1:1=a\nID2:1=b\n", {{Id(XA, Map, 4, 1, 1), "a"}, {Id(XA, Map, 4, 2, 1), "b"}}},
        {"empty", "", {}},
        {"entries before any header are not read", "ID1:1=x\n", {}},
        {"header cut short at the end", "[Interface", {}},
        {"lone bracket at the end", "[", {}},
        {"bracket after an entry", "[Interface:01]\nID1:1=x\n[", {{Id(XA, Interface, 1, 1, 1), "x"}}},
        // A header without a colon keeps the next header intact.
        {"header without colon", "[Interface]\n[Map:04]\nID1:1=m\n", {{Id(XA, Map, 4, 1, 1), "m"}}},
        {"header without colon has type 0, group 0", "[Interface]", {}},
        {"entry cut short after its id", "[Interface:01]\nID1", {}},
        {"entry cut short by a header", "[Interface:01]\nID1\n[Map:02]\nID2:1=m", {{Id(XA, Map, 2, 2, 1), "m"}}},
        {"entry without '='", "[Interface:01]\nID1:1", {}},
        {"entry without '=' before a header",
         "[Interface:01]\nID1:1\n[Map:02]\nID3:1=m",
         {{Id(XA, Map, 2, 3, 1), "m"}}},
        {"nothing after '=' at the end", "[Interface:01]\nID1:1=", {{Id(XA, Interface, 1, 1, 1), ""}}},
        {"only blanks after '='",
         "[Interface:01]\nID1:1=  \t \r\nID2:1=b",
         {{Id(XA, Interface, 1, 1, 1), ""}, {Id(XA, Interface, 1, 2, 1), "b"}}},
        {"'=' and '#' inside a text",
         "[Interface:01]\nID1:1=a=b\nID2:1=#not a comment",
         {{Id(XA, Interface, 1, 1, 1), "a=b"}, {Id(XA, Interface, 1, 2, 1), "#not a comment"}}},
        {"an entry on the header's line is not read",
         "[Interface:01] ID1:1=x\nID2:1=y",
         {{Id(XA, Interface, 1, 2, 1), "y"}}},
        {"type names match exactly", "[interface:01]\nID1:1=x", {{Id(XA, Invalid, 1, 1, 1), "x"}}},
        {"type 12 is the last read by name",
         "[Unused20:01]\nID1:1=x\n[Unused19:01]\nID1:1=y",
         {{Id(XA, Invalid, 1, 1, 1), "y"}, {Id(XA, Unused20, 1, 1, 1), "x"}}},
        {"Invalid is not a section name", "[Invalid:05]\nID1:1=x", {{Id(XA, Invalid, 5, 1, 1), "x"}}},
        {"group without digits is 0", "[Unit:]\nID1:1=x", {{Id(XA, Unit, 0, 1, 1), "x"}}},
        {"numbers wrap into their fields", "[Map:-1]\nID2049:9=x", {{Id(XA, Map, 255, 1, 1), "x"}}},
        {"a NUL byte ends the text", "[Interface:01]\nID1:1=a\0\nID2:1=b"s, {{Id(XA, Interface, 1, 1, 1), "a"}}},
        {"8-bit characters are kept",
         "[Interface:01]\nID1:1=\xe9t\xe9 \xff\n",
         {{Id(XA, Interface, 1, 1, 1), "\xe9t\xe9 \xff"}}},
        // A second '[' behind the one that ended a text opens a header.
        {"second bracket on a text's line",
         "[Interface:01]\nID1:1=a [b [Map:02]\nID3:1=m",
         {{Id(XA, Interface, 1, 1, 1), "a ["}, {Id(XA, Map, 2, 3, 1), "m"}}},
        {"header's closing part is ignored", "[Equip:00 whatever]\nID3:2=gun", {{Id(XA, Equip, 0, 3, 2), "gun"}}},
    };
    for (const sourceCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.source), c.entries);
    }
}

// Sources are read for owners 0 to 6; a missing one shows the box named
// after it, an empty one adds nothing silently, and the rest are still read.
TEST(TextSource, MissingAndEmptySources) {
    ScratchFolder folder;
    folder.Write("XKtext.ini", std::string());
    folder.Write("XFtext.ini", std::string("[Interface:01]\nID1:1=f\n"));
    BoxCapture boxes;
    TFXStringTableClass table;
    table.LoadFiles(folder.Dir().c_str(), true);
    std::vector<std::string> captions;
    for (const auto& box : boxes.boxes) {
        EXPECT_EQ(box.text, "File not found or could not be opened.\n");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
        captions.push_back(box.caption);
    }
    const std::string dir = folder.Dir();
    EXPECT_EQ(captions, (std::vector<std::string>{dir + "Othertext.ini", dir + "XAtext.ini", dir + "XCtext.ini",
                                                  dir + "XDtext.ini", dir + "XEtext.ini"}));
    EXPECT_EQ(textkit::Walk(table), (std::vector<entry_t>{{Id(XF, Interface, 1, 1, 1), "f"}}));
}
