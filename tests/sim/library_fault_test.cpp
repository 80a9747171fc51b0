// Injected faults as the device library's callers see them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device/korvel_library.h"
#include "read_target_id.h"
#include "temp_bench.h"

namespace {

// Puts fault lists on a single unit and checks the status of every call made on it. Each FaultCase
// is compared with the nine answers of CallEveryFunction, position by position, so the order of
// its calls list and of that function must stay the same. The remaining tests cover faults that a
// status alone does not show: a unit that cannot be opened, writes that are not kept, and added
// latency.
struct FaultCase {
    const char* name;
    const char* faults;  // the unit's "faults" list in the bench file
    int32_t count;       // Korvel_GetDeviceCount
    // ReadTargetID, WriteTargetID, ReadStatus, ReadReleaseNo, ReadSettingEx at 2 and at 3,
    // WriteSettingEx at 2, ReadPresetNo, Apply
    std::vector<int32_t> calls;
};

// Test names show the case, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// The braces guarantee that the calls run from left to right, which matters because each one may
// use up a busy call. ReadSettingEx is made at two indexes to tell a fault at one index from a
// fault at all of them. The buffer holds an ID of eight bytes and its terminator.
std::vector<int32_t> CallEveryFunction(KorvelHandle handle) {
    char id[9] = {};
    uint32_t word = 0;
    int32_t preset = 0;
    return {Korvel_ReadTargetID(handle, id),
            Korvel_WriteTargetID(handle, "X"),
            Korvel_ReadStatus(handle, &word),
            Korvel_ReadReleaseNo(handle, &word),
            Korvel_ReadSettingEx(handle, 2, &word),
            Korvel_ReadSettingEx(handle, 3, &word),
            Korvel_WriteSettingEx(handle, 2, 1),
            Korvel_ReadPresetNo(handle, &preset),
            Korvel_Apply(handle)};
}

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, EveryCallAnswersWhatTheFaultsSay) {
    TempBench bench;
    // The case's list is pasted in as JSON, so it must bring its own brackets and quotes.
    bench.Write(std::string(R"({"units": [{"model": "rimo", "faults": )") + GetParam().faults +
                "}]}");
    uint32_t count = 0;
    EXPECT_EQ(Korvel_GetDeviceCount(0, &count), GetParam().count);
    KorvelHandle handle = Korvel_Connect(0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(CallEveryFunction(handle), GetParam().calls);
}

// Status 2 is the wrong mode and 3 is busy. A code for one index wins over a code for the whole
// function, which wins over busy, which wins over wrong-mode. With busy:2 and ReadTargetID=4 the
// answers start 4, 3, 3, 0: the call answered by its code leaves the count at 2. Function names
// match with or without the Korvel_ prefix and in any case.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        FaultCase{"None", "[]", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        FaultCase{"Busy", R"(["busy"])", 0, {3, 3, 3, 3, 3, 3, 3, 3, 3}},
        FaultCase{"WrongMode", R"(["wrong-mode"])", 0, {2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // Connects and the count come first and use none of the busy calls up.
        FaultCase{"BusyForTwoCalls", R"(["busy:2"])", 0, {3, 3, 0, 0, 0, 0, 0, 0, 0}},
        FaultCase{"BusyForMoreCallsThanMade", R"(["busy:10"])", 0, {3, 3, 3, 3, 3, 3, 3, 3, 3}},
        FaultCase{"CodeAnswersWithoutUsingABusyCall",
                  R"(["busy:2", "ReadTargetID=4"])",
                  0,
                  {4, 3, 3, 0, 0, 0, 0, 0, 0}},
        FaultCase{"WrongModeAfterTheBusyCalls",
                  R"(["busy:3", "wrong-mode"])",
                  0,
                  {3, 3, 3, 2, 2, 2, 2, 2, 2}},
        FaultCase{
            "BusyForGoodReplacesACount", R"(["busy:1", "busy"])", 0, {3, 3, 3, 3, 3, 3, 3, 3, 3}},
        FaultCase{
            "ACountReplacesBusyForGood", R"(["busy", "busy:1"])", 0, {3, 0, 0, 0, 0, 0, 0, 0, 0}},
        FaultCase{"CodeAtOneIndex", R"(["ReadSettingEx:3=3"])", 0, {0, 0, 0, 0, 0, 3, 0, 0, 0}},
        FaultCase{
            "CodeAtEveryIndex", R"(["Korvel_ReadSettingEx=5"])", 0, {0, 0, 0, 0, 5, 5, 0, 0, 0}},
        FaultCase{"IndexBeatsEveryIndex",
                  R"(["readsettingex=5", "ReadSettingEx:3=4"])",
                  0,
                  {0, 0, 0, 0, 5, 4, 0, 0, 0}},
        FaultCase{"CodeBeatsBusy", R"(["busy", "ReadStatus=4"])", 0, {3, 3, 4, 3, 3, 3, 3, 3, 3}},
        FaultCase{"UnknownCodePassesThrough", R"(["Apply=-7"])", 0, {0, 0, 0, 0, 0, 0, 0, 0, -7}},
        FaultCase{"Count", R"(["GetDeviceCount=5"])", 5, {0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The unit that cannot be opened keeps its place, so C stays at index 2 instead of moving up to 1.
TEST(UnopenableFault, TheUnitIsCountedButNoConnectOpensIt) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "selk", "target_id": "A"},
        {"model": "selk", "target_id": "B", "faults": ["unopenable"]},
        {"model": "selk", "target_id": "C"}]})");
    uint32_t count = 0;
    ASSERT_EQ(Korvel_GetDeviceCount(1, &count), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(ReadTargetId(Korvel_ConnectIndex(1, 0)), "A");
    EXPECT_EQ(Korvel_ConnectIndex(1, 1), nullptr);
    EXPECT_EQ(ReadTargetId(Korvel_ConnectIndex(1, 2)), "C");
    EXPECT_EQ(Korvel_ConnectTargetID(1, "B"), nullptr);

    bench.Write(R"({"units": [{"model": "selk", "faults": ["unopenable"]}]})");
    EXPECT_EQ(Korvel_Connect(1), nullptr);
}

TEST(DropWritesFault, WritesAnswerSuccessButNothingIsKept) {
    TempBench bench;
    bench.Write(
        R"({"units": [{"model": "ulvo", "target_id": "KEEP", "faults": ["drop-writes"]}]})");
    KorvelHandle ulvo = Korvel_Connect(3);
    // Taken after the connect, so the comparison at the end covers just the writes and reads that
    // follow.
    std::string bytes = bench.Bytes();
    EXPECT_EQ(Korvel_WriteSettingEx(ulvo, 0, 0x1234), 0);
    EXPECT_EQ(Korvel_Apply(ulvo), 0);
    EXPECT_EQ(Korvel_WriteTargetID(ulvo, "LOST"), 0);
    // Bad arguments are still refused.
    EXPECT_EQ(Korvel_WriteSettingEx(ulvo, 1, 0x1234), 4);
    EXPECT_EQ(Korvel_WriteTargetID(ulvo, "MUCH TOO LONG"), 4);

    uint32_t word = 0;
    EXPECT_EQ(Korvel_ReadSettingEx(ulvo, 0, &word), 0);
    // The word a fresh ulvo starts with, not the 0x1234 that was written and applied with success.
    EXPECT_EQ(word, 0xFFFFu);
    EXPECT_EQ(ReadTargetId(ulvo), "KEEP");
    EXPECT_EQ(bench.Bytes(), bytes);
}

TEST(Latency, EveryCallOnTheUnitTakesAtLeastItsLatency) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "tarn", "latency_ms": 60}, {"model": "selk"}]})");
    auto start = std::chrono::steady_clock::now();
    KorvelHandle tarn = Korvel_Connect(2);
    uint32_t status = 0;
    EXPECT_EQ(Korvel_ReadStatus(tarn, &status), 0);
    // Two calls at 60 ms each make 120, so the connect has to wait as well as the read. Only a
    // lower bound is checked, as a loaded machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
}

}  // namespace
