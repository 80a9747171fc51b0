// main for test programs that can also be started as a child in a role.
#include <gtest/gtest.h>

#include "tests/support/child_role.h"

int main(int argc, char** argv) {
    if (const std::optional<int> answer = korvel::test::RunChildRole(argc, argv)) return *answer;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
