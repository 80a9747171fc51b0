// Opening units through the device library: the default bench, the three connects, counting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/korvel_library.h"
#include "read_target_id.h"
#include "temp_bench.h"
#include "tests/support/environment.h"

namespace {

// Opens units through the library on temporary benches and checks which unit, if any, each connect
// yields. Model types 0 to 3 are rimo, selk, tarn and ulvo. A connect reports failure only by a
// null handle, while the other calls answer a status, 0 for success and 4 for a bad argument. The
// library finds its bench through KORVEL_SIM_BENCH, so each test needs its TempBench before the
// first call.
struct DefaultUnitCase {
    int32_t model_type;
    uint32_t word;
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const DefaultUnitCase& c, std::ostream* os) {
    *os << "model " << c.model_type;
}

class DefaultBenchTest : public ::testing::TestWithParam<DefaultUnitCase> {
  protected:
    TempBench bench_;
};

// Nothing is written to bench_ beforehand, so the count is the call that meets the missing file
// and has to create it, before any unit is opened.
TEST_P(DefaultBenchTest, MissingFileBecomesOneSucceedingUnitPerModel) {
    const DefaultUnitCase& unit = GetParam();
    uint32_t count = 0;
    ASSERT_EQ(Korvel_GetDeviceCount(unit.model_type, &count), 0);
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(std::filesystem::exists(bench_.Path()));

    KorvelHandle handle = Korvel_Connect(unit.model_type);
    ASSERT_NE(handle, nullptr);
    uint32_t status = 0, release = 0, word = 0;
    EXPECT_EQ(Korvel_ReadStatus(handle, &status), 0);
    EXPECT_EQ(status, 0x3u);
    EXPECT_EQ(Korvel_ReadReleaseNo(handle, &release), 0);
    // Release numbers hold one part per byte from the top: 3.1.4 would be 0x03010400, so this is
    // 1.0.0.
    EXPECT_EQ(release, 0x01000000u);
    EXPECT_EQ(Korvel_ReadSettingEx(handle, 0, &word), 0);
    EXPECT_EQ(word, unit.word);
    EXPECT_EQ(ReadTargetId(handle), "");
    EXPECT_EQ(Korvel_WriteSettingEx(handle, 0, word), 0);
    EXPECT_EQ(Korvel_Apply(handle), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, DefaultBenchTest,
                         ::testing::Values(DefaultUnitCase{0, 0}, DefaultUnitCase{1, 0xFFFF},
                                           DefaultUnitCase{2, 0xFFFF}, DefaultUnitCase{3, 0xFFFF}));

TEST(DefaultBench, RimoHasSixWordsAndPresetOneOthersOneWordAndNoPreset) {
    TempBench bench;
    KorvelHandle rimo = Korvel_Connect(0);
    KorvelHandle selk = Korvel_Connect(1);
    uint32_t word = 0;
    int32_t preset = 0;
    EXPECT_EQ(Korvel_ReadSettingEx(rimo, 5, &word), 0);
    // Indexes start at 0, so 5 is the last of the six words and 6 the first one refused. On the
    // selk, index 1 is already past the end.
    EXPECT_EQ(Korvel_ReadSettingEx(rimo, 6, &word), 4);
    EXPECT_EQ(Korvel_ReadPresetNo(rimo, &preset), 0);
    EXPECT_EQ(preset, 1);
    EXPECT_EQ(Korvel_ReadSettingEx(selk, 1, &word), 4);
    EXPECT_EQ(Korvel_ReadSettingEx(selk, 255, &word), 4);
    EXPECT_EQ(Korvel_ReadPresetNo(selk, &preset), 4);
}

struct ConnectCase {
    const char* name;
    int units_of_model;
    bool opens;
};

// Test names show the case, not its bytes.
void PrintTo(const ConnectCase& c, std::ostream* os) {
    *os << c.name;
}

class SingleConnectTest : public ::testing::TestWithParam<ConnectCase> {};

// The leading selk is never counted as a tarn, and it lets every tarn be appended with a comma.
// With two tarns the bench holds three units, the count is 2, and the connect refuses to choose
// between them.
TEST_P(SingleConnectTest, OpensOnlyTheSingleUnitOfTheModel) {
    TempBench bench;
    std::string units = R"({"model": "selk"})";
    for (int i = 0; i < GetParam().units_of_model; ++i) units += R"(, {"model": "tarn"})";
    bench.Write(R"({"units": [)" + units + "]}");

    KorvelHandle handle = Korvel_Connect(2);
    EXPECT_EQ(handle != nullptr, GetParam().opens);
    // Starts at a value no case expects, so a call that leaves it untouched cannot pass, even
    // where the count is 0.
    uint32_t count = 99;
    EXPECT_EQ(Korvel_GetDeviceCount(2, &count), 0);
    EXPECT_EQ(count, static_cast<uint32_t>(GetParam().units_of_model));
}

INSTANTIATE_TEST_SUITE_P(UnitCounts, SingleConnectTest,
                         ::testing::Values(ConnectCase{"None", 0, false},
                                           ConnectCase{"One", 1, true},
                                           ConnectCase{"Two", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetIdCase {
    const char* asked;
    int32_t model_type;
    const char* opens;  // the ID of the unit opened, or nullptr for none
};

// Streaming a null character pointer is undefined, and one case asks for a null ID.
void PrintTo(const TargetIdCase& c, std::ostream* os) {
    *os << "model " << c.model_type << " '" << (c.asked ? c.asked : "(null)") << "'";
}

class ConnectTargetIdTest : public ::testing::TestWithParam<TargetIdCase> {};

TEST_P(ConnectTargetIdTest, MatchesTheWholeIdExactly) {
    TempBench bench;
    bench.Write(R"({"units": [
        {"model": "rimo", "target_id": "CAM1"},
        {"model": "rimo", "target_id": "CAM10"},
        {"model": "rimo", "target_id": " "},
        {"model": "rimo"},
        {"model": "selk", "target_id": "SELK"}]})");
    KorvelHandle handle = Korvel_ConnectTargetID(GetParam().model_type, GetParam().asked);
    if (GetParam().opens == nullptr) {
        EXPECT_EQ(handle, nullptr);
    } else {
        // Stops the case here, since there is no ID to read from a null handle.
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(ReadTargetId(handle), GetParam().opens);
    }
}

// Case, a prefix and a trailing space all count as differences, though a single space is a valid
// ID. The empty ID opens nothing even though the fourth rimo has none, and an ID is looked up only
// among units of the model asked for.
INSTANTIATE_TEST_SUITE_P(
    Ids, ConnectTargetIdTest,
    ::testing::Values(TargetIdCase{"CAM1", 0, "CAM1"}, TargetIdCase{"CAM10", 0, "CAM10"},
                      TargetIdCase{"cam1", 0, nullptr}, TargetIdCase{"CAM", 0, nullptr},
                      TargetIdCase{"CAM1 ", 0, nullptr}, TargetIdCase{" ", 0, " "},
                      TargetIdCase{"", 0, nullptr}, TargetIdCase{"SELK", 0, nullptr},
                      TargetIdCase{"SELK", 1, "SELK"}, TargetIdCase{"CAM1", 7, nullptr},
                      TargetIdCase{nullptr, 0, nullptr}));

// The index counts only units of the same model: B is third in the file but has index 1 among the
// rimos. An index equal to the count is the first one refused.
TEST(ConnectIndex, FollowsTheBenchOrderOfTheModelsUnits) {
    TempBench bench;
    bench.Write(R"({"units": [
        {"model": "rimo", "target_id": "A"}, {"model": "selk", "target_id": "X"},
        {"model": "rimo", "target_id": "B"}, {"model": "rimo", "target_id": "C"}]})");
    uint32_t count = 0;
    ASSERT_EQ(Korvel_GetDeviceCount(0, &count), 0);
    ASSERT_EQ(count, 3u);
    std::vector<std::string> ids;
    for (uint32_t i = 0; i < count; ++i) ids.push_back(ReadTargetId(Korvel_ConnectIndex(0, i)));
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ReadTargetId(Korvel_ConnectIndex(1, 0)), "X");
    EXPECT_EQ(Korvel_ConnectIndex(0, 3), nullptr);
    EXPECT_EQ(Korvel_ConnectIndex(1, 1), nullptr);
    EXPECT_EQ(Korvel_ConnectIndex(-1, 0), nullptr);
}

