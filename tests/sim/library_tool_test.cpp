// What korvel-sim shapes is what the library serves, and the library's calls show in
// `korvel-sim log` in the order they were made.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/display_text.h"
#include "base/utf8_path.h"
#include "device/korvel_library.h"
#include "temp_bench.h"
#include "tests/support/child_process.h"
#include "tool_run.h"

namespace {

TEST(ToolAndLibrary, AShapedBenchIsWhatTheLibraryServes) {
    TempBench bench;
    ASSERT_EQ(RunTool({"add", "selk", "--id", "CAM2", "--firmware", "3.1.4"}).exit_code, 0);
    ASSERT_EQ(RunTool({"fault", "selk:0", "busy"}).exit_code, 0);

    uint32_t count = 0, release = 0, status = 0;
    ASSERT_EQ(Korvel_GetDeviceCount(1, &count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(Korvel_Connect(1), nullptr);
    KorvelHandle cam2 = Korvel_ConnectTargetID(1, "CAM2");
    EXPECT_EQ(Korvel_ReadReleaseNo(cam2, &release), 0);
    EXPECT_EQ(release, 0x03010400u);
    EXPECT_EQ(Korvel_ReadStatus(Korvel_ConnectIndex(1, 0), &status), 3);

    ASSERT_EQ(Korvel_WriteSettingEx(cam2, 0, 0x6E00), 0);
    ASSERT_EQ(Korvel_Apply(cam2), 0);
    ToolRun shown = RunTool({"show", "CAM2"});
    EXPECT_NE(shown.out.find("word 0      0x00006E00\n"), std::string::npos) << shown.out;
}

TEST(ToolAndLibrary, TheLogShowsEveryCallInOrder) {
    TempBench bench;
    KorvelHandle tarn = Korvel_Connect(2);
    uint32_t word = 0;
    Korvel_ReadSettingEx(tarn, 1, &word);
    Korvel_WriteTargetID(tarn, "T 1");

    ToolRun log = RunTool({"log"});
    EXPECT_EQ(log.exit_code, 0) << log.err;
    std::size_t connect = log.out.find("Korvel_Connect(model_type=2) -> serial 3\n");
    std::size_t read =
        log.out.find("Korvel_ReadSettingEx(handle=serial 3, setting_index=1) -> 4\n");
    std::size_t write =
        log.out.find("Korvel_WriteTargetID(handle=serial 3, target_id=\"T 1\") -> 0\n");
    EXPECT_NE(connect, std::string::npos) << log.out;
    EXPECT_LT(connect, read);
    EXPECT_LT(read, write);
    EXPECT_NE(write, std::string::npos) << log.out;

    // Output lost on the way is a failure, not a listing shown.
    if (const std::optional<std::string> full = korvel::test::FullDevice()) {
        EXPECT_EQ(RunTool({"log"}, *full).exit_code, 3);
    }

    ASSERT_EQ(RunTool({"log", "--clear"}).exit_code, 0);
    EXPECT_EQ(RunTool({"log", "--json"}).out, "[]\n");
}

// Texts from a hostile bench reach the terminal escaped: in the tool's message and in the call
// log's error texts.
TEST(ToolAndLibrary, TextsFromTheBenchAndTheLogAreShownEscaped) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "rimo", "\u001b]0;PWNED\u0007": 1}]})");
    uint32_t count = 0;
    EXPECT_EQ(Korvel_GetDeviceCount(0, &count), 5);

    const std::string shown = "unknown field '\\x1b]0;PWNED\\x07'";
    ToolRun list = RunTool({"list"});
    EXPECT_EQ(list.exit_code, 1);
    EXPECT_NE(list.err.find(shown), std::string::npos) << list.err;
    EXPECT_EQ(list.err.find('\x1b'), std::string::npos) << list.err;

    // The log shortens each text it shows, so how much of the reason fits after the bench's
    // path depends on that path's length (longer in a Windows temporary folder).
    ToolRun log = RunTool({"log"});
    EXPECT_EQ(log.exit_code, 0) << log.err;
    const std::string detail =
        korvel::base::Utf8Of(bench.Path()) + ": damaged bench file: unit 1: " + shown;
    EXPECT_NE(log.out.find(korvel::base::DisplayText(detail)), std::string::npos) << log.out;
    EXPECT_EQ(log.out.find('\x1b'), std::string::npos) << log.out;
}

}  // namespace
