// Writing a whole text source in one pass: the layout the profile-string
// writer leaves, and a source the reader takes back to the same texts.
#include <gtest/gtest.h>

#include "TFXStringTableClass.h"

namespace {

void Add(TFXStringTableClass& table, objectID_c id, const char* text) { table.SetText(&id, text); }

TEST(SourceWriter, OneOwnersEntriesUnderTheirSectionsInTableOrder) {
    TFXStringTableClass table;
    // Added first yet expected last, since sections follow id order, in which Interface comes
    // before Equip.
    Add(table, objectID_c(XA, Equip, 0, 21, idStrName), "Rifle Company");
    Add(table, objectID_c(XA, Interface, 1, 5, idStrName), "Hello");
    Add(table, objectID_c(XA, Interface, 1, 120, idStrSecond), "");
    Add(table, objectID_c(XA, Interface, 3, 2, idStrName), "Title");
    Add(table, objectID_c(XC, Leader, 0, 7, idStrName), "Not of this owner");
    // Numbers are padded to at least two digits, so 5 gives ID05 while 120 stays whole; a blank
    // line parts sections but doesn't follow the last.
    EXPECT_EQ(table.SourceText(XA),
              "[Interface:01]\r\nID05:1=Hello\r\nID120:2=\r\n\r\n[Interface:03]\r\nID02:1=Title\r\n\r\n[Equip:00]"
              "\r\nID21:1=Rifle "
              "Company\r\n");
    EXPECT_EQ(table.SourceText(XK), "");
}

TEST(SourceWriter, TheReaderTakesTheSourceBackToTheSameTexts) {
    TFXStringTableClass table;
    Add(table, objectID_c(XD, Leader, 0, 399, idStrName), "Karl Kessler");
    Add(table, objectID_c(XD, Leader, 0, 399, idStrSecond), "Ulm, Wurttemberg");
    // Unused20 is the last type the reader knows by name; a section named Unused19 would come back
    // as Invalid.
    Add(table, objectID_c(XD, Unused20, 1, 11, idStrName), "  two blanks kept");
    // Only the part before the line end survives the round trip, and the rest must not become a
    // fifth entry.
    Add(table, objectID_c(XD, Leader, 0, 5, idStrName), "cut at\r\nthe line end");
    const std::string source = table.SourceText(XD);
    TFXStringTableClass back;
    // Headers hold just type and group, so the caller must supply the owner again.
    back.AppendSourceText(source.c_str(), source.size(), XD);
    // Lookups bisect by id, so appended entries need sorting first.
    back.SortStrings();
    EXPECT_EQ(back.GetStringCount(), 4);
    EXPECT_STREQ(back.SoftGetText(objectID_c(XD, Leader, 0, 399, idStrSecond)), "Ulm, Wurttemberg");
    EXPECT_STREQ(back.SoftGetText(objectID_c(XD, Unused20, 1, 11, idStrName)), "  two blanks kept");
    EXPECT_STREQ(back.SoftGetText(objectID_c(XD, Leader, 0, 5, idStrName)), "cut at");
}

}  // namespace
