/*
 * Checks the process support from outside, by starting the helper program in a role such as
 * "args", "copy" or "hang" and comparing its output and exit status. The cases cover arguments,
 * environment, large input, separate streams, output to a file, the time limit, killing and a
 * missing program. Most go through RunChild; the kill case holds a ChildProcess itself, because it
 * must act between start and Wait.
 */
#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"

namespace korvel::test {
namespace {

ProcessResult RunChild(const std::vector<std::string>& arguments,
                       const ProcessOptions& options = {}) {
    return RunProcess(KORVEL_TEST_CHILD_PATH, arguments, options);
}

// The empty, quoted and backslash-ended arguments are the ones a Windows command line would split
// or merge if they were quoted wrongly.
TEST(ChildProcess, ArgumentsArriveUnchanged) {
    const std::vector<std::string> arguments = {
        "plain",      "two words",       "",      "quote\"inside",
        "trailing\\", "slash\\\" quote", "\ttab", "C:\\Users\\Jürgen\\bench.json",
        "テスト"};
    std::string expected;
    for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
    std::vector<std::string> command{"args"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProcessResult result = RunChild(command);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
}

// An empty optional means the variable is not set in that place.
struct EnvCase {
    const char* name;
    std::optional<std::string> ours;   // in this process
    std::optional<std::string> given;  // in the options
    const char* seen;
};

class ChildEnvironmentTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(ChildEnvironmentTest, IsOursWithTheChanges) {
    const std::string name = "KORVEL_TEST_SUPPORT_VARIABLE";
    const EnvCase& c = GetParam();
    if (c.ours) {
        SetEnv(name, *c.ours);
    } else {
        UnsetEnv(name);
    }
    // Makes sure the starting state is right before the child is blamed for a difference.
    EXPECT_EQ(GetEnv(name), c.ours);
    ProcessOptions options;
    if (c.given) options.environment[name] = *c.given;
    const ProcessResult result = RunChild({"env", name}, options);
    // Leaves the variable unset for whichever case runs next.
    UnsetEnv(name);
    EXPECT_EQ(result.out, std::string(c.seen) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildEnvironmentTest,
    ::testing::Values(EnvCase{"Inherited", "ours", std::nullopt, "ours"},
                      EnvCase{"Added", std::nullopt, "given", "given"},
                      EnvCase{"Replaced", "ours", "given Jürgen", "given Jürgen"},
                      EnvCase{"Absent", std::nullopt, std::nullopt, "(unset)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The megabyte of text is more than a pipe holds by default. The child echoes as it reads, so
// sending all the input before reading any output would leave both sides blocked.
TEST(ChildProcess, InputAndOutputLargerThanAPipeDoNotDeadlock) {
    std::string text;
    while (text.size() < (1u << 20)) text += "line " + std::to_string(text.size()) + "\n";
    ProcessOptions options;
    options.input = text;
    const ProcessResult result = RunChild({"copy"}, options);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, text);
}

TEST(ChildProcess, WithoutInputTheChildSeesItsEnd) {
    const ProcessResult result = RunChild({"copy"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, "");
}

TEST(ChildProcess, ExitStatusAndErrorsAreKeptApart) {
    const ProcessResult result = RunChild({"fail", "3", "it went wrong"});
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "it went wrong\n");
}

TEST(ChildProcess, StandardOutputCanGoToAFile) {
    TempFolder folder("korvel-support-test");
    const std::filesystem::path file = folder.Path() / "out.txt";
    // The file must exist beforehand, as neither platform's code creates it.
    std::ofstream(file).close();
    ProcessOptions options;
    options.stdout_file = file.string();
    const ProcessResult result = RunChild({"args", "into the file"}, options);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, "");
    std::ifstream written(file);
    std::string line;
    std::getline(written, line);
    // Drops a carriage return at the end: in "[into the file]\r" the last other character is at
    // 14, so 15 are kept.
    EXPECT_EQ(line.substr(0, line.find_last_not_of('\r') + 1), "[into the file]");
}

TEST(ChildProcess, OneThatHangsIsKilledAtTheLimit) {
    ProcessOptions options;
    options.time_limit = std::chrono::milliseconds(300);
    // The child sleeps for an hour, so only the limit can end it this soon.
    EXPECT_EQ(RunChild({"hang"}, options).exit_status, -1);
}

TEST(ChildProcess, KilledAnswersMinusOne) {
    ChildProcess child(KORVEL_TEST_CHILD_PATH, {"hang"});
    ASSERT_TRUE(child.Started());
    child.Kill();
    EXPECT_EQ(child.Wait().exit_status, -1);
}

// With fork the child starts and answers 127, while on Windows it never starts and the answer is
// -1; both differ from 0.
TEST(ChildProcess, AProgramThatIsNotThereDoesNotSucceed) {
    TempFolder folder("korvel-support-test");
    EXPECT_NE(RunProcess((folder.Path() / "absent").string(), {}).exit_status, 0);
}

}  // namespace
}  // namespace korvel::test
