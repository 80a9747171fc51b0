#ifndef KORVEL_TESTS_FUZZ_FUZZ_CHECK_H
#define KORVEL_TESTS_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

namespace korvel::fuzz {

// A broken property ends the run the way a sanitizer finding does, so libFuzzer keeps the input
// and the replay test fails.
[[noreturn]] inline void PropertyBroken(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

}  // namespace korvel::fuzz

// A macro for the caller's file and line: clang 14 has no std::source_location.
#define KORVEL_REQUIRE(holds, property) \
    ((holds) ? void(0) : ::korvel::fuzz::PropertyBroken(property, __FILE__, __LINE__))

#endif
