// Settings through the built korvelctl on a simulated bench: read-modify-write, profiles, verify,
// diff and --all, and bad input that must never reach a unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "device/korvel_settings.h"
#include "models/model_layout.h"
#include "models/settings_fields.h"
#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

using WordsByIndex = std::map<int, uint32_t>;

// Tests the commands that read, change, save and compare unit settings, using the simulated bench
// as the device. A typical test sets raw words with SetWords, runs korvelctl, and reads the words
// back from the bench, so the result does not depend on what the tool reports. The AllUnitsTest
// fixture adds a rack of three rimo units for --all, and the last table holds input that must be
// refused before a call is logged. SetWords passes words in decimal: index 0 with 0x6E00 becomes
// "--word 0=28160".
std::vector<std::string> SetWords(const std::string& unit, const WordsByIndex& words) {
    std::vector<std::string> command{"set", unit};
    for (const auto& [index, word] : words) {
        command.push_back("--word");
        command.push_back(std::to_string(index) + "=" + std::to_string(word));
    }
    return command;
}

// Requires the program prefix at the very start, exactly one newline and the fragment somewhere in
// the text. A usage dump or a second message therefore fails the check, while the rest of the
// wording stays free.
void ExpectOneLineError(const ProcessResult& result, const std::string& fragment) {
    EXPECT_EQ(result.err.rfind("korvelctl: ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(fragment), std::string::npos) << result.err;
}

// --- read-modify-write --------------------------------------------------------------------------

struct FieldChange {
    // The name as the model's layout spells it; FindField looks it up and the command line gets
    // the same spelling.
    std::string field;
    std::string argument;  // as given on the command line
    // The number the argument stands for, written out by hand so that the expected word does not
    // depend on how korvelctl parses the text.
    int32_t value;
};

// One apply command on one unit: the words before it, the fields it names and the place of the
// word they live in.
struct ModifyCase {
    std::string name;
    std::string model;
    std::vector<std::string> preset;  // extra arguments choosing Rimo's preset
    // Position of the settings word in the unit's word list. Rimo has two words per preset, so
    // preset 2 starts at (2 - 1) * 2 = 2 and its extra word is at 3.
    int setting_index;
    WordsByIndex start;  // words built as the accessors build them
    std::vector<FieldChange> changes;
};

void PrintTo(const ModifyCase& c, std::ostream* os) {
    *os << c.name;
}

class ApplyModifyTest : public ::testing::TestWithParam<ModifyCase> {};

// Takes the words the unit really holds, stores the named fields into a copy through the field
// accessors, and expects the unit to match that copy after the command.
TEST_P(ApplyModifyTest, ChangesOnlyTheNamedFields) {
    const ModifyCase& c = GetParam();
    const std::string unit = c.model + ":0";
    SimBench bench;
    bench.Sim(SetWords(unit, c.start));
    const std::vector<uint32_t> before = bench.Words(unit);
    // Rimo also needs the word after setting_index, so the comparison adds 1 for it. The assertion
    // guards the indexing below.
    ASSERT_GT(before.size(), static_cast<std::size_t>(c.setting_index + (c.model == "rimo")));

    std::vector<std::string> arguments{"apply", "--model", c.model};
    arguments.insert(arguments.end(), c.preset.begin(), c.preset.end());
    for (const FieldChange& change : c.changes)
        arguments.push_back(change.field + "=" + change.argument);
    const ProcessResult result = bench.Ctl(arguments);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // The expected words: the unit's, with just the named fields stored into them.
    const ModelLayout& model = *FindModelLayout(c.model);
    KorvelApi::KorvelSettings expected(model.model_type);
    const auto index = static_cast<std::size_t>(c.setting_index);
    expected.settings_word = before[index];
    // Only a model with presets has an extra word next to its settings word; for the others the
    // following entry must not be read.
    expected.extra_word = model.has_presets ? before[index + 1] : 0;
    for (const FieldChange& change : c.changes) {
        SetField(expected, *FindField(model, change.field), change.value);
    }
    // The whole list is compared, not just the changed words. In the RimoSecondPreset case this
    // also proves that the words of presets 1 and 3, at 0, 1, 4 and 5, were left alone.
    std::vector<uint32_t> want = before;
    want[index] = expected.settings_word;
    if (model.has_presets) want[index + 1] = expected.extra_word;
    EXPECT_EQ(bench.Words(unit), want);
}

// The cases mix the ways of writing a value: text in another letter case, an index, a signed
// number at its lower limit and a number at its upper limit. In RimoBitZeroBySdText the word
// 0x30000 selects Composite, an SD input, so "0IRE" is a valid text for bit 0 and the word becomes
// 0x30001.
const ModifyCase kModifyCases[] = {
    {"RimoSecondPreset",
     "rimo",
     {"--preset", "2"},
     2,
     {{0, 0x1000403}, {1, 0x05}, {2, 0x2136200}, {3, 0x7F}, {4, 0x8}, {5, 0x80}},
     {{"Reference", "internal", 1}, {"HorizontalPosition", "-128", -128}}},
    {"RimoBitZeroBySdText",
     "rimo",
     {},
     0,
     {{0, 0x30000}},
     {{"SdSetupLevelOrPeakCorrection", "0IRE", 1}}},
    {"Selk", "selk", {}, 0, {{0, 0x6E00}}, {{"AudioChannel", "1/2CH", 0}, {"Input", "0", 0}}},
    {"TarnFlipAndChoice",
     "tarn",
     {},
     0,
     {{0, 0x8FA9D}},
     {{"Ch2HorizontalFlip", "on", 1}, {"Structure3D", "2d", 0}}},
    {"UlvoNumber",
     "ulvo",
     {},
     0,
     {{0, 0x4FB50}},
     {{"TestPatternNumber", "255", 255}, {"OutputFormat", "1080p25/720p25/PAL", 9}}},
};

INSTANTIATE_TEST_SUITE_P(Models, ApplyModifyTest, ::testing::ValuesIn(kModifyCases),
                         [](const auto& info) { return info.param.name; });

// --- profile round trip -------------------------------------------------------------------------

struct RoundTripCase {
    // Doubles as the GoogleTest test name, so it must be unique in the table and hold letters and
    // digits only.
    std::string name;
    std::string model;
    std::string preset;  // empty for models without presets
    // Indexes count over all presets, so the words of preset 3 are at 4 and 5.
    WordsByIndex words;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Saves the unit's settings, overwrites them with the defaults and applies the saved file. The
// unit must then hold the very same words as at the start.
TEST_P(ProfileRoundTripTest, ApplyFromReproducesTheSavedWords) {
    const RoundTripCase& c = GetParam();
    const std::string unit = c.model + ":0";
    SimBench bench;
    bench.Sim(SetWords(unit, c.words));
    const std::vector<uint32_t> saved = bench.Words(unit);
    const std::string profile = bench.PathOf("unit.json");

    std::vector<std::string> read{"read", "-m", c.model, "--save", profile};
    std::vector<std::string> defaults{"apply", "-m", c.model, "--defaults"};
    // Both commands need the same preset: the defaults have to overwrite exactly the words that
    // were saved.
    if (!c.preset.empty()) {
        for (auto* command : {&read, &defaults}) {
            command->insert(command->end(), {"--preset", c.preset});
        }
    }
    ASSERT_EQ(bench.Ctl(read).exit_status, 0);
    ASSERT_EQ(bench.Ctl(defaults).exit_status, 0);
    ASSERT_NE(bench.Words(unit), saved) << "--defaults changed nothing; the case proves nothing";

    // The profile carries its preset: no --preset needed to put it back where it came from.
    const ProcessResult result = bench.Ctl({"apply", "-m", c.model, "--from", profile});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The comparison covers every word of the unit, so a profile put back into the wrong preset
    // fails too.
    EXPECT_EQ(bench.Words(unit), saved);
}

// SelkOneOfFourThroughs is there because OperationModeAspect has four choices with the text
// "through" (0, 6, 7 and 8). A profile that kept only the text could not tell which one to put
// back.
const RoundTripCase kRoundTripCases[] = {
    {"RimoThirdPreset", "rimo", "3", {{4, 0x2136203}, {5, 0x80}}},
    {"RimoSdInput", "rimo", "1", {{0, 0x1233A0B}, {1, 0x7F}}},
    {"SelkLastValues", "selk", "", {{0, 0x6E00}}},
    {"SelkOneOfFourThroughs", "selk", "", {{0, 0x8FFF}}},
    {"Tarn", "tarn", "", {{0, 0xFF81C}}},
    {"Ulvo", "ulvo", "", {{0, 0x4FB50}}},
    {"UlvoPattern20", "ulvo", "", {{0, 0x13FFFF}}},
};

INSTANTIATE_TEST_SUITE_P(Models, ProfileRoundTripTest, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return info.param.name; });

TEST(ProfileSaveTest, ReplacesTheFileAndLeavesNoTemporary) {
    SimBench bench;
    const std::string profile = bench.PathOf("selk.json");
    bench.WriteFile("selk.json", "old");
    ASSERT_EQ(bench.Ctl({"read", "-m", "selk", "--save", profile}).exit_status, 0);

    // Parsing the file shows that the old text was replaced as a whole, with no remains of it
    // before or after the JSON.
    EXPECT_EQ(nlohmann::json::parse(bench.ReadFile("selk.json")).at("model"), "selk");
    for (const auto& entry : std::filesystem::directory_iterator(bench.PathOf(""))) {
        // The dot at the end matters: the profile itself is named selk.json and does not match,
        // while a temporary file named after it with a further suffix does.
        EXPECT_EQ(entry.path().filename().string().find("selk.json."), std::string::npos)
            << entry.path();
    }
}

// The directories do not exist and must not be taken as a reason to print the settings on standard
// output instead.
TEST(ProfileSaveTest, UnwritablePlaceFailsWithoutOutput) {
    SimBench bench;
    const ProcessResult result =
        bench.Ctl({"read", "-m", "selk", "--save", bench.PathOf("no/such/dir/p.json")});
    EXPECT_EQ(result.exit_status, 5);
    EXPECT_EQ(result.out, "");
    ExpectOneLineError(result, "cannot write");
}

// --- verify -------------------------------------------------------------------------------------

TEST(ApplyVerifyTest, CatchesAUnitThatDoesNotKeepTheWrite) {
    SimBench bench;
    // Under this fault the write call reports success but the unit keeps its old words, so only
    // reading back can reveal the loss.
    bench.Sim({"fault", "selk:0", "drop-writes"});
    const std::vector<std::string> apply{"apply", "-m", "selk", "Reference=1",
                                         "AudioChannel=7/8ch"};

    std::vector<std::string> verified = apply;
    verified.push_back("--verify");
    const ProcessResult caught = bench.Ctl(verified);
    // Status 4 tells a unit that answered but holds other values from a call that failed, which
    // gives 3.
    EXPECT_EQ(caught.exit_status, 4);
    EXPECT_EQ(caught.out, "");
    // Each lost field is listed with both values. Reference was given as index 1, but the message
    // names the choice by its text.
    EXPECT_EQ(caught.err,
              "korvelctl: the unit did not keep Reference (wrote Input(SDI in)/Internal(HDMI in), "
              "reads External), AudioChannel (wrote 7/8ch, reads 1/2ch)\n");

    // Without --verify the loss goes unnoticed: that is what the option is for.
    EXPECT_EQ(bench.Ctl(apply).exit_status, 0);

    // With the fault cleared, the same command succeeds, so the failure above came from the lost
    // writes and not from --verify itself.
    bench.Sim({"fault", "selk:0", "none"});
    const ProcessResult kept = bench.Ctl(verified);
    EXPECT_EQ(kept.exit_status, 0);
    EXPECT_EQ(kept.err, "");
}

// --- diff ---------------------------------------------------------------------------------------

TEST(DiffTest, ShowsEachDifferingFieldUnderItsOwnMeaning) {
    SimBench bench;
    const std::string profile = bench.PathOf("rimo.json");
    // The profile is taken from the unit's initial state, so the first diff has nothing to report.
    ASSERT_EQ(bench.Ctl({"read", "-m", "rimo", "--save", profile}).exit_status, 0);

    const ProcessResult same = bench.Ctl({"diff", "-m", "rimo", "--from", profile});
    EXPECT_EQ(same.exit_status, 0);
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.err, "");

    // Composite is an SD input, so the unit's bit 0 reads as the SD setup level.
    bench.Sim(SetWords("rimo:0", {{0, 0x30005}}));
    // The new word 0x30005 is 0x30000 for Composite plus bit 0 for the SD setup level 0IRE and bit
    // 2 (0x4) for Reference Internal, which makes three differing fields.
    const ProcessResult differs = bench.Ctl({"diff", "-m", "rimo", "--from", profile});
    EXPECT_EQ(differs.exit_status, 4);
    // Each side is decoded with its own input mode. The profile has an HD input, so its bit 0
    // reads OFF, while the unit's reads 0IRE. Names are padded to the longest one, 28 characters,
    // plus two spaces. These lines go to standard output and the summary to standard error.
    EXPECT_EQ(differs.out,
              "VideoInputMode                unit Composite, profile HD Analog Component\n"
              "SdSetupLevelOrPeakCorrection  unit 0IRE, profile OFF\n"
              "Reference                     unit Internal, profile External\n");
    EXPECT_EQ(differs.err,
              "korvelctl: the unit differs from the profile in 3 fields: VideoInputMode, "
              "SdSetupLevelOrPeakCorrection, Reference\n");
}

// --- every attached unit ------------------------------------------------------------------------

class AllUnitsTest : public ::testing::Test {
  protected:
    // The bench already has rimo:0, which gets an ID here, and two more units are added. Their
    // settings differ on purpose: CAM1 has both words of preset 1 set, CAM2 has 0x40000 (HDMI) and
    // CAM3 keeps its initial words.
    void SetUp() override {
        bench_.Sim({"set", "rimo:0", "--id", "CAM1", "--word", "0=0x2136200", "--word", "1=0x10"});
        bench_.Sim({"add", "rimo", "--id", "CAM2", "--word", "0=0x40000"});
        bench_.Sim({"add", "rimo", "--id", "CAM3"});
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own bench and
    // changes to the rack do not carry over.
    SimBench bench_;
};

TEST_F(AllUnitsTest, CopiesOneUnitsProfileToEveryUnit) {
    const std::string profile = bench_.PathOf("cam1.json");
    ASSERT_EQ(bench_.Ctl({"read", "-m", "rimo", "-t", "CAM1", "--save", profile}).exit_status, 0);

    const ProcessResult applied = bench_.Ctl({"apply", "-m", "rimo", "--all", "--from", profile});
    EXPECT_EQ(applied.exit_status, 0) << applied.err;
    EXPECT_EQ(applied.err, "");
    // All words are compared, including those of presets 2 and 3. This holds because SetUp changes
    // just the words of preset 1, which the profile covers.
    for (const char* unit : {"CAM2", "CAM3"}) EXPECT_EQ(bench_.Words(unit), bench_.Words("CAM1"));

    // Asks the tool itself as a second check: an empty diff with status 0 means that no unit of
    // the rack differs from the profile.
    const ProcessResult diff = bench_.Ctl({"diff", "-m", "rimo", "--all", "--from", profile});
    EXPECT_EQ(diff.exit_status, 0);
    EXPECT_EQ(diff.out, "");
}

TEST_F(AllUnitsTest, ReportsEachUnitByItsId) {
    const ProcessResult status = bench_.Ctl({"status", "-m", "rimo", "--all"});
    EXPECT_EQ(status.exit_status, 0);
    // Units are listed in the order they were attached, and the status word is written with eight
    // hex digits.
    EXPECT_EQ(status.out,
              "CAM1  REF on, VIDEO on (status word 0x00000003)\n"
              "CAM2  REF on, VIDEO on (status word 0x00000003)\n"
              "CAM3  REF on, VIDEO on (status word 0x00000003)\n");

    const ProcessResult read = bench_.Ctl({"read", "-m", "rimo", "--all", "--json"});
    ASSERT_EQ(read.exit_status, 0);
    const auto units = nlohmann::json::parse(read.out);
    // Stops the test before the indexing below if the array is shorter.
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[1]["target"], "CAM2");
    EXPECT_EQ(units[1]["fields"]["VideoInputMode"]["text"], "HDMI");
    // Words are JSON strings padded to eight hex digits, so 0x2136200 reads "0x02136200".
    EXPECT_EQ(units[0]["words"]["settings"], "0x02136200");
}

TEST_F(AllUnitsTest, OneFailingUnitDoesNotStopTheOthers) {
    // A busy unit would fail the listing itself; this one fails only its write.
    bench_.Sim({"fault", "CAM2", "WriteSettingEx=3"});
    // Taken after the fault is set and before the command, to show later that the failed write
    // changed nothing on CAM2.
    const std::vector<uint32_t> busy_before = bench_.Words("CAM2");

    const ProcessResult result = bench_.Ctl({"apply", "-m", "rimo", "--all", "Reference=Internal"});
    // A single failed unit is enough for status 3, although the other two were written.
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.err, "korvelctl: 1 of 3 units failed: CAM2: Target device is busy.\n");
    // Reference Internal is bit 2 of the settings word: CAM1 goes from 0x2136200 to 0x2136204 and
    // CAM3 from 0 to 0x4. The other bits must survive.
    EXPECT_EQ(bench_.Words("CAM1")[0], 0x2136204u);
    EXPECT_EQ(bench_.Words("CAM3")[0], 0x4u);
    EXPECT_EQ(bench_.Words("CAM2"), busy_before);
}

