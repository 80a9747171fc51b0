#ifndef KORVEL_TESTS_CLI_RUN_PROCESS_H
#define KORVEL_TESTS_CLI_RUN_PROCESS_H

#include <map>
#include <string>
#include <vector>

namespace korvel::test {

struct ProcessResult {
    int exit_status = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs a program to its end with extra environment variables, capturing both output streams;
// with `stdout_file`, standard output goes to that file (e.g. /dev/full) instead. One still
// running after a minute is killed.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const std::string& stdout_file = "");

}  // namespace korvel::test

#endif
