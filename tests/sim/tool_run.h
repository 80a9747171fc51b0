// Runs the built korvel-sim and collects what it printed.
#ifndef KORVEL_TESTS_SIM_TOOL_RUN_H
#define KORVEL_TESTS_SIM_TOOL_RUN_H

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// With `stdout_file`, standard output goes to that file (e.g. /dev/full) instead. A run that has
// not ended within a minute is killed and answers exit code -1.
ToolRun RunTool(const std::vector<std::string>& args,
                const std::filesystem::path& stdout_file = {});

#endif
