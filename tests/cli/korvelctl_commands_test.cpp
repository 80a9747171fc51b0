// Each command of the built korvelctl against a simulated bench, as good/bad pairs: exit status,
// standard output, and an empty standard error on success or the one message line on failure.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

using Commands = std::vector<std::vector<std::string>>;

// Runs korvelctl on simulated benches and checks what a script would see. A table covers single
// commands: the setup prepares units and faults, one call follows, and its status and both streams
// are compared. Further tests cover an ID written by one call and read by the next, the help
// texts, and output sent to a device that is always full. The failures end with 2 for usage, 3 for
// a device, 6 for units that cannot be told apart and 7 for lost output.
struct CommandCase {
    std::string name;
    Commands setup;  // korvel-sim commands on the default bench
    std::vector<std::string> arguments;
    int exit_status;
    std::string out;    // standard output holds this; empty: standard output is empty
    std::string error;  // the whole message line; empty: nothing on standard error
};

// Without this overload GoogleTest would print a failing case as a dump of the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class KorvelctlCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(KorvelctlCommandTest, ExitStatusOutputAndMessage) {
    const CommandCase& c = GetParam();
    // Each case gets its own bench, so a fault or an added unit cannot leak into the next one.
    SimBench bench;
    for (const auto& command : c.setup) bench.Sim(command);

    const ProcessResult result = bench.Ctl(c.arguments);

    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    // Empty needs its own branch: find("") succeeds at offset 0 of any output, so the search below
    // would accept everything.
    if (c.out.empty()) {
        EXPECT_EQ(result.out, "");
    } else {
        // A part is enough, so the read cases can stop after the first field instead of listing
        // the whole layout.
        EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    }
    EXPECT_EQ(result.err, c.error.empty() ? "" : "korvelctl: " + c.error + "\n");
}

