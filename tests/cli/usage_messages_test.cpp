// Bad command lines of korvelctl and korvel-sim, each refused in the tool's own words: one line
// that names the option or argument, says what to give, and which help to read; the usage status;
// nothing on standard output and no call on the bench.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/exit_code.h"
#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

struct UsageCase {
    std::string name;
    std::string tool;  // KORVELCTL_PATH or KORVEL_SIM_PATH
    std::vector<std::string> arguments;
    std::string message;  // after "korvelctl: " or "korvel-sim: "
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

std::string ProgramName(const std::string& tool) {
    return tool == KORVELCTL_PATH ? "korvelctl" : "korvel-sim";
}

class UsageMessageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageMessageTest, IsOneLineInTheToolsWords) {
    const UsageCase& c = GetParam();
    SimBench bench;
    const std::string bytes = bench.BenchBytes();
    const std::size_t calls = bench.LoggedCalls();

    const ProcessResult result = bench.Run(c.tool, c.arguments);

    // Both tools end a bad command line with the same status.
    EXPECT_EQ(result.exit_status, static_cast<int>(commands::ExitCode::kUsage)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, ProgramName(c.tool) + ": " + c.message + "\n");
    EXPECT_EQ(bench.BenchBytes(), bytes);
    EXPECT_EQ(bench.LoggedCalls(), calls);
}

const std::string kCtl = KORVELCTL_PATH;
const std::string kSim = KORVEL_SIM_PATH;

