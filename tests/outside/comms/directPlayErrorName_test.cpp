// Every result code's name, and the text of a code without one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DirectPlayErrors.h"
#include "TFXComms.h"

// Sets drop duplicates, so 64 entries in the table with 64 codes and 64 names left in the sets
// means none repeats. A code added to the table needs all three counts raised.
TEST(DirectPlayErrorName, NamesEverySixtyFourCodesOnce) {
    std::set<HRESULT> codes;
    std::set<std::string> names;
    for (const DirectPlayErrorEntry& e : kDirectPlayErrorNames) {
        codes.insert(e.code);
        names.insert(e.name);
        EXPECT_STREQ(DirectPlayErrorName(e.code), e.name);
        // rfind with position 0 can match only at the start, so this tests the prefix. DP_OK lacks
        // it and is therefore answered from outside the table.
        EXPECT_EQ(std::string(e.name).rfind("DPERR_", 0), 0u) << e.name;
    }
    EXPECT_EQ(std::size(kDirectPlayErrorNames), 64u);
    EXPECT_EQ(codes.size(), 64u);  // no two constants share a code
    EXPECT_EQ(names.size(), 64u);
    EXPECT_STREQ(DirectPlayErrorName(0), "DP_OK");
}

// Spells the numbers out, so a constant changed by mistake is caught even if the table still
// agrees with itself. They are held unsigned because they exceed a signed 32-bit value, and cast
// at the call.
TEST(DirectPlayErrorName, KnownValues) {
    struct Case {
        uint32_t code;
        const char* name;
    } cases[] = {
        {0x8877014Au, "DPERR_NONEWPLAYERS"},
        {0x887700F0u, "DPERR_TIMEOUT"},
        {0x887700DCu, "DPERR_NOSESSIONS"},
        {0x8877042Eu, "DPERR_NOTLOBBIED"},
        {0x80004005u, "DPERR_GENERIC"},
        {0x8007000Eu, "DPERR_OUTOFMEMORY"},
        {0x80070057u, "DPERR_INVALIDPARAMS"},
        {0x8000000Au, "DPERR_PENDING"},
        {0x80004001u, "DPERR_UNSUPPORTED"},
        {0x80004002u, "DPERR_NOINTERFACE"},
        {0x88770005u, "DPERR_ALREADYINITIALIZED"},
        {0x88770820u, "DPERR_LOGONDENIED"},
        {0x88770136u, "DPERR_SESSIONLOST"},
        {0x887700E6u, "DPERR_SENDTOOBIG"},
    };
    for (const Case& c : cases) EXPECT_STREQ(DirectPlayErrorName(static_cast<HRESULT>(c.code)), c.name);
}

TEST(DirectPlayErrorName, OtherCodesReadAsEightUpperCaseHexDigits) {
    EXPECT_STREQ(DirectPlayErrorName(static_cast<HRESULT>(0x8877ABCDu)), "0x8877ABCD");
    EXPECT_STREQ(DirectPlayErrorName(1), "0x00000001");
    // Keeps the pointer, not a copy, to show that the next unnamed code changes the text behind
    // it. Callers who need the text for longer must copy it first.
    const char* first = DirectPlayErrorName(static_cast<HRESULT>(0xDEADBEEFu));
    EXPECT_STREQ(first, "0xDEADBEEF");
    DirectPlayErrorName(static_cast<HRESULT>(0x12345678u));
    EXPECT_STREQ(first, "0x12345678");  // one buffer, overwritten by the next such call
}
