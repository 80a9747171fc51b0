#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/environment.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    int exit_status;
    std::string out;  // a part of standard output
    std::string err;  // a part of standard error; empty: it must be empty
};

// The built program without any display at all: --help and --version need none.
class ProgramOptionsTest : public ::testing::TestWithParam<OptionCase> {
  protected:
    void SetUp() override {
        for (const char* name : kDisplayVariables) {
            saved_.push_back(korvel::test::GetEnv(name));
            korvel::test::UnsetEnv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) korvel::test::SetEnv(kDisplayVariables[i], *saved_[i]);
        }
    }

  private:
    static constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY",
                                                        "QT_QPA_PLATFORM"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_P(ProgramOptionsTest, AnswersWithoutADisplay) {
    const korvel::test::ProcessResult result =
        korvel::test::RunProcess(KORVELCTRL_PROGRAM, GetParam().arguments);
    EXPECT_EQ(result.exit_status, GetParam().exit_status) << result.err;
    EXPECT_THAT(result.out, HasSubstr(GetParam().out));
    if (GetParam().err.empty()) {
        EXPECT_THAT(result.err, IsEmpty());
    } else {
        EXPECT_THAT(result.err, HasSubstr(GetParam().err));
    }
}

std::vector<OptionCase> OptionCases() {
    std::vector<OptionCase> cases = {
        {"Help", {"--help"}, 0, "Usage: KorvelCtrl [QT-OPTION]...\n", ""},
        {"ShortHelp", {"-h"}, 0, "  -v, --version  print the version and exit\n", ""},
        {"HelpAfterAQtOption", {"-platform", "xcb", "--help"}, 0, "Usage: KorvelCtrl", ""},
        {"Version", {"--version"}, 0, "KorvelCtrl " KORVEL_TEST_VERSION "\n", ""},
        {"ShortVersion", {"-v"}, 0, "KorvelCtrl " KORVEL_TEST_VERSION "\n", ""},
    };
#ifndef _WIN32
    // Anything else, a value of a Qt option included, still wants a window. Windows always has
    // a display, so there the window would open.
    cases.push_back({"Window", {}, 1, "", "KorvelCtrl: no display"});
    cases.push_back(
        {"HelpAsAQtOptionsValue", {"-display", "--help"}, 1, "", "KorvelCtrl: no display"});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Options, ProgramOptionsTest, ::testing::ValuesIn(OptionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every line of the help fits a terminal of 80 columns.
TEST(ProgramHelpTest, FitsEightyColumns) {
    const korvel::test::ProcessResult result = korvel::test::RunProcess(KORVELCTRL_PROGRAM, {"-h"});
    std::size_t start = 0;
    for (std::size_t end; (end = result.out.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LE(end - start, 80u) << result.out.substr(start, end - start);
    }
}

}  // namespace