TEST(Connect, InvalidModelTypesOpenNothingAndCountNothing) {
    TempBench bench;
    uint32_t count = 0;
    // The values just outside 0 to 3 on either side, and one far away.
    for (int32_t model_type : {-1, 4, 1000}) {
        EXPECT_EQ(Korvel_Connect(model_type), nullptr);
        EXPECT_EQ(Korvel_GetDeviceCount(model_type, &count), 4);
    }
}

TEST(Connect, TheEnvironmentIsReadOnEveryCallSoBenchesCanBeSwitched) {
    TempBench first;
    first.Write(R"({"units": [{"model": "ulvo"}, {"model": "ulvo"}]})");
    uint32_t count = 0;
    ASSERT_EQ(Korvel_GetDeviceCount(3, &count), 0);
    EXPECT_EQ(count, 2u);
    {
        TempBench second;
        second.Write(R"({"units": []})");
        ASSERT_EQ(Korvel_GetDeviceCount(3, &count), 0);
        EXPECT_EQ(count, 0u);
    }
    // Set by hand, so the last count does not depend on what the end of second leaves in the
    // variable. No handle is involved: the count alone shows which bench is read.
    korvel::test::SetEnv("KORVEL_SIM_BENCH", first.Path().string());
    ASSERT_EQ(Korvel_GetDeviceCount(3, &count), 0);
    EXPECT_EQ(count, 2u);
}

}  // namespace
