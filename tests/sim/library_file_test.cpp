// The bench file under the library: damaged files, crashes, concurrent writers, the call log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "device/korvel_library.h"
#include "read_target_id.h"
#include "sim/bench_error.h"
#include "sim/bench_location.h"
#include "sim/bench_store.h"
#include "sim/call_log.h"
#include "temp_bench.h"
#include "tests/support/child_process.h"
#include "tests/support/child_role.h"

namespace {

// Checks what happens to the bench file when it is damaged, when a writer dies, when two processes
// write at once, and when calls are logged. The damaged cases are read through the library, which
// answers only a status, and then through BenchStore, whose exception carries the reason. The
// writers are this program started again with a role; the parent starts them, waits or kills, and
// then looks at the bench through the library. The log tests read entries back through CallLog.
struct DamagedCase {
    const char* name;
    const char* content;
    const char* where;  // in the error text
};

// Test names show the case, not its bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedBenchTest : public ::testing::TestWithParam<DamagedCase> {};

// The handle is opened while the bench is still valid and the content is replaced afterwards;
// otherwise there would be no handle to make the later calls with. They all answer 5 because each
// call reads the file again.
TEST_P(DamagedBenchTest, EveryCallAnswersFiveAndTheFileIsLeftAlone) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "rimo"}]})");
    KorvelHandle rimo = Korvel_Connect(0);
    ASSERT_NE(rimo, nullptr);
    bench.Write(GetParam().content);

    uint32_t word = 0;
    int32_t preset = 0;
    char id[9] = {};
    EXPECT_EQ(Korvel_Connect(0), nullptr);
    EXPECT_EQ(Korvel_ConnectTargetID(0, "A"), nullptr);
    EXPECT_EQ(Korvel_ConnectIndex(0, 0), nullptr);
    EXPECT_EQ(Korvel_GetDeviceCount(0, &word), 5);
    EXPECT_EQ(Korvel_ReadTargetID(rimo, id), 5);
    // The writes matter most here: saving a new bench over the damaged one would destroy what the
    // user could still repair.
    EXPECT_EQ(Korvel_WriteTargetID(rimo, "NEW"), 5);
    EXPECT_EQ(Korvel_ReadStatus(rimo, &word), 5);
    EXPECT_EQ(Korvel_ReadReleaseNo(rimo, &word), 5);
    EXPECT_EQ(Korvel_ReadSettingEx(rimo, 0, &word), 5);
    EXPECT_EQ(Korvel_WriteSettingEx(rimo, 0, 1), 5);
    EXPECT_EQ(Korvel_ReadPresetNo(rimo, &preset), 5);
    EXPECT_EQ(Korvel_Apply(rimo), 5);
    EXPECT_EQ(bench.Bytes(), GetParam().content);

    try {
        // Read must throw; the next line is reached only if it does not.
        korvel::sim::BenchStore(bench.Path()).Read();
        ADD_FAILURE() << "a damaged bench was read";
    } catch (const korvel::sim::BenchError& e) {
        // The text has to name the file first and then the place, so the path and the case's text
        // are searched for as one piece.
        EXPECT_NE(std::string(e.what()).find(bench.Path().string() + GetParam().where),
                  std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedBenchTest,
    ::testing::Values(
        DamagedCase{"Empty", "", ":1:1: damaged bench file"},
        DamagedCase{"Syntax", "{\"units\": [\n  {\"model\": \"rimo\",}\n]}", ":2:20: damaged"},
        DamagedCase{"Truncated", "{\"units\": [{\"model\": \"ri", ":1:25: damaged"},
        DamagedCase{"UnknownModel", R"({"units": [{"model": "rimo"}, {"model": "zeta"}]})",
                    ": damaged bench file: unit 2: model: unknown model \"zeta\""},
        DamagedCase{"UnknownField", R"({"units": [{"model": "rimo", "stauts": 1}]})",
                    ": damaged bench file: unit 1: unknown field 'stauts'"},
        DamagedCase{"LongId", R"({"units": [{"model": "rimo", "target_id": "ABCDEFGHI"}]})",
                    ": damaged bench file: unit 1: target_id"},
        DamagedCase{"WordTooBig", R"({"units": [{"model": "selk", "words": ["0x100000000"]}]})",
                    ": damaged bench file: unit 1: words"},
        DamagedCase{"TooManyWords", R"({"units": [{"model": "selk", "words": [1, 2]}]})",
                    ": damaged bench file: unit 1: words"},
        DamagedCase{"SharedSerial", R"({"units": [{"model": "rimo", "serial": 4},
                                                  {"model": "selk", "serial": 4}]})",
                    ": damaged bench file: two units share a serial"},
        DamagedCase{"NoUnits", R"({"unit": []})", ": damaged bench file: unknown field 'unit'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A bench of `count` Rimo units without IDs.
std::string RimoBench(int count) {
    std::string units;
    for (int i = 0; i < count; ++i)
        units += std::string(i == 0 ? "" : ",") + R"({"model": "rimo"})";
    return R"({"units": [)" + units + "]}";
}

using korvel::test::ChildProcess;
using korvel::test::ChildRole;
using korvel::test::ChildRoleArguments;
using korvel::test::ThisProgram;

// The writers are other processes, this test program started again in a role; they find the
// bench through the environment they inherit.

// Writes the units' IDs round and round until it is killed.
int WriteUntilKilled(const std::vector<std::string>& arguments) {
    const uint32_t units = static_cast<uint32_t>(std::stoul(arguments.at(0)));
    // Has no end of its own, so a parent that starts this role must kill it. The index wraps
    // around while the ID keeps counting: with 300 units, W300 goes to unit 0 again.
    for (uint32_t i = 0;; ++i) {
        Korvel_WriteTargetID(Korvel_ConnectIndex(0, i % units), ("W" + std::to_string(i)).c_str());
    }
}

// Gives every other unit, from the one named, its ID; stops at the first refusal and answers
// its status.
int WriteEveryOther(const std::vector<std::string>& arguments) {
    const uint32_t first = static_cast<uint32_t>(std::stoul(arguments.at(0)));
    const uint32_t units = static_cast<uint32_t>(std::stoul(arguments.at(1)));
    // From 0 this gives units 0, 2, 4 and so on, from 1 the odd ones, so two writers never touch
    // the same unit.
    for (uint32_t i = first; i < units; i += 2) {
        const int32_t answer =
            Korvel_WriteTargetID(Korvel_ConnectIndex(0, i), ("U" + std::to_string(i)).c_str());
        if (answer != 0) {
            // The parent shows this text when its check of the exit status fails.
            std::fprintf(stderr, "unit %u: status %d\n", i, answer);
            return 1;
        }
    }
    return 0;
}

// The names are the ones the tests pass to ChildRoleArguments, so a role must be renamed in both
// places.
const ChildRole kWriteUntilKilled("write-until-killed", &WriteUntilKilled);
const ChildRole kWriteEveryOther("write-every-other", &WriteEveryOther);

// A new process takes a while to start, longer under Wine: the kill must come while it writes.
bool HasWritten(const TempBench& bench, const std::string& before) {
    // Bounds the wait, so a writer that never gets to write fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string now = bench.Bytes();
        // Empty while a Windows rename is under way.
        if (!now.empty() && now != before) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(Crash, AProcessKilledWhileWritingLeavesAValidBench) {
    TempBench bench;
    bench.Write(RimoBench(300));
    for (int round = 0; round < 12; ++round) {
        // The bench as the last round's killed writer left it. Each writer starts again at W0, so
        // its first writes may repeat what is already there; HasWritten waits until the bytes
        // really differ.
        const std::string before = bench.Bytes();
        ChildProcess writer(ThisProgram(), ChildRoleArguments("write-until-killed", {"300"}));
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(HasWritten(bench, before)) << "round " << round;
        // From 5 ms in the first round to 82 ms in the last, so the kills land at different points
        // of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + round * 7000));
        writer.Kill();
        // The status of a killed process; a writer that ended by itself would give another one and
        // prove nothing about a crash.
        ASSERT_EQ(writer.Wait().exit_status, -1);

        uint32_t count = 0;
        // Loads the whole file, so a bench cut short would answer 5 here instead of 0.
        ASSERT_EQ(Korvel_GetDeviceCount(0, &count), 0) << "round " << round;
        ASSERT_EQ(count, 300u);
    }
    // The next write clears away what killed writers left behind.
    ASSERT_EQ(Korvel_WriteTargetID(Korvel_ConnectIndex(0, 0), "LAST"), 0);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(bench.Folder())) {
        files.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(files.begin(), files.end());
    // Any temporary file still lying about would show up as a fourth name.
    EXPECT_EQ(files, (std::vector<std::string>{"bench.json", "bench.json.lock", "bench.json.log"}));
}

TEST(Concurrency, TwoProcessesWritingAtOnceLoseNoChange) {
    TempBench bench;
    constexpr uint32_t kWritesEach = 200;
    const std::string units = std::to_string(2 * kWritesEach);
    bench.Write(RimoBench(2 * kWritesEach));
    // Interleaved: one writes the even units, the other the odd ones.
    std::vector<std::unique_ptr<ChildProcess>> writers;
    // Both processes are started before either is waited for, so that their writes overlap.
    for (const char* parity : {"0", "1"}) {
        writers.push_back(std::make_unique<ChildProcess>(
            ThisProgram(), ChildRoleArguments("write-every-other", {parity, units})));
    }
    for (const auto& writer : writers) {
        const korvel::test::ProcessResult result = writer->Wait();
        ASSERT_EQ(result.exit_status, 0) << result.err;
    }
    // If a writer saved a bench it had loaded before the other's write, that other ID would be
    // gone, and its unit would come back without one.
    for (uint32_t i = 0; i < 2 * kWritesEach; ++i)
        ASSERT_EQ(ReadTargetId(Korvel_ConnectIndex(0, i)), "U" + std::to_string(i));
}

TEST(CallLog, ShowsAListingCallByCallAndReadsDoNotRewriteTheBench) {
    TempBench bench;
    bench.Write(
        R"({"units": [{"model": "rimo", "target_id": "A"}, {"model": "rimo", "target_id": "B"}]})");
    std::string bytes = bench.Bytes();
    uint32_t count = 0;
    ASSERT_EQ(Korvel_GetDeviceCount(0, &count), 0);
    std::vector<std::string> ids;
    for (uint32_t i = 0; i < count; ++i) ids.push_back(ReadTargetId(Korvel_ConnectIndex(0, i)));
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B"}));
    std::vector<std::string> calls;
    korvel::sim::CallLog log(korvel::sim::LogPathFor(bench.Path()));
    for (const auto& entry : log.Entries()) calls.push_back(entry["call"].get<std::string>());
    // One count, then a connect and a read for each of the two units. Entry 2 is thus the first ID
    // read, which the check on A below relies on.
    EXPECT_EQ(calls, (std::vector<std::string>{"Korvel_GetDeviceCount", "Korvel_ConnectIndex",
                                               "Korvel_ReadTargetID", "Korvel_ConnectIndex",
                                               "Korvel_ReadTargetID"}));
    EXPECT_EQ(log.Entries()[0]["out"]["count"], 2);
    EXPECT_EQ(log.Entries()[2]["out"]["target_id"], "A");
    EXPECT_EQ(bench.Bytes(), bytes);
}

TEST(CallLog, StaysBoundedByMovingToTheRotatedFile) {
    TempBench bench;
    korvel::sim::CallLog log(bench.Folder() / "bench.log");
    nlohmann::ordered_json entry = {{"call", "Korvel_Apply"}, {"padding", std::string(200, 'x')}};
    // The padding alone is 200 bytes, so these entries come to about twice the limit and the log
    // has to rotate at least once.
    for (int i = 0; i < 2 * korvel::sim::CallLog::kRotateBytes / 200; ++i) log.Append(entry);
    EXPECT_LE(std::filesystem::file_size(bench.Folder() / "bench.log"),
              static_cast<std::uintmax_t>(korvel::sim::CallLog::kRotateBytes));
    EXPECT_TRUE(std::filesystem::exists(log.RotatedPath()));
    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
