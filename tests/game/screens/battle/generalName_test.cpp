// The rule for a name a player types for a general or a leader.
#include <gtest/gtest.h>

#include "GeneralName.h"

// Length and characters are checked together. One letter is refused and two are enough, so "K"
// fails and "Ko" passes. Spaces count towards the length, which is why two blanks pass. Apostrophe
// and hyphen are allowed, while one forbidden sign anywhere spoils the name.
TEST(GeneralName, LengthAndForbiddenCharacters) {
    struct case_t {
        const char* name;
        bool valid;
    };
    const case_t cases[] = {
        {"", false},          {"K", false},           {"Ko", true},         {"Kessler", true},
        {"Von Kessel", true}, {"Von Kessel!", false}, {"A.B", false},       {"A=B", false},
        {"A[B", false},       {"A]B", false},         {"A{B", false},       {"A}B", false},
        {"A?B", false},       {"A*B", false},         {"A<B", false},       {"A>B", false},
        {"A:B", false},       {"A\"B", false},        {"A\\B", false},      {"A/B", false},
        {"A|B", false},       {"A+B", false},         {"O'Hara-Lee", true}, {"  ", true},
    };
    for (const case_t& c : cases) EXPECT_EQ(IsValidGeneralName(c.name), c.valid) << '"' << c.name << '"';
}
