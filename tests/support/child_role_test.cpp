/*
 * Starts the test program again with a role on its command line and checks that the role's output
 * and exit status come back.
 */
#include "tests/support/child_role.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

namespace korvel::test {
namespace {

// Prints its arguments and answers the first as its exit status.
int Answer(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) std::printf("%s\n", argument.c_str());
    return arguments.empty() ? 0 : std::stoi(arguments.front());
}

// Registered before main in the restarted program too, which is how it finds the role there.
const ChildRole kAnswer("answer", &Answer);

TEST(ChildRole, TheProgramStartedAgainPlaysTheRoleNotTheTests) {
    const ProcessResult result =
        RunProcess(ThisProgram(), ChildRoleArguments("answer", {"7", "two words"}));
    // The body gets only what follows the role's name, so "7" is its first argument.
    EXPECT_EQ(result.exit_status, 7);
    EXPECT_EQ(result.out, "7\ntwo words\n");
}

TEST(ChildRole, AnUnknownRoleFails) {
    EXPECT_EQ(RunProcess(ThisProgram(), ChildRoleArguments("no such role")).exit_status, 125);
}

}  // namespace
}  // namespace korvel::test
