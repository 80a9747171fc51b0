// Work a test hands to another process: the test program starts itself again in a role, which
// works the same where there is no fork (Windows).
#ifndef KORVEL_TESTS_SUPPORT_CHILD_ROLE_H
#define KORVEL_TESTS_SUPPORT_CHILD_ROLE_H

#include <optional>
#include <string>
#include <vector>

namespace korvel::test {

// Answers the child's exit status.
using ChildRoleBody = int (*)(const std::vector<std::string>& arguments);

// Made at namespace scope, e.g. `const ChildRole kWriter("writer", &Write);`.
class ChildRole {
  public:
    ChildRole(const char* name, ChildRoleBody body);
};

// The arguments that start this program in `role` (give them to ChildProcess with
// ThisProgram()).
std::vector<std::string> ChildRoleArguments(const std::string& role,
                                            const std::vector<std::string>& arguments = {});

// The role's exit status when the command line names one; main runs the tests otherwise.
std::optional<int> RunChildRole(int argc, char** argv);

}  // namespace korvel::test

#endif
