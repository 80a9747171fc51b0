// apply --dry-run and apply --rollback through the built korvelctl on a simulated bench: what
// each prints and exits with, what the unit holds afterwards, and which calls reached it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

using Commands = std::vector<std::vector<std::string>>;

// Runs korvelctl apply on a new simulated bench for each case and compares the exit status and
// both output streams in full. The setup commands come first and give the bench its words, extra
// units and faults; then one korvelctl call is judged. Dry-run cases also require that the bench's
// bytes stay the same and that the call log holds no write, while rollback cases check word 0 of
// one unit afterwards.
struct ApplyCase {
    std::string name;
    Commands setup;  // korvel-sim commands on the default bench
    std::vector<std::string> arguments;
    int exit_status;
    std::string out;    // the whole standard output
    std::string error;  // the whole message line; empty: nothing on standard error
};

void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the program's prefix and the newline that the cases leave out of their error text, so
// standard error must hold exactly that one line. Standard error is also printed when the exit
// status differs, since it tells why the run ended as it did.
void ExpectOutcome(const ApplyCase& c, const ProcessResult& result) {
    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.error.empty() ? "" : "korvelctl: " + c.error + "\n");
}

// Tells writes from reads by how the logged call begins. A writing call with any other beginning
// would count as a read, so a new kind of write has to be added here for the dry-run cases to
// notice it.
bool Writes(const std::string& call) {
    return call.starts_with("Korvel_Write") || call.starts_with("Korvel_Apply");
}

// The default bench already has one selk, so the first command only names it and the second adds
// another. Cases take the two by index, because they put commands of their own after them in the
// same list.
const Commands kTwoSelks{{"set", "selk:0", "--id", "DESK-A"}, {"add", "selk", "--id", "DESK-B"}};

// --- dry run ----------------------------------------------------------------------------------

class DryRunTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(DryRunTest, ShowsTheChangesAndOnlyReads) {
    const ApplyCase& c = GetParam();
    SimBench bench;
    for (const auto& command : c.setup) bench.Sim(command);
    // Written for every case, though only the one with PROFILE in its arguments uses it. One field
    // is given as a number and the other as a text, so both forms go through --from.
    bench.WriteFile("desk.json",
                    R"({"model": "selk", "fields": {"Reference": 1, "AudioChannel": "3/4ch"}})");
    // Taken after the setup and the profile, so that only korvelctl's own run can make the later
    // comparison differ.
    const std::string before = bench.BenchBytes();
    std::vector<std::string> arguments = c.arguments;
    // The cases are made before any bench exists, so they hold the word PROFILE where the file's
    // path belongs. It is filled in on a copy, as the parameter itself is const.
    for (std::string& argument : arguments) {
        if (argument == "PROFILE") argument = bench.PathOf("desk.json");
    }

    ExpectOutcome(c, bench.Ctl(arguments));

