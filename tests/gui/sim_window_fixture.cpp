#include "tests/gui/sim_window_fixture.h"

#include <cstdio>
#include <cstdlib>

void SimWindowTest::SetUp() {
    ASSERT_TRUE(bench_dir.isValid());
    bench = bench_dir.filePath(QStringLiteral("bench.json")).toStdString();
    setenv("KORVEL_SIM_BENCH", bench.c_str(), 1);
    MainWindowTest::SetUp();
}

void SimWindowTest::TearDown() {
    MainWindowTest::TearDown();
    unsetenv("KORVEL_SIM_BENCH");
}

std::string SimWindowTest::Sim(const std::string& arguments) const {
    const std::string command =
        std::string(KORVEL_SIM_TOOL) + " --bench '" + bench + "' " + arguments;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (pipe == nullptr) return output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}
