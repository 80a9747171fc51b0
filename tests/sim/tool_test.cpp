// korvel-sim end to end: good and bad input side by side. Success prints to stdout only;
// failure prints one line to stderr, exits non-zero and leaves the bench as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/exit_code.h"
#include "temp_bench.h"
#include "tests/support/child_process.h"
#include "tool_run.h"

namespace {

// Four units of different models, at positions 1 to 4. The tarn's target ID is the digit 7, which
// lets the cases tell an ID from a position: no unit has position 7, and "id:7" finds the tarn.
// The text is also the reference that failed commands are compared with, byte for byte.
constexpr const char* kBench = R"({"units": [
  {"model": "rimo"},
  {"model": "selk", "target_id": "CAM1"},
  {"model": "tarn", "target_id": "7"},
  {"model": "ulvo"}
]}
)";

// One command line and its outcome. Exit code 0 means done, 1 that a well-formed command was
// refused, for example for an unknown unit or a value out of range, and 2 that the command line
// itself was wrong, such as a missing command or an unknown option. The name becomes part of the
// gtest test name and must be unique.
struct ToolCase {
    const char* name;
    std::vector<std::string> args;
    int exit_code;
    std::string shows;  // on stdout when exit_code is 0, else in the one stderr line
};

// Test names show the case, not its bytes.
void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolTest : public ::testing::TestWithParam<ToolCase> {
  protected:
    TempBench bench_;
};

