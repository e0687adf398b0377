// The authored text sources are read strictly: what the game's reader would
// take differently from what the source says is refused with its line.
#include <gtest/gtest.h>

#include "TextSources.h"
#include "kit/platform/TempFolder.h"
#include "kitRun.h"

namespace {

using namespace datakit;

// Passes the short name beside the real path, so refusals start with "XAtext.ini" and not with a
// temporary folder that changes from run to run. The folder object ends with this call, after the
// entries have been read.
std::vector<TextEntry> Read(const std::string& text) {
    tfxkit::tempFolder_c folder;
    folder.Write("XAtext.ini", text);
    return ReadAuthoredSource(folder.File("XAtext.ini"), "XAtext.ini", XA);
}

TEST(TextSources, EntriesTakeTheirSectionsTypeAndGroup) {
    std::vector<TextEntry> e = Read(
        "# a comment\n[Interface:03]\nID05:1=  Leading kept, trailing dropped  \r\n\n[Leader:00]\nID120:2=Town, "
        "Region\n");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].id, objectID_c(XA, Interface, 3, 5, idStrName));
    EXPECT_EQ(e[0].text, "  Leading kept, trailing dropped");
    EXPECT_EQ(e[0].where.line, 3);
    EXPECT_EQ(e[1].id, objectID_c(XA, Leader, 0, 120, idStrSecond));
}

TEST(TextSources, WhatTheGameWouldReadDifferentlyIsRefused) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"ID05:1=No section\n", "XAtext.ini:1: an entry before the first section"},
        {"[Unused05:01]\nID05:1=x\n", "XAtext.ini:1: unknown section type \"Unused05\""},
        {"[Interface:1a]\n", "XAtext.ini:1: the group of a section is a number"},
        {"[Interface:01]\nID05:1=a [bracket]\n", "XAtext.ini:2: a text cannot hold '['"},
        {"[Interface:01]\nID2048:1=x\n", "XAtext.ini:2: text id 2048 is outside"},
        {"[Interface:01]\nID05:8=x\n", "XAtext.ini:2: string number 8 is outside"},
        {"[Interface:01]\nText without an id\n", "XAtext.ini:2: an entry is IDnn:s=text"},
    };
    // The read is wrapped in a lambda so that it throws inside the check and not before it.
    for (const Case& c : cases) kitrun::ExpectRefusal([&] { Read(c.text); }, c.expected, c.text);
}

}  // namespace