struct RefusalCase {
    std::string name;
    // Simulator arguments run after SetUp; they break the ID rule that --all depends on.
    std::vector<std::string> shape;
    int exit_status;
    std::string error;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes WithParamInterface and not TestWithParam, because AllUnitsTest already derives from
// testing::Test and a second copy of that base would be ambiguous.
class AllUnitsRefusalTest : public AllUnitsTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AllUnitsRefusalTest, TouchesNoUnit) {
    bench_.Sim(GetParam().shape);
    // The snapshot is taken after the rack has been reshaped, so any later difference comes from
    // korvelctl.
    const std::string bytes = bench_.BenchBytes();

    const ProcessResult result = bench_.Ctl({"apply", "-m", "rimo", "--all", "--defaults"});
    EXPECT_EQ(result.exit_status, GetParam().exit_status);
    EXPECT_EQ(result.err, "korvelctl: " + GetParam().error + "\n");
    // CAM1 has a valid position and ID in the missing-ID case, yet it must not be written either.
    // The IDs of the whole rack have to be checked before the first write.
    EXPECT_EQ(bench_.BenchBytes(), bytes);
}

// An empty ID counts as none and is reported by position, counted from 1. In the second case CAM3
// takes the ID of CAM1, so that ID would no longer select a single unit.
const RefusalCase kRefusalCases[] = {
    {"MissingId",
     {"set", "CAM2", "--id", ""},
     6,
     "--all needs a target ID on every unit; unit 2 of 3 has none"},
    {"DuplicatedId",
     {"set", "CAM3", "--id", "CAM1"},
     6,
     "--all needs distinct target IDs; Duplicated CAM1"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, AllUnitsRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return info.param.name; });