TEST_P(ToolTest, AnswersAsExpected) {
    const ToolCase& c = GetParam();
    // Some cases hold bytes that are not valid UTF-8, such as F8 90 80 80. Where the system cannot
    // pass them to a program unchanged, the tool would see other bytes than the case describes, so
    // the case is skipped before anything runs.
    for (const std::string& arg : c.args) {
        if (!korvel::test::CanPassAsArgument(arg)) {
            GTEST_SKIP() << "a command line here cannot carry these bytes";
        }
    }
    bench_.Write(kBench);
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    if (c.exit_code == 0) {
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    } else {
        EXPECT_EQ(run.out, "");
        // With a start position of 0, rfind tries the very beginning and nothing else, so this
        // asks whether the text starts with the prefix.
        EXPECT_EQ(run.err.rfind("korvel-sim: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.shows), std::string::npos) << run.err;
        // The first newline must be the last character, which means one complete line. For an
        // empty text both sides would be npos; the prefix check above fails in that case.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        // Comparing bytes and not parsed content also catches a failed command that merely saved
        // the same units in another layout.
        EXPECT_EQ(bench_.Bytes(), kBench);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolTest,
    ::testing::Values(
        ToolCase{"List", {"list"}, 0, "2     selk:0       \"CAM1\"     1.0.0"},
        ToolCase{"ListExtra", {"list", "more"}, 2, "more"},
        ToolCase{"ListJson", {"list", "--json"}, 0, "\"target_id\": \"CAM1\""},
        ToolCase{"NoCommand", {}, 2, "give a command: list, show, add"},
        ToolCase{"CommandTypo",
                 {"lst"},
                 2,
                 "unknown command \"lst\" (did you mean list?); commands: list, show, add, remove, "
                 "set, fault, latency, log, reset"},
        ToolCase{
            "CommandTypoWithUnit", {"ad", "rimo"}, 2, "unknown command \"ad\" (did you mean add?)"},
        ToolCase{"UnknownCommand", {"help"}, 2, "unknown command \"help\"; commands: list"},
        ToolCase{"ShowById", {"show", "CAM1"}, 0, "model       selk:0\n"},
        ToolCase{"ShowByMissingId", {"show", "CAM9"}, 2, "unit 'CAM9': no unit has this target ID"},
        ToolCase{"ShowByIdWithEscape",
                 {"show", "\x1b]0;PWNED\x07"},
                 2,
                 "unit '\\x1b]0;PWNED\\x07': no unit has this target ID"},
        ToolCase{"ShowByLongId",
                 {"show", std::string(5000, 'A')},
                 2,
                 "unit '" + std::string(100, 'A') + "...': no unit has this target ID"},
        ToolCase{"ShowByPosition", {"show", "3"}, 0, "target ID   \"7\""},
        ToolCase{"ShowByMissingPosition", {"show", "5"}, 2, "unit '5': no such unit"},
        ToolCase{"ShowByNumericId", {"show", "id:7"}, 0, "model       tarn:0"},
        ToolCase{"ShowByModelIndex", {"show", "ULVO:0", "--json"}, 0, "\"model\": \"ulvo\""},
        ToolCase{"ShowByMissingModelIndex", {"show", "rimo:1"}, 2, "has 1 rimo units"},
        ToolCase{"Add",
                 {"add", "Selk", "--id", "CAM2", "--firmware", "2.255.0", "--status", "0b10"},
                 0,
                 "5     selk:1       \"CAM2\"     2.255.0   0x00000002"},
        ToolCase{"AddUnknownModel",
                 {"add", "zeta"},
                 2,
                 "unknown model \"zeta\"; models: rimo, selk, tarn, ulvo"},
        ToolCase{"AddMistypedModel", {"add", "tarm"}, 2, "\"tarm\" (did you mean tarn?)"},
        ToolCase{"AddEightByteId", {"add", "rimo", "--id", "ABCDEFGH"}, 0, "\"ABCDEFGH\""},
        ToolCase{
            "AddNineByteId", {"add", "rimo", "--id", "ABCDEFGHI"}, 2, "9 bytes long (at most 8)"},
        ToolCase{"AddBlankId", {"add", "rimo", "--id", " "}, 0, "\" \""},
        ToolCase{"AddControlInId", {"add", "rimo", "--id", "A\tB"}, 2, "control character"},
        ToolCase{"AddIdLeadF8", {"add", "rimo", "--id", "\xF8\x90\x80\x80"}, 2, "not valid UTF-8"},
        ToolCase{"SetIdSurrogate", {"set", "CAM1", "--id", "\xED\xA0\x80"}, 2, "not valid UTF-8"},
        ToolCase{"AddFirmware", {"add", "tarn", "--firmware", "255.0.9"}, 0, "255.0.9"},
        ToolCase{"AddFirmwareOutOfRange",
                 {"add", "tarn", "--firmware", "2.256.0"},
                 2,
                 "--firmware: '2.256.0': each part must be 0..255"},
        ToolCase{
            "AddFirmwareNotAVersion", {"add", "tarn", "--firmware", "2.1"}, 2, "not a version"},
        ToolCase{"AddRimoPreset", {"add", "rimo", "--preset", "3"}, 0, "rimo:1"},
        ToolCase{
            "AddSelkPreset", {"add", "selk", "--preset", "3"}, 2, "a selk unit has no presets"},
        ToolCase{
            "SetWord", {"set", "1", "--word", "5=0xFFFFFFFF", "--json"}, 0, "\"0xffffffff\"\n"},
        ToolCase{"SetWordBadIndex", {"set", "1", "--word", "6=1"}, 2, "indices 0..5, not 6"},
        ToolCase{"SetSelkWordBadIndex", {"set", "CAM1", "--word", "1=1"}, 2, "indices 0..0, not 1"},
        ToolCase{"SetStatus", {"set", "tarn:0", "--status", "0xFFFFFFFF"}, 0, "0xffffffff"},
        ToolCase{"SetStatusTooBig", {"set", "1", "--status", "0x100000000"}, 2, "out of range"},
        ToolCase{"SetId", {"set", "CAM1", "--id", "CAM3"}, 0, "\"CAM3\""},
        ToolCase{"SetNothing", {"set", "1"}, 2, "nothing to change"},
        ToolCase{"Remove", {"remove", "4"}, 0, "removed unit 4 (ulvo:0, serial 4)"},
        ToolCase{"RemoveZero", {"remove", "0"}, 2, "unit '0': no such unit"},
        ToolCase{
            "Fault", {"fault", "CAM1", "busy", "ReadSettingEx:0=4"}, 0, "busy, ReadSettingEx:0=4"},
        ToolCase{"FaultUnknown", {"fault", "CAM1", "sleepy"}, 2, "unknown fault 'sleepy'"},
        ToolCase{"FaultBusyCountJson",
                 {"fault", "CAM1", "busy:2", "--json"},
                 0,
                 "\"faults\": [\n    \"busy:2\"\n  ]"},
        ToolCase{"FaultBusyCountReplacesBusy",
                 {"fault", "CAM1", "busy", "busy:7"},
                 0,
                 "ms     busy:7\n"},
        ToolCase{
            "FaultBusyReplacesBusyCount", {"fault", "CAM1", "busy:7", "busy"}, 0, "ms     busy\n"},
        ToolCase{"FaultBusyCountZero",
                 {"fault", "CAM1", "busy:0"},
                 2,
                 "fault 'busy:0': call count 0 is no fault (at least 1)"},
        ToolCase{"FaultBusyCountNegative",
                 {"fault", "CAM1", "busy:-1"},
                 2,
                 "fault 'busy:-1': call count '-1' is not a number"},
        ToolCase{"FaultBusyCountNotANumber",
                 {"fault", "CAM1", "busy:two"},
                 2,
                 "fault 'busy:two': call count 'two' is not a number"},
        ToolCase{"FaultBusyCountMissing",
                 {"fault", "CAM1", "busy:"},
                 2,
                 "fault 'busy:': call count '' is not a number"},
        ToolCase{"FaultBusyCountTooBig",
                 {"fault", "CAM1", "busy:4294967296"},
                 2,
                 "call count '4294967296' is out of range (at most 4294967295)"},
        ToolCase{"FaultNone", {"fault", "CAM1", "none"}, 0, "0 ms     none"},
        ToolCase{
            "FaultNoneWithOthers", {"fault", "CAM1", "busy", "none"}, 2, "'none' stands alone"},
        ToolCase{"FaultCount", {"fault", "1", "GetDeviceCount=5"}, 0, "GetDeviceCount=5"},
        ToolCase{
            "FaultIndexOnStatus", {"fault", "1", "ReadStatus:3=3"}, 2, "takes no setting index"},
        ToolCase{"FaultOnConnect", {"fault", "1", "Connect=3"}, 2, "answers a handle"},
        ToolCase{"Latency", {"latency", "1", "250"}, 0, "250 ms"},
        ToolCase{"LatencyTooLong", {"latency", "1", "70000"}, 2, "out of range"},
        ToolCase{"LatencyNotANumber", {"latency", "1", "fast"}, 2, "'fast' is not a number"},
        ToolCase{"Reset", {"reset"}, 0, "4     ulvo:0       \"\""},
        ToolCase{"Help", {"set", "--help"}, 0, "--word"},
        ToolCase{"UnknownOption", {"set", "1", "--colour", "red"}, 2, "--colour"}),
    [](const auto& info) { return std::string(info.param.name); });

// Output lost on the way to standard output is a failure, even after the command was done.
struct LostOutputCase {
    const char* name;
    std::vector<std::string> args;
};

class LostOutputTest : public ::testing::TestWithParam<LostOutputCase> {
  protected:
    TempBench bench_;
};

TEST_P(LostOutputTest, AFullDiskIsOneLineAndStatusSeven) {
    const std::optional<std::string> full = korvel::test::FullDevice();
    if (!full) GTEST_SKIP() << "no device that is always full here";
    bench_.Write(kBench);
    ToolRun run = RunTool(GetParam().args, *full);
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(run.err, "korvel-sim: cannot write to standard output: No space left on device\n");
}

// Covers table and JSON output, a command that changes the bench, and the help text, which has to
// report a lost write just as the others do.
INSTANTIATE_TEST_SUITE_P(Commands, LostOutputTest,
                         ::testing::Values(LostOutputCase{"List", {"list"}},
                                           LostOutputCase{"ListJson", {"list", "--json"}},
                                           LostOutputCase{"Show", {"show", "CAM1"}},
                                           LostOutputCase{"Add", {"add", "rimo"}},
                                           LostOutputCase{"Help", {"--help"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// korvel-sim's exit statuses are korvelctl's (base/exit_code.h): one case for each kind of
// outcome, each ending with a status whose row of the shared table korvel-sim's --help prints.
using korvel::base::ExitCode;

constexpr const char* kDamagedBench = "{\"units\": [\n  {\"model\": \"rimo\"\n]}\n";
constexpr const char* kTwinBench =
    R"({"units": [{"model": "rimo", "target_id": "TWIN"}, {"model": "selk", "target_id": "TWIN"}]})";

struct StatusCase {
    const char* name;
    const char* bench;  // the bench file's bytes
    std::vector<std::string> args;
    bool full_output;  // standard output goes to a device that is always full
    ExitCode status;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

// The row of the shared table for `code`, as --help prints it.
// Runs of white space as one space: help wraps the table to the terminal.
std::string Words(const std::string& text) {
    std::string words;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (space && (words.empty() || words.back() == ' ')) continue;
        words += space ? ' ' : c;
    }
    return words;
}

std::string HelpRow(ExitCode code) {
    const std::string table = korvel::base::ExitStatusHelp(std::span(&code, 1));
    return Words(table.substr(table.find('\n') + 1));
}

class ExitStatusTest : public ::testing::TestWithParam<StatusCase> {
  protected:
    TempBench bench_;
};

TEST_P(ExitStatusTest, IsTheSharedOneAndListedInHelp) {
    const StatusCase& c = GetParam();
    std::filesystem::path output;
    if (c.full_output) {
        const std::optional<std::string> full = korvel::test::FullDevice();
        if (!full) GTEST_SKIP() << "no device that is always full here";
        output = *full;
    }
    bench_.Write(c.bench);
    const ToolRun run = RunTool(c.args, output);
    EXPECT_EQ(run.exit_code, static_cast<int>(c.status)) << run.err;
    if (c.status == ExitCode::kOk) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.err.rfind("korvel-sim: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    EXPECT_EQ(bench_.Bytes(), c.bench);
    const ToolRun help = RunTool({"--help"});
    EXPECT_NE(Words(help.out).find(HelpRow(c.status)), std::string::npos) << help.out;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExitStatusTest,
    ::testing::Values(
        StatusCase{"Success", kBench, {"show", "CAM1"}, false, ExitCode::kOk},
        StatusCase{"UnknownModel", kBench, {"add", "zeta"}, false, ExitCode::kUsage},
        StatusCase{"NothingToSet", kBench, {"set", "CAM1"}, false, ExitCode::kUsage},
        StatusCase{"UnknownUnit", kBench, {"show", "CAM9"}, false, ExitCode::kUsage},
        StatusCase{"UnknownUnitNumber", kBench, {"remove", "9"}, false, ExitCode::kUsage},
        StatusCase{
            "BadStatusValue", kBench, {"set", "CAM1", "--status", "0xZZ"}, false, ExitCode::kUsage},
        StatusCase{"UnknownOption", kBench, {"list", "--colour"}, false, ExitCode::kUsage},
        StatusCase{"IdOfTwoUnits", kTwinBench, {"show", "TWIN"}, false, ExitCode::kUnits},
        StatusCase{"DamagedBench", kDamagedBench, {"list"}, false, ExitCode::kFile},
        StatusCase{"DamagedBenchChanged",
                   kDamagedBench,
                   {"set", "rimo:0", "--id", "X"},
                   false,
                   ExitCode::kFile},
        StatusCase{"DamagedBenchReset", kDamagedBench, {"reset"}, false, ExitCode::kFile},
        StatusCase{"OutputToAFullDisk", kBench, {"list"}, true, ExitCode::kOutput},
        // The failure itself is what a script needs to hear of, not the lost output.
        StatusCase{
            "FailureWithOutputToAFullDisk", kBench, {"add", "zeta"}, true, ExitCode::kUsage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolBench, ADamagedBenchIsNamedWithLineAndColumnAndNeverRewritten) {
    TempBench bench;
    const std::string damaged = "{\"units\": [\n  {\"model\": \"rimo\"\n]}\n";
    bench.Write(damaged);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, {"add", "selk"}, {"reset"}}) {
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.exit_code, 5);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(
            run.err.rfind("korvel-sim: " + bench.Path().string() + ":3:1: damaged bench file: ", 0),
            0u)
            << run.err;
        EXPECT_EQ(bench.Bytes(), damaged);
    }
    ToolRun forced = RunTool({"reset", "--force"});
    EXPECT_EQ(forced.exit_code, 0) << forced.err;
    EXPECT_EQ(RunTool({"list"}).exit_code, 0);
}

TEST(ToolBench, TheBenchOptionOverridesTheEnvironment) {
    TempBench bench;
    bench.Write(kBench);
    // Neither the folder "deep" nor the file exists yet, so the command has to create both.
    std::filesystem::path other = bench.Folder() / "deep" / "other.json";
    ToolRun run = RunTool({"--bench", other.string(), "add", "ulvo", "--id", "ELSE"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // A bench that does not exist starts with four default units, one of them an ulvo. The added
    // unit is therefore the fifth and the second ulvo, ulvo:1.
    EXPECT_NE(run.out.find("5     ulvo:1"), std::string::npos) << run.out;
    // The environment still names this file, which must come through unchanged while the option is
    // in use.
    EXPECT_EQ(bench.Bytes(), kBench);
    // The option stands after the command here and before it in the first run; both places must
    // work.
    ToolRun listed = RunTool({"list", "--bench", other.string()});
    EXPECT_NE(listed.out.find("\"ELSE\""), std::string::npos) << listed.out;
}

TEST(ToolBench, AnIdTwoUnitsShareNamesNoUnit) {
    TempBench bench;
    bench.Write(kTwinBench);
    ToolRun run = RunTool({"show", "TWIN"});
    EXPECT_EQ(run.exit_code, 6);
    EXPECT_NE(run.err.find("2 units have this target ID"), std::string::npos) << run.err;
    EXPECT_EQ(RunTool({"show", "2"}).exit_code, 0);
}

TEST(ToolBench, RemovedUnitsSerialsAreNotReusedEvenAfterReset) {
    TempBench bench;
    // With no file written, the tool starts from the default units with serials 1 to 4. Removing
    // the last frees serial 4, yet the next add gets 5, and reset carries on with 6 instead of
    // going back to 1. Reusing a serial would let a handle to a removed unit open a new one.
    ASSERT_EQ(RunTool({"remove", "4"}).exit_code, 0);
    ToolRun added = RunTool({"add", "ulvo", "--json"});
    EXPECT_NE(added.out.find("\"serial\": 5"), std::string::npos) << added.out;
    ToolRun reset = RunTool({"reset", "--json"});
    EXPECT_NE(reset.out.find("\"serial\": 6"), std::string::npos) << reset.out;
    // The comma ends the number, so that serials such as 10 or 12 would not match.
    EXPECT_EQ(reset.out.find("\"serial\": 1,"), std::string::npos) << reset.out;
}

// Words read the same in korvel-sim and korvelctl: 0x and eight lower-case digits, whatever case
// they were typed in; only a model with presets has a preset number.
TEST(ToolBench, ShowJsonWritesWordsInLowerCaseAndAPresetNumberOnlyForRimo) {
    TempBench bench;
    // These four units exist without a bench file being written, as the default bench has one of
    // each model.
    const std::pair<const char*, bool> cases[] = {
        {"rimo:0", true}, {"selk:0", false}, {"tarn:0", false}, {"ulvo:0", false}};
    for (const auto& [unit, has_preset] : cases) {
        // Index 0 is the one word that a selk has, so the same command fits every model.
        // 0xABCDEF12 is typed in capitals to show the change of case, and 0xFA is short, to show
        // the padding to 0x000000fa.
        ASSERT_EQ(RunTool({"set", unit, "--word", "0=0xABCDEF12", "--status", "0xFA"}).exit_code,
                  0);
        const ToolRun shown = RunTool({"show", unit, "--json"});
        ASSERT_EQ(shown.exit_code, 0) << shown.err;
        // Text that is not JSON makes parse throw, as does at() below for a missing key; gtest
        // reports either as a failure of this test.
        const nlohmann::json json = nlohmann::json::parse(shown.out);
        EXPECT_EQ(json.at("words").at(0), "0xabcdef12") << unit;
        EXPECT_EQ(json.at("status_word"), "0x000000fa") << unit;
        EXPECT_EQ(json.contains("preset_no"), has_preset) << unit;
    }
}

// A file from an older build gives every model a preset number: it still loads.
TEST(ToolBench, APresetNumberOfAModelWithoutPresetsIsIgnored) {
    TempBench bench;
    // The same preset is refused when given to "add selk" on the command line. In a file it is
    // accepted, so that the bench still loads, and show leaves it out.
    bench.Write(R"({"units": [{"model": "selk", "preset_no": 3}]})");
    const ToolRun shown = RunTool({"show", "selk:0", "--json"});
    ASSERT_EQ(shown.exit_code, 0) << shown.err;
    EXPECT_FALSE(nlohmann::json::parse(shown.out).contains("preset_no")) << shown.out;
}

}  // namespace