    EXPECT_EQ(bench.BenchBytes(), before);
    // A write of the values already there would leave the bytes alike, so the calls are checked as
    // well.
    const std::vector<std::string> calls = bench.CallLog();
    // With an empty log the loop below would pass without having checked anything.
    EXPECT_FALSE(calls.empty());
    for (const std::string& call : calls) EXPECT_FALSE(Writes(call)) << call;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DryRunTest,
    ::testing::Values(
        ApplyCase{"NothingWouldChange",
                  {},
                  {"apply", "-m", "selk", "--dry-run", "Reference=External"},
                  0,
                  "",
                  ""},
        ApplyCase{"FieldsWouldChange",
                  {},
                  {"apply", "-m", "selk", "--dry-run", "Reference=1", "AudioChannel=3/4ch"},
                  4,
                  "Reference     unit External, apply Input(SDI in)/Internal(HDMI in)\n"
                  "AudioChannel  unit 1/2ch, apply 3/4ch\n",
                  "the apply would change 2 fields: Reference, AudioChannel"},
        // A complete set of fields is written without a read; the dry run reads all the same.
        ApplyCase{"DefaultsOnRimoPresetTwo",
                  {{"set", "rimo:0", "--word", "2=0x02000000", "--word", "3=5"}},
                  {"apply", "-m", "rimo", "-p", "2", "--defaults", "--dry-run"},
                  4,
                  "Retiming60HzEnable  unit disable, apply enable\n"
                  "HorizontalPosition  unit 5, apply 0\n",
                  "the apply would change 2 fields: Retiming60HzEnable, HorizontalPosition"},
        ApplyCase{"BitsOutsideEveryField",
                  {{"set", "selk:0", "--word", "0=0xFFFFFFFF"}},
                  {"apply", "-m", "selk", "--dry-run", "Reference=External"},
                  4,
                  "words  unit 0xffffffff, apply 0x0000ffff (bits outside every field)\n",
                  "the apply would change bits outside every field"},
        // A planned change is named per unit, never counted as a failed unit.
        ApplyCase{"EveryUnitOneChanging",
                  {kTwoSelks[0], kTwoSelks[1], {"set", "DESK-A", "--word", "0=0xFFFE"}},
                  {"apply", "-m", "selk", "--all", "--dry-run", "Reference=External"},
                  4,
                  "DESK-A  Reference  unit Input(SDI in)/Internal(HDMI in), apply External\n",
                  "DESK-A: the apply would change 1 field: Reference"},
        ApplyCase{"EveryUnitOneBusyOneChanging",
                  {kTwoSelks[0],
                   kTwoSelks[1],
                   {"add", "selk", "--id", "DESK-C"},
                   {"fault", "DESK-C", "busy"}},
                  {"apply", "-m", "selk", "--all", "--dry-run", "Reference=1"},
                  3,
                  "DESK-A  Reference  unit External, apply Input(SDI in)/Internal(HDMI in)\n"
                  "DESK-B  Reference  unit External, apply Input(SDI in)/Internal(HDMI in)\n",
                  "1 of 3 units failed: unit 3 (index 2): its target ID could not be read: Target "
                  "device is "
                  "busy.; DESK-A: the apply would change 1 field: Reference; DESK-B: the apply "
                  "would change 1 field: Reference"},
        ApplyCase{"EveryUnitFromAProfileAsJson",
                  {kTwoSelks[0], kTwoSelks[1], {"set", "DESK-B", "--word", "0=0xFFFE"}},
                  {"apply", "-m", "selk", "--all", "--from", "PROFILE", "--dry-run", "--json"},
                  4,
                  R"json([
  {
    "target": "DESK-A",
    "differences": [
      {
        "field": "Reference",
        "unit": {
          "value": 0,
          "text": "External"
        },
        "apply": {
          "value": 1,
          "text": "Input(SDI in)/Internal(HDMI in)"
        }
      },
      {
        "field": "AudioChannel",
        "unit": {
          "value": 0,
          "text": "1/2ch"
        },
        "apply": {
          "value": 1,
          "text": "3/4ch"
        }
      }
    ],
    "error": "the apply would change 2 fields: Reference, AudioChannel"
  },
  {
    "target": "DESK-B",
    "differences": [
      {
        "field": "AudioChannel",
        "unit": {
          "value": 0,
          "text": "1/2ch"
        },
        "apply": {
          "value": 1,
          "text": "3/4ch"
        }
      }
    ],
    "error": "the apply would change 1 field: AudioChannel"
  }
]
)json",
                  "DESK-A: the apply would change 2 fields: Reference, AudioChannel; DESK-B: the "
                  "apply would change 1 field: AudioChannel"}),
    [](const auto& info) { return info.param.name; });

TEST(DryRunOptionsTest, RefusesVerifyAndRollback) {
    SimBench bench;
    // Either option needs a write to act on, and a dry run makes none. The message has to name
    // --dry-run, so the user sees which option it clashes with.
    for (const char* option : {"--verify", "--rollback"}) {
        const ProcessResult result =
            bench.Ctl({"apply", "-m", "selk", "--dry-run", option, "Reference=1"});
        EXPECT_EQ(result.exit_status, 2) << option;
        EXPECT_NE(result.err.find("--dry-run"), std::string::npos) << result.err;
    }
    // Counted after both runs: the clash must be found before any call reaches a unit, reads
    // included.
    EXPECT_EQ(bench.LoggedCalls(), 0u);
}

