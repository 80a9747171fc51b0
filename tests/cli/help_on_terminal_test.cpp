// Help written to a terminal fits the terminal: each tool started on a pseudo-terminal of a
// given width, with no COLUMNS, as a user's shell starts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TerminalRun {
    int exit_status = -1;
    std::string out;  // line ends as "\n"
};

bool Readable(int terminal, int milliseconds) {
    pollfd ready{terminal, POLLIN, 0};
    return ::poll(&ready, 1, milliseconds) == 1 && (ready.revents & POLLIN) != 0;
}

void ReadSome(int terminal, std::string& out) {
    char buffer[4096];
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got > 0) out.append(buffer, static_cast<std::size_t>(got));
}

TerminalRun RunOnTerminal(const std::string& program, const std::vector<std::string>& arguments,
                          unsigned short columns) {
    TerminalRun run;
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return run;
    const std::string side = ::ptsname(terminal);
    // Held open here too, so that reading never meets a terminal nobody has opened yet.
    const int held = ::open(side.c_str(), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = 50;
    size.ws_col = columns;
    if (held < 0 || ::ioctl(held, TIOCSWINSZ, &size) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        // The terminal becomes the child's standard streams, as a shell's would.
        ::setsid();
        const int own = ::open(side.c_str(), O_RDWR);
        if (own < 0) ::_exit(126);
        for (int stream = 0; stream < 3; ++stream) ::dup2(own, stream);
        ::unsetenv("COLUMNS");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (child > 0) {
        if (Readable(terminal, 50)) {
            ReadSome(terminal, run.out);
        } else if (::waitpid(child, &status, WNOHANG) == child) {
            while (Readable(terminal, 0)) ReadSome(terminal, run.out);
            if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
            break;
        } else if (std::chrono::steady_clock::now() > give_up) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
    }
    ::close(held);
    ::close(terminal);
    run.out.erase(std::remove(run.out.begin(), run.out.end(), '\r'), run.out.end());
    return run;
}

std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        longest = std::max(longest, end - start);
    }
    return longest;
}

struct TerminalCase {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    unsigned short columns;
};

void PrintTo(const TerminalCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpOnTerminalTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(HelpOnTerminalTest, FitsTheTerminalsWidth) {
    const TerminalCase& c = GetParam();
    const TerminalRun run = RunOnTerminal(c.program, c.arguments, c.columns);
    EXPECT_EQ(run.exit_status, 0) << run.out;
    EXPECT_NE(run.out.find("Usage: "), std::string::npos) << run.out;
    EXPECT_LE(LongestLine(run.out), c.columns) << run.out;
    // Written for this terminal, not for 80 columns whatever it is.
    EXPECT_GT(LongestLine(run.out), c.columns - 12u) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, HelpOnTerminalTest,
    ::testing::Values(TerminalCase{"KorvelctlAt60", KORVELCTL_PATH, {"--help"}, 60},
                      TerminalCase{"KorvelctlApplyAt100", KORVELCTL_PATH, {"apply", "--help"}, 100},
                      TerminalCase{"KorvelSimAt60", KORVEL_SIM_PATH, {"--help-all"}, 60},
                      TerminalCase{"KorvelSimAt100", KORVEL_SIM_PATH, {"--help-all"}, 100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
