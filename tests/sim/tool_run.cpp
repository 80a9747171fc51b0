/*
 * Runs the program at KORVEL_SIM_PATH with the given arguments and hands back its exit status and
 * both captured outputs.
 */
#include "tool_run.h"

#include "tests/support/child_process.h"

ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& stdout_file) {
    korvel::test::ProcessOptions options;
    options.stdout_file = stdout_file.string();
    const korvel::test::ProcessResult result =
        korvel::test::RunProcess(KORVEL_SIM_PATH, args, options);
    return ToolRun{result.exit_status, result.out, result.err};
}
