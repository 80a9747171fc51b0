// This process's environment, which the library under test reads and children inherit.
#ifndef KORVEL_TESTS_SUPPORT_ENVIRONMENT_H
#define KORVEL_TESTS_SUPPORT_ENVIRONMENT_H

#include <optional>
#include <string>
#include <vector>

namespace korvel::test {

std::optional<std::string> GetEnv(const std::string& name);
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);
// Sets it only where nobody has, so that the one running the tests can choose otherwise.
void SetEnvDefault(const std::string& name, const std::string& value);

// main's arguments as UTF-8 (on Windows, main gets them in the ANSI code page).
std::vector<std::string> ArgumentsOf(int argc, char** argv);

}  // namespace korvel::test

#endif
