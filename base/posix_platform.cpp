#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "base/platform.h"

namespace korvel::base {

namespace {

std::filesystem::path HomeFolder() {
    if (std::optional<std::string> home = EnvironmentVariable("HOME")) return *home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

// The held stop signals; empty until HoldStopRequests.
sigset_t& StopSignals() {
    static sigset_t signals = [] {
        sigset_t empty;
        ::sigemptyset(&empty);
        return empty;
    }();
    return signals;
}

bool stop_requested = false;

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void BufferRedirectedOutput() {}

std::optional<std::string> EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return value;
}

std::uint64_t CurrentProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

std::tm UtcTime(std::time_t time) {
    std::tm utc{};
    ::gmtime_r(&time, &utc);
    return utc;
}

void SleepFor(std::chrono::milliseconds duration) {
    if (duration.count() <= 0) return;
    timespec remaining{static_cast<std::time_t>(duration.count() / 1000),
                       static_cast<long>(duration.count() % 1000) * 1000000L};
    // A signal cuts the pause short; sleep on for what is left.
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

std::filesystem::path StateFolder() {
    // A relative XDG_STATE_HOME is invalid and ignored.
    const std::optional<std::string> state_home = EnvironmentVariable("XDG_STATE_HOME");
    const std::filesystem::path state = state_home && state_home->front() == '/'
                                            ? std::filesystem::path(*state_home)
                                            : HomeFolder() / ".local" / "state";
    return state / "korvel";
}

std::string StateFileText(std::string_view name) {
    const std::string file(name);
    return "$XDG_STATE_HOME/korvel/" + file + ", else ~/.local/state/korvel/" + file;
}

// Blocked and collected with sigtimedwait: no handler runs between two steps of the program, and
// a signal that comes while a step runs waits, pending, for the next wait.
void HoldStopRequests() {
    sigset_t& signals = StopSignals();
    for (int stop_signal : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        if (::sigaction(stop_signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaddset(&signals, stop_signal);
    }
    ::sigprocmask(SIG_BLOCK, &signals, nullptr);
}

bool WaitUnlessStopped(std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + duration;
    while (!stop_requested) {
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{static_cast<time_t>(seconds.count()),
                            static_cast<long>((left - seconds) / std::chrono::nanoseconds(1))};
        if (::sigtimedwait(&StopSignals(), nullptr, &wait) > 0) {
            stop_requested = true;
        } else if (errno != EINTR) {
            return false;  // the time is up
        }
    }
    return true;
}

bool StandardOutputClosed() {
    pollfd output{STDOUT_FILENO, 0, 0};
    // A pipe whose reader has gone reports an error even when nothing is asked for.
    return ::poll(&output, 1, 0) == 1 && (output.revents & (POLLERR | POLLHUP)) != 0;
}

std::optional<std::size_t> TerminalLineWidth() {
    if (::isatty(STDOUT_FILENO) == 0) return std::nullopt;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
    return size.ws_col;
}

}  // namespace korvel::base
