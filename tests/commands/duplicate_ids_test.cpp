#include "commands/duplicate_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;
using Indexes = std::vector<std::size_t>;

TEST(DuplicateIdsTest, FirstPlaceOfEveryIdBorneTwice) {
    struct Case {
        Ids ids;
        Indexes indexes;
    };
    const Case cases[] = {
        {{}, {}},
        {{"A"}, {}},
        {{"A", "B", "C"}, {}},
        {{"Y", "X", "Z", "X"}, {1}},
        // The earliest ID with a later twin comes first, whichever twin comes first.
        {{"A", "B", "B", "A"}, {0, 1}},
        {{"A", "B", "B", "A", "C", "B"}, {0, 1}},
        {{"a", "b", "c", "c", "c"}, {2}},
        {{"", "X", ""}, {0}},
        // IDs compare exactly: case and blanks count.
        {{"cam", "CAM", "cam "}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(korvel::commands::DuplicatedIdIndexes(c.ids), c.indexes)
            << ::testing::PrintToString(c.ids);
    }
}

}  // namespace