// A fault written as Call=code makes that call answer the code: ReadSettingEx:1=3 gives "busy",
// and no part of the settings may be printed before it. Preset 3 of rimo starts at setting index
// 4, as each preset takes two words, so the setup fills words 4 and 5; its --preset 2 sets the
// current preset, which is separate from the one read. For set-id with an empty ID the units
// count: with none or one attached the ID is refused with 2, with two the answer is 6.
const CommandCase kCommandCases[] = {
    // Texts from the command line come back escaped and shortened, never acted on by a terminal.
    {"UnknownCommandWithEscape",
     {},
     {"\x1b[2Jwipe", "-m", "rimo"},
     2,
     "",
     "unknown command \"\\x1b[2Jwipe\"; commands: read, apply, diff, status, version, set-id, "
     "get-id, fields, watch, library (see korvelctl --help)"},
    {"UnknownFieldWithTerminalTitle",
     {},
     {"apply", "-m", "selk", "\x1b]0;PWNED\x07=1"},
     2,
     "",
     "selk has no field \"\\x1b]0;PWNED\\x07\"; fields: Reference, Input, Sdi3GMapping, "
     "AnalogVideoSd, SdSetupLevel, ComponentLevel, AudioChannel, AnalogAudioOutputLevel, "
     "OperationModeAspect"},
    {"LongValue",
     {},
     {"apply", "-m", "rimo", "Reference=" + std::string(5000, 'x')},
     2,
     "",
     "Reference has no value \"" + std::string(100, 'x') +
         "...\"; valid: External, Internal, or the index 0..1"},
    {"ReadSelk",
     {},
     {"read", "--model", "selk"},
     0,
     "selk\nsettings word 0x0000ffff\nReference               0    External\n",
     ""},
    {"ReadSelkBusy",
     {{"fault", "selk:0", "busy"}},
     {"read", "--model", "selk"},
     3,
     "",
     "Target device is busy."},
    {"ReadRimoThirdPreset",
     {{"set", "rimo:0", "--word", "4=0x2136200", "--word", "5=0x80", "--preset", "2"}},
     {"read", "--model", "rimo", "--preset", "3"},
     0,
     "rimo preset 3 (setting index 4): Current Preset 2\n"
     "settings word 0x02136200  extra word 0x00000080\n"
     "VideoInputMode                3    Composite\n",
     ""},
    {"ReadRimoExtraWordFails",
     {{"fault", "rimo:0", "ReadSettingEx:1=3"}},
     {"read", "--model", "rimo"},
     3,
     "",
     "Target device is busy."},
    {"StatusTarn",
     {{"set", "tarn:0", "--status", "0x1"}},
     {"status", "-m", "tarn"},
     0,
     "REF on, VIDEO off (status word 0x00000001)\n",
     ""},
    {"StatusWrongMode",
     {{"fault", "tarn:0", "wrong-mode"}},
     {"status", "-m", "tarn"},
     3,
     "",
     "Operation mode is wrong."},
    {"VersionUlvo",
     {{"set", "ulvo:0", "--firmware", "255.2.3"}},
     {"version", "-m", "ulvo"},
     0,
     "255.2.3\n",
     ""},
    {"VersionUndocumentedCode",
     {{"fault", "ulvo:0", "ReadReleaseNo=7"}},
     {"version", "-m", "ulvo"},
     3,
     "",
     "Unknown error (code 7)."},
    {"ApplySelk", {}, {"apply", "-m", "selk", "Reference=1", "Input=HDMI"}, 0, "", ""},
    {"ApplySelkJson",
     {},
     {"apply", "-m", "selk", "--json", "Reference=1"},
     0,
     "{\n  \"target\": \"\",\n  \"result\": \"applied\"\n}\n",
     ""},
    {"ApplyUnopenable",
     {{"fault", "selk:0", "unopenable"}},
     {"apply", "-m", "selk", "Input=HDMI"},
     3,
     "",
     "Connection error."},
    {"ApplyWriteFails",
     {{"fault", "selk:0", "WriteSettingEx=5"}},
     {"apply", "-m", "selk", "--defaults"},
     3,
     "",
     "Internal error."},
    {"ApplyCallFails",
     {{"fault", "tarn:0", "Apply=4"}},
     {"apply", "-m", "tarn", "--defaults"},
     3,
     "",
     "Invalid argument."},
    // Missing, misnamed and one of several are told apart.
    {"ReadUnknownTarget",
     {{"set", "rimo:0", "--id", "DESK-A"}, {"add", "rimo", "--id", "DESK-B"}},
     {"read", "-m", "rimo", "--target", "NOPE"},
     3,
     "",
     "no attached rimo unit has the target ID \"NOPE\"; IDs: DESK-A, DESK-B"},
    {"ReadTargetTypo",
     {{"set", "rimo:0", "--id", "DESK-A"}},
     {"read", "-m", "rimo", "--target", "DEKS-A"},
     3,
     "",
     "no attached rimo unit has the target ID \"DEKS-A\" (did you mean DESK-A?); IDs: DESK-A"},
    {"ReadNoSingleUnit",
     {{"add", "rimo"}},
     {"read", "-m", "rimo"},
     6,
     "",
     "2 rimo units are attached; name one with -t or use --all"},
    {"StatusNoUnit",
     {{"remove", "tarn:0"}},
     {"status", "-m", "tarn"},
     3,
     "",
     "no tarn unit is attached"},
    {"WatchSeveralUnits",
     {{"add", "tarn"}},
     {"watch", "-m", "tarn", "--count", "1"},
     6,
     "",
     "2 tarn units are attached; name one with -t or use --all"},
    {"WatchNoUnit",
     {{"remove", "tarn:0"}},
     {"watch", "-m", "tarn"},
     3,
     "",
     "no tarn unit is attached"},
    {"SetId", {}, {"set-id", "-m", "tarn", "T1"}, 0, "", ""},
    {"SetIdTwoUnits",
     {{"add", "tarn"}},
     {"set-id", "-m", "tarn", "T1"},
     6,
     "",
     "Multiple devices are connected."},
    {"SetIdTwoUnitsEmptyId",
     {{"add", "tarn"}},
     {"set-id", "-m", "tarn", ""},
     6,
     "",
     "Multiple devices are connected."},
    {"SetIdEmpty", {}, {"set-id", "-m", "tarn", ""}, 2, "", "Target ID is empty."},
    {"SetIdNoUnit",
     {{"remove", "tarn:0"}},
     {"set-id", "-m", "tarn", "T1"},
     3,
     "",
     "Device not found."},
    {"SetIdNoUnitEmptyId",
     {{"remove", "tarn:0"}},
     {"set-id", "-m", "tarn", ""},
     2,
     "",
     "Target ID is empty."},
    {"GetId",
     {{"set", "ulvo:0", "--id", "U1"}, {"add", "ulvo", "--id", "U2"}},
     {"get-id", "-m", "ulvo"},
     0,
     "U1\nU2\n",
     ""},
    {"GetIdDuplicated",
     {{"set", "ulvo:0", "--id", "U1"},
      {"add", "ulvo", "--id", "U2"},
      {"add", "ulvo", "--id", "U1"}},
     {"get-id", "-m", "ulvo"},
     6,
     "",
     "Duplicated U1"},
    {"GetIdNoUnit", {{"remove", "ulvo:0"}}, {"get-id", "-m", "ulvo"}, 3, "", "Device not found."},
    {"GetIdListingFails",
     {{"fault", "ulvo:0", "ReadTargetID=1"}},
     {"get-id", "-m", "ulvo"},
     3,
     "",
     "Connection error."},
};

