/*
 * Runs the korvelctl program as a child process against the fixture libraries and checks its exit
 * status, standard output and standard error. The tests go through Korvelctl, which completes the
 * environment and returns the finished process's result. A library is named either by --library or
 * by KORVEL_LIBRARY, and a parameterised test covers the files that cannot be used as one,
 * expecting exit status 10 and a single line of explanation. JSON output is parsed and looked up
 * by key, so its layout does not matter.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/loader/fixture_paths.h"
#include "tests/support/child_process.h"

namespace {

using korvel::test::FixturePath;
using korvel::test::ProcessResult;

const std::string kFile = KORVEL_FIXTURE_FILE;
constexpr int kLibraryExit = 10;

ProcessResult Korvelctl(const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment = {}) {
    korvel::test::ProcessOptions options;
    options.environment = environment;
    // emplace leaves an existing entry alone, so a KORVEL_LIBRARY given by the test survives and
    // this default is added only when the test gave none.
    options.environment.emplace("KORVEL_LIBRARY", "");
    return korvel::test::RunProcess(KORVELCTL_PATH, arguments, options);
}

TEST(KorvelctlLibrary, ReadsAndAppliesThroughTheNamedLibrary) {
    const std::string library = FixturePath("cdecl");
    const ProcessResult apply =
        Korvelctl({"--library", library, "apply", "-m", "selk", "--verify", "--defaults"});
    EXPECT_EQ(apply.exit_status, 0) << apply.err;
    // This is a new process, and the fixture keeps its words in memory, so nothing applied to selk
    // above carries over into this read.
    const ProcessResult read = Korvelctl({"--library", library, "read", "-m", "ulvo", "--json"});
    ASSERT_EQ(read.exit_status, 0) << read.err;
    EXPECT_TRUE(read.err.empty());
    EXPECT_FALSE(nlohmann::json::parse(read.out).at("fields").empty());
}

struct UnusableCase {
    const char* name;
    std::string variant;
    bool by_variable;  // KORVEL_LIBRARY instead of --library
    // The start of the message after "korvelctl: "; the text that follows it is not compared.
    std::string expected;
};

// Named in the test log by its case, not its bytes.
void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

class KorvelctlUnusableLibrary : public testing::TestWithParam<UnusableCase> {};

// One line on stderr naming the file and the fault, its own exit status, no output, no call.
TEST_P(KorvelctlUnusableLibrary, SaysWhyWithItsOwnExitStatus) {
    const UnusableCase& c = GetParam();
    const std::string path = FixturePath(c.variant);
    const ProcessResult result =
        c.by_variable ? Korvelctl({"status", "-m", "rimo"}, {{"KORVEL_LIBRARY", path}})
                      : Korvelctl({"--library", path, "status", "-m", "rimo"});
    EXPECT_EQ(result.exit_status, kLibraryExit);
    EXPECT_TRUE(result.out.empty()) << result.out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(result.err.rfind("korvelctl: " + c.expected, 0), 0u) << result.err;
    // The first newline must also be the last character, which rules out a second line and an
    // unfinished one.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

std::vector<UnusableCase> UnusableCases() {
    std::vector<UnusableCase> cases{
        {"FunctionMissing", "without_apply", false,
         kFile + " lacks 1 of the twelve device functions: Korvel_Apply ("},
        {"NotALibrary", "text", true, kFile + " is not a library"},
        {"Missing", "none", true, "the device library named by KORVEL_LIBRARY ("},
    };
#ifdef KORVEL_OTHER_WIDTH_FIXTURE
    // A library of the other width exists only in builds that define this macro, so the case is
    // added at run time instead of standing in the list above.
    cases.push_back({"OtherWidth", "other_width", false,
                     kFile + " is a 32-bit library and this korvelctl is 64-bit: use "});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KorvelctlUnusableLibrary, testing::ValuesIn(UnusableCases()),
                         [](const testing::TestParamInfo<UnusableCase>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // and made of letters, digits and underscores.
                             return info.param.name;
                         });

TEST(KorvelctlLibrary, LibraryCommandNamesFileWidthConventionAndFunctions) {
    const ProcessResult result =
        Korvelctl({"--library", FixturePath("cdecl"), "library", "--json"});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    const std::string file = json.at("file");
    EXPECT_NE(file.find("cdecl"), std::string::npos) << file;
    // Compares the tail of the path, since the folder before the file name depends on where the
    // fixtures were built.
    EXPECT_EQ(file.substr(file.size() - kFile.size()), kFile);
    EXPECT_EQ(json.at("found_by"), "--library");
    EXPECT_EQ(json.at("bits"), korvel::test::kProgramBits);
    EXPECT_EQ(json.at("convention"), "cdecl");
    ASSERT_EQ(json.at("functions").size(), 12u);
    EXPECT_EQ(json.at("functions").at("Korvel_ReadSettingEx"), "Korvel_ReadSettingEx");
    // One unit for each model, as the fixture's Korvel_GetDeviceCount reports for models 0 to 3.
    EXPECT_EQ(json.at("units"), nlohmann::json::parse(R"({"rimo":1,"selk":1,"tarn":1,"ulvo":1})"));

    const ProcessResult text = Korvelctl({"--library", FixturePath("cdecl"), "library"});
    ASSERT_EQ(text.exit_status, 0) << text.err;
    EXPECT_NE(text.out.find("\nwidth: " + std::to_string(korvel::test::kProgramBits) + "-bit\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\nunits: rimo 1, selk 1, tarn 1, ulvo 1\n"), std::string::npos);
}

// Listing a model's fields needs no library, so completion works whatever is installed.
TEST(KorvelctlLibrary, FieldsNeedNoLibrary) {
    // The variable names a file that makes the status command fail in the cases above, so success
    // here shows that fields does not depend on it.
    const ProcessResult result =
        Korvelctl({"fields", "-m", "tarn", "--names"}, {{"KORVEL_LIBRARY", FixturePath("none")}});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_FALSE(result.out.empty());
}

}  // namespace
