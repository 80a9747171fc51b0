// Files beside the bench: a neighbour whose name differs in the extension, the log of a former
// version, the temporaries of writers, on every platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_file_helpers.h"
#include "device/korvel_library.h"
#include "read_target_id.h"
#include "temp_bench.h"
#include "tests/support/environment.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

// Checks that a bench gets along with other files in its folder. Two benches whose names differ
// only in the extension must not touch each other, a log left under an older name is listed and
// cleared along with the current one, and a write clears away abandoned temporaries. Each test
// plants the neighbours, makes library calls or runs the tool, and then looks at which files
// survived and with what content.
constexpr const char* kOneRimo = R"({"units": [{"model": "rimo"}]})";

// --- names --------------------------------------------------------------------------------------

class NeighbourTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// A lock or log path made by swapping the extension of a.json would be a.lock, or b.log for
// b.json, which here is the other bench. The first bench does not exist until the write creates
// it.
TEST_P(NeighbourTest, TwoBenchesWhoseNamesDifferInTheExtensionKeepApart) {
    TempBench scratch;
    const fs::path first = scratch.Folder() / GetParam().first;
    const fs::path second = scratch.Folder() / GetParam().second;
    WriteText(second, kOneRimo);
    const std::string second_bytes = Slurp(second);
    korvel::test::SetEnv("KORVEL_SIM_BENCH", first.string());
    ASSERT_EQ(Korvel_WriteTargetID(Korvel_Connect(0), "FIRST"), 0);
    EXPECT_EQ(Slurp(second), second_bytes);
    // Changing the variable is enough to send the next calls to the other bench; nothing is closed
    // or reloaded in between.
    korvel::test::SetEnv("KORVEL_SIM_BENCH", second.string());
    ASSERT_EQ(Korvel_WriteTargetID(Korvel_Connect(0), "SECOND"), 0);
    korvel::test::SetEnv("KORVEL_SIM_BENCH", first.string());
    // Read back after the second bench was written, to show that neither write reached the other
    // file.
    EXPECT_EQ(ReadTargetId(Korvel_Connect(0)), "FIRST");
}

INSTANTIATE_TEST_SUITE_P(Pairs, NeighbourTest,
                         ::testing::Values(std::pair{"a.json", "a.lock"},
                                           std::pair{"b.json", "b.log"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a.lock becomes a_lock.
                             std::string name = info.param.second;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(FormerLog, IsShownFirstAndClearedWithTheLog) {
    TempBench bench;
    bench.Write(kOneRimo);
    const fs::path former = bench.Folder() / "bench.log";
    WriteText(former, R"({"time": "T", "pid": 1, "call": "Korvel_Apply", "args": {}, "result": 0})"
                      "\n");
    // Adds an entry to the current log, so that the listing has one entry from each log and their
    // order can be compared.
    ASSERT_EQ(CountRimos(), 0);
    ToolRun shown = RunTool({"log", "--json"});
    ASSERT_EQ(shown.exit_code, 0) << shown.err;
    const std::size_t former_line = shown.out.find("Korvel_Apply");
    EXPECT_NE(former_line, std::string::npos) << shown.out;
    EXPECT_LT(former_line, shown.out.find("Korvel_GetDeviceCount")) << shown.out;

    ASSERT_EQ(RunTool({"log", "--clear"}).exit_code, 0);
    EXPECT_FALSE(fs::exists(former));
    // Nothing is listed any more, not even an entry for the clearing itself.
    EXPECT_EQ(RunTool({"log"}).out, "");
}

TEST(FormerLog, ANeighbourBenchOfThatNameIsNeitherShownNorCleared) {
    TempBench bench;
    bench.Write(kOneRimo);
    const fs::path neighbour = bench.Folder() / "bench.log";
    // Has the name of a former log but holds a bench, so the tool must decide by content before it
    // shows or deletes the file.
    WriteText(neighbour, "{\"units\": [\n  {\"model\": \"selk\", \"target_id\": \"CAM\"}\n]}\n");
    ASSERT_EQ(CountRimos(), 0);
    ToolRun shown = RunTool({"log"});
    EXPECT_EQ(shown.out.find("selk"), std::string::npos) << shown.out;
    ASSERT_EQ(RunTool({"log", "--clear"}).exit_code, 0);
    EXPECT_TRUE(fs::exists(neighbour));
}

// --- temporaries --------------------------------------------------------------------------------

TEST(Temporaries, AWriteRemovesOnlyItsOwnStaleOnes) {
    TempBench bench;
    bench.Write(kOneRimo);
    // Near misses that must survive: another suffix, the right prefix with three characters in
    // place of six, and a name without the leading dot.
    const std::vector<std::string> users = {".bench.json.backup", ".bench.json.korvel-tmp-ABC",
                                            "bench.json.XXXXXX"};
    // Each file holds its own name, so an overwritten file shows up as well as a deleted one.
    for (const std::string& name : users) WriteText(bench.Folder() / name, name);
    WriteText(bench.Folder() / ".bench.json.korvel-tmp-Ab3dE9", "left by a killed writer");

    ASSERT_EQ(Korvel_WriteTargetID(Korvel_Connect(0), "NEW"), 0);
    for (const std::string& name : users) EXPECT_EQ(Slurp(bench.Folder() / name), name) << name;
    EXPECT_FALSE(fs::exists(bench.Folder() / ".bench.json.korvel-tmp-Ab3dE9"));
}

}  // namespace
