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

// Uses the korvel-sim tool and the library in turn on one bench file and checks that each sees
// what the other did. Commands run through RunTool, library calls run in this process, and both
// meet only in the bench and its call log. Where a test writes no bench of its own, it works on
// the default one with a unit of each model, so selk:0 exists before anything is added and the
// tarn has serial 3.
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
    EXPECT_NE(shown.out.find("word 0      0x00006e00\n"), std::string::npos) << shown.out;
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
        EXPECT_EQ(RunTool({"log"}, *full).exit_code, 7);
    }

    ASSERT_EQ(RunTool({"log", "--clear"}).exit_code, 0);
    EXPECT_EQ(RunTool({"log", "--json"}).out, "[]\n");
}

// Moves on by one character after each match, so overlapping matches are counted too.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

int32_t ReadStatusOf(KorvelHandle handle) {
    uint32_t status_word = 0;
    return Korvel_ReadStatus(handle, &status_word);
}

// Korvel_ReadStatus's answer on the model's single unit, asked by another program.
std::string StatusAnswerOfAnotherProgram(int model_type) {
    return korvel::test::RunProcess(KORVEL_READ_STATUS_PATH, {std::to_string(model_type)}).out;
}

// The count goes down by one per busy answer, and the bench file shows it: busy:2, then busy:1,
// then no fault at all. The connect uses none of it up.
TEST(ToolAndLibrary, ABusyCountAnswersBusyThatOftenThenGoes) {
    TempBench bench;
    ToolRun fault = RunTool({"fault", "tarn:0", "busy:2"});
    ASSERT_EQ(fault.exit_code, 0) << fault.err;
    EXPECT_NE(fault.out.find("0 ms     busy:2\n"), std::string::npos) << fault.out;
    KorvelHandle tarn = Korvel_Connect(2);

    EXPECT_EQ(ReadStatusOf(tarn), 3);
    ToolRun shown = RunTool({"show", "tarn:0"});
    EXPECT_NE(shown.out.find("faults      busy:1\n"), std::string::npos) << shown.out;
    EXPECT_EQ(ReadStatusOf(tarn), 3);
    EXPECT_EQ(ReadStatusOf(tarn), 0);
    EXPECT_EQ(bench.Bytes().find("busy"), std::string::npos) << bench.Bytes();

    ToolRun log = RunTool({"log"});
    EXPECT_EQ(Occurrences(log.out, "Korvel_ReadStatus(handle=serial 3) -> 3\n"), 2u) << log.out;
    // The last busy answer has to come before the first success. Only the success carries a status
    // word.
    EXPECT_LT(log.out.rfind("-> 3\n"),
              log.out.find("Korvel_ReadStatus(handle=serial 3) -> 0 status_word=0x00000003\n"))
        << log.out;
}

// The two programs take turns on a count of 3: this one, the other, this one again, and the fourth
// call succeeds. A count kept in each process would still answer busy there.
TEST(ToolAndLibrary, ProcessesOnOneBenchShareTheBusyCount) {
    TempBench bench;
    ASSERT_EQ(RunTool({"fault", "selk:0", "busy:3"}).exit_code, 0);
    KorvelHandle selk = Korvel_Connect(1);
    EXPECT_EQ(ReadStatusOf(selk), 3);
    EXPECT_EQ(StatusAnswerOfAnotherProgram(1), "3\n");
    EXPECT_EQ(ReadStatusOf(selk), 3);
    EXPECT_EQ(StatusAnswerOfAnotherProgram(1), "0\n");
    EXPECT_EQ(ReadStatusOf(selk), 0);
}

TEST(ToolAndLibrary, FaultNoneClearsABusyCount) {
    TempBench bench;
    ASSERT_EQ(RunTool({"fault", "ulvo:0", "busy:5"}).exit_code, 0);
    KorvelHandle ulvo = Korvel_Connect(3);
    EXPECT_EQ(ReadStatusOf(ulvo), 3);
    // One of the five busy calls is used up by now, so without this command the next read would
    // still be busy.
    ASSERT_EQ(RunTool({"fault", "ulvo:0", "none"}).exit_code, 0);
    EXPECT_EQ(ReadStatusOf(ulvo), 0);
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
    EXPECT_EQ(list.exit_code, 5);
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
