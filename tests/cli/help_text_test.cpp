// Every help screen of korvelctl and korvel-sim (--help, --help-all, each command's --help) fits
// the width it was written for and speaks in the tools' words: "-h, --help", values named for
// what they hold, none of the parser's marks, the exit statuses only under the program's --help.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

struct HelpCase {
    std::string name;
    std::string tool;
    std::string width;  // COLUMNS
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Characters, not bytes: a UTF-8 continuation byte takes no column.
std::size_t Columns(std::string_view line) {
    std::size_t columns = 0;
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

// The commands the program's --help lists: "  name  what it does" under "Commands:".
std::vector<std::string> ListedCommands(const std::string& help) {
    std::vector<std::string> commands;
    bool listing = false;
    for (const std::string& line : Lines(help)) {
        if (line == "Commands:") {
            listing = true;
        } else if (listing && line.empty()) {
            break;
        } else if (listing && line.starts_with("  ") && line[2] != ' ') {
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return commands;
}

// The argument library's own words for types and sections, as whole words.
bool HoldsParserWord(const std::string& line) {
    static const std::set<std::string> kParserWords = {
        "TEXT",     "INT",   "UINT",        "FLOAT",      "REQUIRED",
        "Excludes", "Needs", "Positionals", "SUBCOMMAND", "SUBCOMMANDS"};
    std::string word;
    for (const char c : line + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') {
            word += c;
            continue;
        }
        if (kParserWords.contains(word)) return true;
        word.clear();
    }
    return false;
}

class HelpTextTest : public ::testing::TestWithParam<HelpCase> {
  protected:
    ProcessResult Help(const std::vector<std::string>& arguments) const {
        const ProcessResult result =
            bench_.Run(GetParam().tool, arguments, {{"COLUMNS", GetParam().width}});
        EXPECT_EQ(result.exit_status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return result;
    }

    void ExpectInTheToolsWords(const std::string& screen, const std::string& help) const {
        const std::size_t width = std::stoul(GetParam().width);
        for (const std::string& line : Lines(help)) {
            EXPECT_LE(Columns(line), width) << screen << ": " << line;
            EXPECT_FALSE(HoldsParserWord(line)) << screen << ": " << line;
        }
        EXPECT_NE(help.find("\n  -h, --help "), std::string::npos) << screen << ":\n" << help;
        EXPECT_EQ(help.find("-h,--help"), std::string::npos) << screen;
        EXPECT_EQ(help.find("Print this help message"), std::string::npos) << screen;
    }

    SimBench bench_;
};

TEST_P(HelpTextTest, EveryScreenFitsAndSpeaksInTheToolsWords) {
    const std::string help = Help({"--help"}).out;
    const std::vector<std::string> commands = ListedCommands(help);
    ASSERT_GE(commands.size(), 9u) << help;
    ExpectInTheToolsWords("--help", help);
    EXPECT_NE(help.find("\nExit status:"), std::string::npos) << help;
    ExpectInTheToolsWords("--help-all", Help({"--help-all"}).out);
    for (const std::string& command : commands) {
        const std::string command_help = Help({command, "--help"}).out;
        ExpectInTheToolsWords(command + " --help", command_help);
        EXPECT_TRUE(command_help.starts_with("Usage: ")) << command_help;
        // The exit statuses are the program's, said once.
        EXPECT_EQ(command_help.find("Exit status"), std::string::npos) << command_help;
    }
}

// A command's description in the list starts in lower case, as an option's does.
TEST_P(HelpTextTest, CommandsAreDescribedInLowerCase) {
    const std::string help = Help({"--help"}).out;
    bool listing = false;
    for (const std::string& line : Lines(help)) {
        if (line == "Commands:") listing = true;
        if (listing && line.empty()) break;
        if (!listing || !line.starts_with("  ") || line[2] == ' ') continue;
        const std::size_t text = line.find_first_not_of(' ', line.find(' ', 2));
        ASSERT_NE(text, std::string::npos) << line;
        EXPECT_TRUE(line[text] >= 'a' && line[text] <= 'z') << line;
    }
}

const HelpCase kHelpCases[] = {
    {"KorvelctlAt60", KORVELCTL_PATH, "60"},   {"KorvelctlAt80", KORVELCTL_PATH, "80"},
    {"KorvelctlAt100", KORVELCTL_PATH, "100"}, {"KorvelSimAt60", KORVEL_SIM_PATH, "60"},
    {"KorvelSimAt80", KORVEL_SIM_PATH, "80"},  {"KorvelSimAt100", KORVEL_SIM_PATH, "100"},
};

INSTANTIATE_TEST_SUITE_P(Tools, HelpTextTest, ::testing::ValuesIn(kHelpCases),
                         [](const auto& info) { return info.param.name; });

std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    for (const std::string& line : Lines(text)) longest = std::max(longest, Columns(line));
    return longest;
}

class HelpWidthTest : public ::testing::TestWithParam<std::string> {};

// Help into a pipe, with no COLUMNS to say otherwise, is written for 80 columns; COLUMNS wider
// than that is used, not cut back.
TEST_P(HelpWidthTest, APipeGetsEightyColumnsAndColumnsIsHonoured) {
    SimBench bench;
    const std::string unset = bench.Run(GetParam(), {"--help-all"}, {{"COLUMNS", ""}}).out;
    const std::string eighty = bench.Run(GetParam(), {"--help-all"}, {{"COLUMNS", "80"}}).out;
    const std::string wide = bench.Run(GetParam(), {"--help-all"}, {{"COLUMNS", "150"}}).out;
    EXPECT_EQ(unset, eighty);
    EXPECT_LE(LongestLine(eighty), 80u);
    EXPECT_GT(LongestLine(eighty), 70u);
    EXPECT_GT(LongestLine(wide), 100u);
    EXPECT_LE(LongestLine(wide), 150u);
}

INSTANTIATE_TEST_SUITE_P(Tools, HelpWidthTest,
                         ::testing::Values(std::string(KORVELCTL_PATH),
                                           std::string(KORVEL_SIM_PATH)),
                         [](const auto& info) {
                             return info.param == KORVELCTL_PATH ? std::string("Korvelctl")
                                                                 : std::string("KorvelSim");
                         });

}  // namespace
}  // namespace korvel::test