const UsageCase kUsageCases[] = {
    // korvelctl
    {"CtlNoCommand",
     kCtl,
     {},
     "give a command: read, apply, diff, status, version, set-id, get-id, fields, watch, "
     "library (see korvelctl --help)"},
    {"CtlRequiredOption",
     kCtl,
     {"read"},
     "read needs --model MODEL: rimo, selk, tarn or ulvo (see korvelctl read --help)"},
    {"CtlRequiredFileOption",
     kCtl,
     {"diff", "-m", "rimo"},
     "diff needs --from FILE: the profile in FILE, as read --save writes it; - reads standard "
     "input (see korvelctl diff --help)"},
    {"CtlRequiredArgument",
     kCtl,
     {"set-id", "-m", "rimo"},
     "set-id needs ID: the new target ID (see korvelctl set-id --help)"},
    {"CtlValueMissing",
     kCtl,
     {"read", "-m"},
     "--model needs a value: MODEL (see korvelctl read --help)"},
    {"CtlEmptyJoinedValue",
     kCtl,
     {"read", "-m", "rimo", "--preset="},
     "--preset needs a value: N (see korvelctl read --help)"},
    {"CtlWatchCountMissing",
     kCtl,
     {"watch", "-m", "tarn", "--count"},
     "--count needs a value: N (see korvelctl watch --help)"},
    {"CtlProgramOptionValueMissing",
     kCtl,
     {"--library"},
     "--library needs a value: FILE (see korvelctl --help)"},
    {"CtlGivenTwice",
     kCtl,
     {"read", "-m", "rimo", "--model", "selk"},
     "--model is given 2 times; give it once (see korvelctl read --help)"},
    {"CtlProgramOptionGivenTwice",
     kCtl,
     {"--library=a", "--library=b", "status", "-m", "rimo"},
     "--library is given 2 times; give it once (see korvelctl --help)"},
    {"CtlExtraArguments",
     kCtl,
     {"read", "-m", "rimo", "extra", "more"},
     "read takes no arguments: remove \"extra\", \"more\" (see korvelctl read --help)"},
    {"CtlOneArgumentTooMany",
     kCtl,
     {"set-id", "-m", "rimo", "A", "B"},
     "set-id takes only ID: remove \"B\" (see korvelctl set-id --help)"},
    {"CtlOptionNameAfterDashes",
     kCtl,
     {"status", "-m", "rimo", "--", "--json"},
     "status takes no arguments: remove \"--json\" (see korvelctl status --help)"},
    {"CtlPresetOutOfRange",
     kCtl,
     {"read", "-m", "rimo", "-p", "4"},
     "--preset: '4' is no preset; give a whole number from 1 to 3 (see korvelctl read --help)"},
    {"CtlPresetNotANumber",
     kCtl,
     {"diff", "-m", "rimo", "-f", "x.json", "--preset", "two"},
     "--preset: 'two' is no preset; give a whole number from 1 to 3 (see korvelctl diff --help)"},
    {"CtlFlagWithValue",
     kCtl,
     {"read", "-m", "rimo", "--json=x"},
     "--json takes no value, not \"x\" (see korvelctl read --help)"},
    {"CtlExcluded",
     kCtl,
     {"apply", "-m", "rimo", "--rollback", "--dry-run", "Reference=1"},
     "--dry-run and --rollback cannot be given together; leave one out (see korvelctl apply "
     "--help)"},
    {"CtlExcludedWithValue",
     kCtl,
     {"fields", "-m", "rimo", "--names", "--choices", "Reference"},
     "--names and --choices cannot be given together; leave one out (see korvelctl fields "
     "--help)"},
    {"CtlUnknownOption",
     kCtl,
     {"status", "-m", "rimo", "--jsno"},
     "status has no option --jsno (did you mean --json?) (see korvelctl status --help)"},
    {"CtlHelpAllIsTheProgramsOnly",
     kCtl,
     {"read", "--help-all"},
     "read has no option --help-all (see korvelctl read --help)"},
    {"CtlUnknownProgramOption",
     kCtl,
     {"--colour", "status"},
     "korvelctl has no option --colour (see korvelctl --help)"},
    {"CtlCommandOptionFirst",
     kCtl,
     {"-m", "rimo", "status"},
     "options of a command go after it (korvelctl status -m ...); before it only --library "
     "FILE (see korvelctl --help)"},
    {"CtlCommandTypo",
     kCtl,
     {"stauts"},
     "unknown command \"stauts\" (did you mean status?); commands: read, apply, diff, status, "
     "version, set-id, get-id, fields, watch, library (see korvelctl --help)"},
    // korvel-sim
    {"SimNoCommand",
     kSim,
     {},
     "give a command: list, show, add, remove, set, fault, latency, log, reset (see korvel-sim "
     "--help)"},
    {"SimCommandTypo",
     kSim,
     {"lst"},
     "unknown command \"lst\" (did you mean list?); commands: list, show, add, remove, set, "
     "fault, latency, log, reset (see korvel-sim --help)"},
    {"SimRequiredArgument",
     kSim,
     {"show"},
     "show needs UNIT: its number in `list`, MODEL:INDEX (e.g. selk:0), or its target ID (id:ID "
     "when the ID looks like one of the others) (see korvel-sim show --help)"},
    {"SimRequiredModel",
     kSim,
     {"add"},
     "add needs MODEL: rimo, selk, tarn or ulvo (see korvel-sim add --help)"},
    {"SimRequiredSeveral",
     kSim,
     {"fault", "1"},
     "fault needs KIND: busy, busy:K (busy for the next K calls, then gone), wrong-mode, "
     "unopenable, drop-writes, FUNCTION[:INDEX]=CODE (e.g. ReadSettingEx:3=3); none clears them "
     "all (see korvel-sim fault --help)"},
    {"SimValueMissing",
     kSim,
     {"add", "rimo", "--id"},
     "--id needs a value: ID (see korvel-sim add --help)"},
    {"SimProgramOptionValueMissing",
     kSim,
     {"--bench"},
     "--bench needs a value: FILE (see korvel-sim --help)"},
    {"SimGivenTwice",
     kSim,
     {"add", "rimo", "--id", "A", "--id", "B"},
     "--id is given 2 times; give it once (see korvel-sim add --help)"},
    {"SimExtraArgument",
     kSim,
     {"list", "extra"},
     "list takes no arguments: remove \"extra\" (see korvel-sim list --help)"},
    {"SimOneArgumentTooMany",
     kSim,
     {"latency", "1", "2", "3"},
     "latency takes only UNIT MS: remove \"3\" (see korvel-sim latency --help)"},
    {"SimOneWordAValue",
     kSim,
     {"set", "1", "--word", "1=2", "3=4"},
     "set takes only UNIT: remove \"3=4\" (see korvel-sim set --help)"},
    {"SimFlagWithValue",
     kSim,
     {"log", "--clear=maybe"},
     "--clear takes no value, not \"maybe\" (see korvel-sim log --help)"},
    {"SimUnknownOption",
     kSim,
     {"list", "--jsno"},
     "list has no option --jsno (did you mean --json?) (see korvel-sim list --help)"},
    {"SimUnknownOptionBeforeCommand",
     kSim,
     {"--colour"},
     "korvel-sim has no option --colour (see korvel-sim --help)"},
    {"SimUnknownOptionOutranksMissingArgument",
     kSim,
     {"add", "--firmwar", "1.0.0"},
     "add has no option --firmwar (did you mean --firmware?) (see korvel-sim add --help)"},
    // An empty file name (an unset shell variable) is refused wherever a file is named.
    {"CtlSaveEmpty",
     kCtl,
     {"read", "-m", "rimo", "--save", ""},
     "--save: '' is no file name; give the file's path (see korvelctl read --help)"},
    {"CtlFromEmpty",
     kCtl,
     {"diff", "-m", "rimo", "--from", ""},
     "--from: '' is no file name; give the file's path (see korvelctl diff --help)"},
    {"CtlPrometheusFileEmpty",
     kCtl,
     {"watch", "-m", "rimo", "--prometheus-file", ""},
     "--prometheus-file: '' is no file name; give the file's path (see korvelctl watch --help)"},
    {"CtlLibraryEmpty",
     kCtl,
     {"--library", "", "status", "-m", "rimo"},
     "--library: '' is no file name; give the file's path (see korvelctl --help)"},
    {"SimBenchEmpty",
     kSim,
     {"--bench", "", "list"},
     "--bench: '' is no file name; give the file's path (see korvel-sim --help)"},
    {"SimEscapedArgument",
     kSim,
     {"list", "\x1b[2J"},
     "list takes no arguments: remove \"\\x1b[2J\" (see korvel-sim list --help)"},
};

INSTANTIATE_TEST_SUITE_P(BadCommandLines, UsageMessageTest, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::test
