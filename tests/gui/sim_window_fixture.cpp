/*
 * Window and tool meet in one bench file, named to the window by KORVEL_SIM_BENCH and to
 * korvel-sim by --bench.
 */
#include "tests/gui/sim_window_fixture.h"

#include <sstream>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/environment.h"

void SimWindowTest::SetUp() {
    ASSERT_TRUE(bench_dir.isValid());
    bench = bench_dir.filePath(QStringLiteral("bench.json")).toStdString();
    // Set before the base fixture starts and removed after it ends, so the path holds for the
    // window's whole life.
    korvel::test::SetEnv("KORVEL_SIM_BENCH", bench);
    MainWindowTest::SetUp();
}

void SimWindowTest::TearDown() {
    MainWindowTest::TearDown();
    korvel::test::UnsetEnv("KORVEL_SIM_BENCH");
}

std::string SimWindowTest::Sim(const std::string& arguments) const {
    std::vector<std::string> words{"--bench", bench};
    std::istringstream split(arguments);
    // Splits at whitespace and knows no quotes, so no argument can contain a space.
    for (std::string word; split >> word;) words.push_back(word);
    const korvel::test::ProcessResult result = korvel::test::RunProcess(KORVEL_SIM_TOOL, words);
    EXPECT_EQ(result.exit_status, 0) << "korvel-sim " << arguments << ": " << result.err;
    return result.out;
}
