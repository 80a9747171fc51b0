// The fixture libraries this folder builds, each in a folder named after its variant.
#ifndef KORVEL_TESTS_LOADER_FIXTURE_PATHS_H
#define KORVEL_TESTS_LOADER_FIXTURE_PATHS_H

#include <string>

namespace korvel::test {

inline std::string FixturePath(const std::string& variant) {
    return std::string(KORVEL_FIXTURES) + "/" + variant + "/" + KORVEL_FIXTURE_FILE;
}

inline constexpr unsigned kProgramBits = sizeof(void*) * 8;

}  // namespace korvel::test

#endif