// --- rollback ---------------------------------------------------------------------------------

struct RollbackCase {
    ApplyCase apply;
    std::string unit;  // whose word 0 is checked afterwards
    // For selk, 0xFFFE shows that Reference=1 arrived, and 0xFFFF that the unit holds its starting
    // External.
    uint32_t word_after;
};

void PrintTo(const RollbackCase& c, std::ostream* os) {
    *os << c.apply.name;
}

class RollbackTest : public ::testing::TestWithParam<RollbackCase> {};

TEST_P(RollbackTest, ReportsEachUnitAndLeavesItsWords) {
    const RollbackCase& c = GetParam();
    SimBench bench;
    for (const auto& command : c.apply.setup) bench.Sim(command);

    ExpectOutcome(c.apply, bench.Ctl(c.apply.arguments));

    // The printed result is only what korvelctl says, so the word is read from the bench itself.
    EXPECT_EQ(bench.Words(c.unit).at(0), c.word_after);
}

// The first text is the requested choice 1, the second the choice 0 that the unit still reads. It
// is shared because the same reason appears on standard output, on standard error and inside the
// JSON.
const std::string kNotKept =
    "the unit did not keep Reference (wrote Input(SDI in)/Internal(HDMI in), reads External)";

// The cause picks the status: a write that did not stick gives 4, a device call that failed gives
// 3, even when the old words are back. In WritesDropped the fault swallows the new word, so the
// read afterwards finds External and the result is a rollback with 0xFFFF in place. "Rolled back"
// goes to standard output as the result and to standard error as the failure. In
// EveryUnitTriedAsJson the trouble on DESK-A must not stop the run: DESK-B is the unit checked, it
// holds 0xFFFE, and the whole run still ends with 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RollbackTest,
    ::testing::Values(
        RollbackCase{{"Applied",
                      {},
                      {"apply", "-m", "selk", "--rollback", "Reference=1"},
                      0,
                      "applied\n",
                      ""},
                     "selk:0",
                     0xFFFE},
        RollbackCase{{"WritesDropped",
                      {{"fault", "selk:0", "drop-writes"}},
                      {"apply", "-m", "selk", "--rollback", "Reference=1"},
                      4,
                      "rolled back: " + kNotKept + "\n",
                      "rolled back: " + kNotKept},
                     "selk:0",
                     0xFFFF},
        // The write-back's Apply fails too, but it made the held words the old ones again.
        RollbackCase{{"ApplyFails",
                      {{"fault", "selk:0", "Apply=5"}},
                      {"apply", "-m", "selk", "--rollback", "Reference=1"},
                      3,
                      "rolled back: the apply failed: Internal error. (writing the old words "
                      "back answered: Internal error., yet the unit reads them)\n",
                      "rolled back: the apply failed: Internal error. (writing the old words "
                      "back answered: Internal error., yet the unit reads them)"},
                     "selk:0",
                     0xFFFF},
        // A unit that cannot be read first is not written at all.
        RollbackCase{{"FirstReadFails",
                      {{"fault", "selk:0", "busy"}},
                      {"apply", "-m", "selk", "--rollback", "Reference=1"},
                      3,
                      "",
                      "Target device is busy."},
                     "selk:0",
                     0xFFFF},
        RollbackCase{{"EveryUnitTriedAsJson",
                      {kTwoSelks[0], kTwoSelks[1], {"fault", "DESK-A", "drop-writes"}},
                      {"apply", "-m", "selk", "--all", "--rollback", "--json", "Reference=1"},
                      4,
                      R"([
  {
    "target": "DESK-A",
    "result": "rolled back",
    "reason": ")" + kNotKept +
                          R"(",
    "old_words": "0x0000ffff",
    "error": "rolled back: )" +
                          kNotKept + R"("
  },
  {
    "target": "DESK-B",
    "result": "applied",
    "old_words": "0x0000ffff"
  }
]
)",
                      "1 of 2 units failed: DESK-A: rolled back: " + kNotKept},
                     "DESK-B",
                     0xFFFE}),
    [](const auto& info) { return info.param.apply.name; });

}  // namespace
}  // namespace korvel::test
