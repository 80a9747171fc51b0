#include "tests/support/child_role.h"

#include <map>

#include "tests/support/environment.h"

namespace korvel::test {

namespace {

constexpr const char* kRoleOption = "--korvel-child-role";

// Filled by static objects before main, so held in a function for a defined start.
std::map<std::string, ChildRoleBody>& Roles() {
    static std::map<std::string, ChildRoleBody> roles;
    return roles;
}

}  // namespace

ChildRole::ChildRole(const char* name, ChildRoleBody body) {
    Roles()[name] = body;
}

std::vector<std::string> ChildRoleArguments(const std::string& role,
                                            const std::vector<std::string>& arguments) {
    std::vector<std::string> all{kRoleOption, role};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

std::optional<int> RunChildRole(int argc, char** argv) {
    const std::vector<std::string> arguments = ArgumentsOf(argc, argv);
    if (arguments.size() < 3 || arguments[1] != kRoleOption) return std::nullopt;
    const auto role = Roles().find(arguments[2]);
    // 125: not an answer any role gives, so that a misspelt role fails the test.
    if (role == Roles().end()) return 125;
    return role->second(std::vector<std::string>(arguments.begin() + 3, arguments.end()));
}

}  // namespace korvel::test
