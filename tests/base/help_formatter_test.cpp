// The help and the usage messages of a small parser of the kind the tools build: what the
// parser would say itself (INT, REQUIRED, Excludes, "is required") said in the tools' words.
#include "base/help_formatter.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "base/usage_message.h"

namespace korvel::base {
namespace {

// A program with a command of each kind: options with and without a value name, a range, a
// required option, one needing another, two excluding each other, positionals.
class Demo {
  public:
    explicit Demo(std::size_t width) : app_("Demo of the help.", "demo") {
        app_.add_option("-l,--level", level_, "the level, 1 to 5")->check(CLI::Range(1, 5));
        app_.add_option("--count", count_, "how many");
        app_.add_option("--file", file_, "read FILE")->type_name("FILE")->required();
        CLI::Option* to = app_.add_option("--to", to_, "the end")->type_name("WHEN");
        app_.add_option("--from", from_, "the start")->type_name("WHEN")->needs(to);
        CLI::Option* quiet = app_.add_flag("--quiet", quiet_, "say less");
        app_.add_flag("--loud", loud_, "say more, in a voice that carries across the room")
            ->excludes(quiet);
        app_.footer("Exit status: 0 fine; 1 not fine; 2 a bad command line.");
        app_.add_subcommand("run", "run the words")
            ->add_option("WORD", words_, "words to run")
            ->type_name("WORD");
        app_.add_subcommand("show", "show one name")
            ->add_option("NAME", name_, "the name")
            ->required();
        UseProjectHelp(app_, width);
    }

    // The help asked for, or the usage message of a refusal.
    std::string Run(std::vector<std::string> arguments) {
        std::vector<const char*> argv{"demo"};
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        try {
            app_.parse(static_cast<int>(argv.size()), argv.data());
        } catch (const CLI::CallForHelp&) {
            return app_.help();
        } catch (const CLI::ParseError& e) {
            return UsageMessage(e, app_);
        }
        return "";
    }

  private:
    CLI::App app_;
    int level_ = 1;
    int count_ = 0;
    std::string file_;
    std::string to_;
    std::string from_;
    bool quiet_ = false;
    bool loud_ = false;
    std::vector<std::string> words_;
    std::string name_;
};

TEST(HelpFormatterTest, ProgramHelpInTheToolsWords) {
    EXPECT_EQ(Demo(50).Run({"--help"}),
              "Usage: demo --file FILE [OPTIONS] COMMAND ...\n"
              "Demo of the help.\n"
              "\n"
              "Options:\n"
              "  -h, --help       print this help and exit\n"
              "  -l, --level LEVEL\n"
              "                   the level, 1 to 5\n"
              "      --count COUNT\n"
              "                   how many\n"
              "      --file FILE  read FILE (required)\n"
              "      --to WHEN    the end\n"
              "      --from WHEN  the start\n"
              "      --quiet      say less\n"
              "      --loud       say more, in a voice that\n"
              "                   carries across the room\n"
              "\n"
              "Commands:\n"
              "  run              run the words\n"
              "  show             show one name\n"
              "\n"
              "Exit status: 0 fine; 1 not fine; 2 a bad command\n"
              "line.\n");
}

TEST(HelpFormatterTest, CommandHelpLeavesTheProgramsFooterOut) {
    EXPECT_EQ(Demo(50).Run({"--file", "f", "show", "--help"}),
              "Usage: demo show [OPTIONS] NAME\n"
              "show one name\n"
              "\n"
              "Arguments:\n"
              "  NAME        the name\n"
              "\n"
              "Options:\n"
              "  -h, --help  print this help and exit\n");
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

class UsageMessageTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UsageMessageTest, SaysWhatIsWrongAndWhatToGive) {
    EXPECT_EQ(Demo(80).Run(GetParam().arguments), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, UsageMessageTest,
    ::testing::Values(
        RefusalCase{"Required", {}, "demo needs --file FILE: read FILE (see demo --help)"},
        RefusalCase{"RequiredArgument",
                    {"--file", "f", "show"},
                    "show needs NAME: the name (see demo show --help)"},
        RefusalCase{"OutOfRange",
                    {"--file", "f", "-l", "9"},
                    "--level: \"9\" is out of range; give a number from 1 to 5 (see demo --help)"},
        RefusalCase{"NotANumber",
                    {"--file", "f", "--count", "x"},
                    "--count: \"x\" is not a valid COUNT (see demo --help)"},
        RefusalCase{"ValueMissing",
                    {"--file", "f", "--level"},
                    "--level needs a value: LEVEL (see demo --help)"},
        RefusalCase{"GivenTwice",
                    {"--file", "f", "--count", "1", "--count", "2"},
                    "--count is given 2 times; give it once (see demo --help)"},
        RefusalCase{
            "Needs", {"--file", "f", "--from", "a"}, "--from needs --to as well (see demo --help)"},
        RefusalCase{"Excludes",
                    {"--file", "f", "--loud", "--quiet"},
                    "--quiet and --loud cannot be given together; leave one out (see demo "
                    "--help)"},
        RefusalCase{"FlagWithValue",
                    {"--file", "f", "--quiet=maybe"},
                    "--quiet takes no value, not \"maybe\" (see demo --help)"},
        RefusalCase{"ExtraArgument",
                    {"--file", "f", "show", "a", "b"},
                    "show takes only NAME: remove \"b\" (see demo show --help)"},
        // Named first, though the required --file is missing too.
        RefusalCase{"UnknownOption",
                    {"--lound"},
                    "demo has no option --lound (did you mean --loud?) (see demo --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::base
