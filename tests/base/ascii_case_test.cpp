// Names match whatever case the user typed them in, and only ASCII letters fold.
#include "base/ascii_case.h"

#include <gtest/gtest.h>

#include <string_view>

namespace korvel::base {
namespace {

struct CompareCase {
    std::string_view a;
    std::string_view b;
    bool equal;
};

TEST(EqualsIgnoringCase, FoldsOnlyAsciiLetters) {
    const CompareCase cases[] = {
        {"rimo", "RIMO", true},
        {"Korvel_ReadStatus", "korvel_readstatus", true},
        {"", "", true},
        {"rimo", "rim", false},  // a prefix is not the name
        {"selk", "selj", false},
        {"[", "{", false},  // 0x5B and 0x7B differ by the case bit but are no letters
        {"Z\xC3\xBC", "z\xC3\x9C", false},  // ü and Ü: not ASCII, so not folded
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

}  // namespace
}  // namespace korvel::base