// ValuesIn takes the whole array, so a new row runs without any other change. The row's name
// becomes part of the test's name, which GoogleTest requires to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, KorvelctlCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return info.param.name; });

TEST(KorvelctlSetIdTest, WritesTheIdWithoutAsking) {
    SimBench bench;
    // The unit starts with an ID, so set-id has to replace one, and must do so with no question
    // and no extra option.
    bench.Sim({"set", "tarn:0", "--id", "OLD"});
    // Stops the test if the write failed, because the get-id below would then only report the old
    // ID. That get-id is a second run of korvelctl on the same bench, so it sees what the unit
    // kept, not what the first run remembered.
    ASSERT_EQ(bench.Ctl({"set-id", "-m", "tarn", "NEWID123"}).exit_status, 0);
    EXPECT_EQ(bench.Ctl({"get-id", "-m", "tarn"}).out, "NEWID123\n");
}

// Help for the tool and every command, with the exit-status table where scripts look for it.
class KorvelctlHelpTest : public ::testing::TestWithParam<std::vector<std::string>> {};

// Help that was asked for is a success, so it belongs on standard output with status 0, and
// standard error stays empty.
TEST_P(KorvelctlHelpTest, PrintsUsageOnStandardOutput) {
    SimBench bench;
    const ProcessResult result = bench.Ctl(GetParam());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_NE(result.out.find("Usage: korvelctl"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
}

// The list is kept by hand: a command added to korvelctl is tested here only once it has a line of
// its own. The short -h is tried on read alone.
INSTANTIATE_TEST_SUITE_P(Commands, KorvelctlHelpTest,
                         ::testing::Values(std::vector<std::string>{"--help"},
                                           std::vector<std::string>{"read", "-h"},
                                           std::vector<std::string>{"apply", "--help"},
                                           std::vector<std::string>{"diff", "--help"},
                                           std::vector<std::string>{"status", "--help"},
                                           std::vector<std::string>{"version", "--help"},
                                           std::vector<std::string>{"set-id", "--help"},
                                           std::vector<std::string>{"get-id", "--help"},
                                           std::vector<std::string>{"fields", "--help"}));

TEST(KorvelctlHelpTest, ToolHelpListsTheExitStatuses) {
    SimBench bench;
    const std::string help = bench.Ctl({"--help"}).out;
    for (const char* line : {"  3   device error", "  4   mismatch", "  6   units cannot be told",
                             "  10  the device"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

// Output lost on the way to standard output is a failure, whatever the command.
class KorvelctlLostOutputTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(KorvelctlLostOutputTest, AFullDiskIsOneLineAndStatusSeven) {
    const std::optional<std::string> full = FullDevice();
    // Skipped rather than failed, since without such a device the lost output cannot be brought
    // about.
    if (!full) GTEST_SKIP() << "no device that is always full here";
    SimBench bench;
    // The second argument sends standard output to the full device, so there is no output to
    // compare, only the status and the message.
    const ProcessResult result = bench.Ctl(GetParam(), *full);
    EXPECT_EQ(result.exit_status, 7);
    // The end of the line is the system's own text for a full disk, and the command's name does
    // not appear, so one expected line serves all the commands.
    EXPECT_EQ(result.err, "korvelctl: cannot write to standard output: No space left on device\n");
}

// No faults are set up, so the full device is what has to decide the status, for plain text, JSON
// and help alike. A command that ignored a failed write would end with 0 here.
INSTANTIATE_TEST_SUITE_P(Commands, KorvelctlLostOutputTest,
                         ::testing::Values(std::vector<std::string>{"read", "-m", "rimo"},
                                           std::vector<std::string>{"get-id", "-m", "selk",
                                                                    "--json"},
                                           std::vector<std::string>{"status", "-m", "tarn"},
                                           std::vector<std::string>{"version", "-m", "ulvo"},
                                           std::vector<std::string>{"fields", "-m", "selk"},
                                           std::vector<std::string>{"--help"}));

}  // namespace
}  // namespace korvel::test