// One bad unit in the middle of the rack: every other unit is still run, and the status and the
// last line say which failed.
struct OneBadUnitCase {
    std::string name;
    std::string fault;  // on CAM2
    std::vector<std::string> arguments;
    // 3 when a call to the unit failed, 4 when the calls worked but the settings were not kept.
    int exit_status;
    std::string failure;  // after "korvelctl: 1 of 3 units failed: "
};

void PrintTo(const OneBadUnitCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the three-unit rack with a case parameter, in the same way as AllUnitsRefusalTest.
class AllUnitsOneBadTest : public AllUnitsTest,
                           public ::testing::WithParamInterface<OneBadUnitCase> {};

// The fault sits on the middle unit, so CAM3 shows whether the run went on after the failure.
TEST_P(AllUnitsOneBadTest, TheOthersStillRun) {
    const OneBadUnitCase& c = GetParam();
    bench_.Sim({"fault", "CAM2", c.fault});

    const ProcessResult result = bench_.Ctl(c.arguments);

    EXPECT_EQ(result.exit_status, c.exit_status);
    EXPECT_EQ(result.err, "korvelctl: 1 of 3 units failed: " + c.failure + "\n");
    // The apply cases are judged by the words on the bench. The other commands must print CAM1
    // first and CAM3 at the start of a later line.
    if (c.arguments.front() == "apply") {
        EXPECT_EQ(bench_.Words("CAM3")[0], 0x4u);  // Reference=Internal took effect
    } else {
        EXPECT_EQ(result.out.rfind("CAM1  ", 0), 0u) << result.out;
        EXPECT_NE(result.out.find("\nCAM3  "), std::string::npos) << result.out;
    }
}

const std::string kBusyId =
    "unit 2 (index 1): its target ID could not be read: Target device is busy.";

const OneBadUnitCase kOneBadUnitCases[] = {
    {"StatusBusy", "busy", {"status", "-m", "rimo", "--all"}, 3, kBusyId},
    {"VersionBusy", "busy", {"version", "-m", "rimo", "--all"}, 3, kBusyId},
    {"ReadBusy", "busy", {"read", "-m", "rimo", "--all"}, 3, kBusyId},
    {"ApplyBusy", "busy", {"apply", "-m", "rimo", "--all", "Reference=Internal"}, 3, kBusyId},
    {"StatusUnopenable",
     "unopenable",
     {"status", "-m", "rimo", "--all"},
     3,
     "unit 2 (index 1): its target ID could not be read: Connection error."},
    {"ApplyDroppingWrites",
     "drop-writes",
     {"apply", "-m", "rimo", "--all", "Reference=Internal", "--verify"},
     4,
     "CAM2: the unit did not keep Reference (wrote Internal, reads External)"},
};

INSTANTIATE_TEST_SUITE_P(Commands, AllUnitsOneBadTest, ::testing::ValuesIn(kOneBadUnitCases),
                         [](const auto& info) { return info.param.name; });

// A unit attached while --all lists the rack is listed, not taken for one that failed.
TEST_F(AllUnitsTest, AUnitAttachedWhileListingIsListedAgain) {
    // The delay on CAM1 keeps the listing under way long enough for the rack to change in the
    // meantime.
    bench_.Sim({"latency", "CAM1", "1500"});
    // Started in the background, since the test has to attach a unit while the command is still
    // running. Its output goes to status.txt.
    const std::unique_ptr<ChildProcess> status =
        bench_.Start(KORVELCTL_PATH, {"status", "-m", "rimo", "--all"}, "status.txt");
    // The pause gives korvelctl time to begin, and it is shorter than the delay of 1500 on CAM1,
    // so CAM4 should arrive during the listing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    bench_.Sim({"add", "rimo", "--id", "CAM4"});
    const ProcessResult result = status->Wait();

    EXPECT_EQ(result.exit_status, 0) << result.err;
    // CAM4 was attached after the start, so its line shows that the changed rack was listed anew.
    EXPECT_NE(bench_.ReadFile("status.txt").find("CAM4  REF on"), std::string::npos);
}

// --- bad input ----------------------------------------------------------------------------------

struct BadInputCase {
    std::string name;
    std::vector<std::string> arguments;  // "@NAME" stands for a file NAME beside the bench
    int exit_status;
    // A fragment is enough, because ExpectOneLineError already checks the prefix and that there is
    // just one line.
    std::string error;  // a part of the message line
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, ClearErrorAndNoLibraryCall) {
    const BadInputCase& c = GetParam();
    SimBench bench;
    // All three files are written for every case; a case picks the one it needs with "@".
    bench.WriteFile("selk.json", R"({"model": "selk", "fields": {"Reference": "External"}})");
    bench.WriteFile("rimo.json", R"({"model": "rimo", "preset": 1, "fields": {"Reference": 0}})");
    bench.WriteFile(
        "damaged.json",
        "{\n  \"model\": \"rimo\",\n  \"fields\": {\n    \"Reference\": \"Internal\",,\n"
        "  }\n}\n");
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        // The bench's directory is known only at run time, so "@rimo.json" is turned into a full
        // path here and other arguments pass through unchanged.
        arguments.push_back(argument.starts_with("@") ? bench.PathOf(argument.substr(1))
                                                      : argument);
    }
    // Both records are taken after the files are in place and right before the command, so only
    // korvelctl can change them.
    const std::string bytes = bench.BenchBytes();
    const std::size_t calls = bench.LoggedCalls();

    const ProcessResult result = bench.Ctl(arguments);

    EXPECT_EQ(result.exit_status, c.exit_status);
    EXPECT_EQ(result.out, "");
    ExpectOneLineError(result, c.error);
    EXPECT_EQ(bench.BenchBytes(), bytes);
    // The two checks complement each other: equal bytes rule out a changed unit, and an equal call
    // count also rules out calls that merely read.
    EXPECT_EQ(bench.LoggedCalls(), calls);
}

