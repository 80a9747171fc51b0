/*
 * Runs a program in a single call: starts it, waits and answers its result.
 */
#include "tests/support/child_process.h"

namespace korvel::test {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
    return ChildProcess(program, arguments, options).Wait();
}

}  // namespace korvel::test