// The check above counts the calls the bench logs; make sure a call is seen when one is made.
TEST(BenchLogTest, SeesTheCallsOfAGoodCommand) {
    SimBench bench;
    const std::size_t calls = bench.LoggedCalls();
    ASSERT_EQ(bench.Ctl({"status", "-m", "selk"}).exit_status, 0);
    EXPECT_GT(bench.LoggedCalls(), calls);
}

const BadInputCase kBadInputCases[] = {
    {"UnknownModel",
     {"apply", "-m", "frob", "Reference=1"},
     2,
     "unknown model \"frob\"; models: rimo, selk, tarn, ulvo"},
    {"UnknownField",
     {"apply", "-m", "selk", "Refrence=Internal"},
     2,
     "selk has no field \"Refrence\" (did you mean Reference?); fields: Reference, Input, "
     "Sdi3GMapping, AnalogVideoSd, "
     "SdSetupLevel, ComponentLevel, AudioChannel, AnalogAudioOutputLevel, OperationModeAspect"},
    {"UnknownChoice",
     {"apply", "-m", "selk", "Reference=Intern"},
     2,
     "Reference has no value \"Intern\" (did you mean Input(SDI in)/Internal(HDMI in)?); valid: "
     "External, Input(SDI in)/Internal(HDMI in), or the index 0..1"},
    {"ChoiceIndexTooHigh",
     {"apply", "-m", "tarn", "AudioChannel=4"},
     2,
     "valid: 1/2ch, 3/4ch, 5/6ch, 7/8ch, or the index 0..3"},
    {"AmbiguousChoice",
     {"apply", "-m", "selk", "OperationModeAspect=through"},
     2,
     "\"through\" names the choices 0, 6, 7, 8; give the index"},
    {"PatternNumberTooHigh",
     {"apply", "-m", "ulvo", "TestPatternNumber=256"},
     2,
     "valid: a number 1..255"},
    {"PatternNumberZero", {"apply", "-m", "ulvo", "TestPatternNumber=0"}, 2, "a number 1..255"},
    {"PositionTooHigh", {"apply", "-m", "rimo", "HorizontalPosition=128"}, 2, "a number -128..127"},
    {"NotAnAssignment", {"apply", "-m", "rimo", "Reference"}, 2, "is not Field=Value"},
    {"FieldTwice",
     {"apply", "-m", "rimo", "Reference=0", "reference=1"},
     2,
     "Reference is given twice"},
    {"PresetOnSelk",
     {"apply", "-m", "selk", "--preset", "2", "Reference=0"},
     2,
     "selk has no presets"},
    {"PresetFour", {"read", "-m", "rimo", "--preset", "4"}, 2, "--preset"},
    {"NothingToApply", {"apply", "-m", "rimo"}, 2, "nothing to apply"},
    {"DefaultsAndProfile",
     {"apply", "-m", "rimo", "--defaults", "--from", "@rimo.json"},
     2,
     "give --defaults or --from, not both"},
    {"ProfileOfAnotherModel",
     {"apply", "-m", "rimo", "--from", "@selk.json"},
     5,
     "selk.json: the profile is for selk, not rimo"},
    {"DamagedProfile",
     {"apply", "-m", "rimo", "--from", "@damaged.json"},
     5,
     "damaged.json: damaged profile: line 4, column 29: syntax error"},
    {"DiffDamagedProfile",
     {"diff", "-m", "rimo", "--all", "--from", "@damaged.json"},
     5,
     "damaged profile: line 4"},
    {"MissingProfile",
     {"diff", "-m", "rimo", "--from", "@none.json"},
     5,
     "none.json: No such file or directory"},
    {"NewIdTooLong",
     {"set-id", "-m", "rimo", "NINEBYTES"},
     2,
     "target ID \"NINEBYTES\" is 9 bytes long (at most 8)"},
    {"NewIdControl",
     {"set-id", "-m", "ulvo", "\x1b[31mRED"},
     2,
     "target ID \"\\x1b[31mRED\" holds a control character (byte 1)"},
#ifndef _WIN32
    // Windows hands a program its arguments as UTF-16, so no byte sequence that is not UTF-8
    // can reach it there.
    {"NewIdNotUtf8",
     {"set-id", "-m", "ulvo", "A\xff"},
     2,
     "target ID \"A\\xff\" is not valid UTF-8 (byte 2)"},
#endif
    {"TargetTooLong", {"read", "-m", "rimo", "--target", "CAMERA-01"}, 2, "is 9 bytes"},
    {"SaveWithAll", {"read", "-m", "rimo", "--all", "--save", "@x.json"}, 2, "not with --all"},
    {"TargetWithAll",
     {"status", "-m", "rimo", "--all", "--target", "CAM1"},
     2,
     "give --target or --all, not both"},
    {"NoCommand", {}, 2, "give a command: read, apply, diff"},
    {"UnknownCommand",
     {"frob"},
     2,
     "unknown command \"frob\"; commands: read, apply, diff, status, version, set-id, get-id, "
     "fields"},
    {"NoModel", {"read"}, 2, "read needs --model MODEL: rimo, selk, tarn or ulvo"},
    // A mistyped name is named, with the nearest right one, before anything else is missing.
    {"UnknownOption",
     {"status", "--modle", "rimo"},
     2,
     "status has no option --modle (did you mean --model?)"},
    {"UnknownJoinedOption",
     {"status", "-m", "rimo", "--jsn"},
     2,
     "status has no option --jsn (did you mean --json?)"},
    {"OptionBeforeCommand",
     {"-m", "rimo", "status"},
     2,
     "options of a command go after it (korvelctl status -m ...)"},
    {"CommandTypo",
     {"stauts", "-m", "rimo"},
     2,
     "unknown command \"stauts\" (did you mean status?)"},
    {"FieldTypo",
     {"apply", "-m", "selk", "Inptu=1"},
     2,
     "selk has no field \"Inptu\" (did you mean Input?)"},
    {"ChoiceTypo",
     {"apply", "-m", "rimo", "Reference=Internl"},
     2,
     "Reference has no value \"Internl\" (did you mean Internal?)"},
    {"ModelTypo", {"status", "-m", "tran"}, 2, "unknown model \"tran\" (did you mean tarn?)"},
    {"AllOnSetId", {"set-id", "-m", "rimo", "--all", "X"}, 2, "--all"},
};

// The case names become test names, and GoogleTest refuses duplicates within a suite, so a new
// case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Refused, BadInputTest, ::testing::ValuesIn(kBadInputCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::test
