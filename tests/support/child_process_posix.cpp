/*
 * Starts a child with fork and execve, its standard streams on pipes, and gathers what it prints.
 * The constructor makes the pipes, forks and keeps this process's ends in State; Wait then moves
 * input and output in one poll loop, reaps the child and clears the pid. Started, Kill and the
 * destructor go by that pid, so a positive value means a child Wait has not yet reaped. The
 * deadline is set in the constructor but enforced in Wait.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <thread>

#include "tests/support/child_process.h"

extern char** environ;

namespace korvel::test {

namespace {

using Clock = std::chrono::steady_clock;

// "NAME=value" strings: this process's environment with `changes` applied.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& changes) {
    // Names are compared whole, so a change to PATH leaves PATHX alone; a changed name is dropped
    // here and added once below.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (changes.count(text.substr(0, text.find('='))) == 0) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are used; execve
// needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline already past gives 0, since poll takes a negative number as no limit at all.
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// The words a program is started with: under an emulator (see CMakeLists.txt), the emulator's
// first.
std::vector<std::string> CommandWords(const std::string& program) {
#ifdef KORVEL_TEST_EMULATOR
    std::vector<std::string> words = {KORVEL_TEST_EMULATOR};
#else
    std::vector<std::string> words;
#endif
    words.push_back(program);
    return words;
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

struct ChildProcess::State {
    pid_t pid = -1;
    int in = -1;  // our ends of the child's streams
    int out = -1;
    int err = -1;
    bool killed = false;
    std::string input;
    std::size_t written = 0;
    Clock::time_point deadline;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const ProcessOptions& options)
    : state_(std::make_unique<State>()) {
    state_->input = options.input;
    state_->deadline = Clock::now() + options.time_limit;
    // Everything the child needs is made before fork: between fork and exec only
    // async-signal-safe calls are allowed, and the test may have threads.
    std::vector<std::string> argv_texts = CommandWords(program);
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_texts = ChildEnvironment(options.environment);
    std::vector<char*> argv = Pointers(argv_texts);
    std::vector<char*> envp = Pointers(env_texts);
    const char* stdout_file = options.stdout_file.empty() ? nullptr : options.stdout_file.c_str();

    // O_CLOEXEC keeps these descriptors out of the executed program; the copies dup2 makes do not
    // carry the flag and stay open.
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) return;
    if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) {
        for (int fd : {in_pipe[0], in_pipe[1]}) ::close(fd);
        return;
    }
    // A child that stops reading its input must not end the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    state_->pid = ::fork();
    // The child leaves by execve or by _exit, which does not flush output buffers copied from this
    // process. As fork has succeeded by then, a program that cannot be executed still counts as
    // started and shows in Wait as status 127, an output file that does not open as 126.
    if (state_->pid == 0) {
        ::dup2(in_pipe[0], STDIN_FILENO);
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::dup2(err_pipe[1], STDERR_FILENO);
        if (stdout_file != nullptr) {
            const int file = ::open(stdout_file, O_WRONLY);
            if (file < 0) ::_exit(126);
            ::dup2(file, STDOUT_FILENO);
        }
        ::signal(SIGPIPE, SIG_DFL);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The child's ends had to be closed here first: a write end still open in this process would
    // keep out and err from ever reaching their end.
    state_->in = in_pipe[1];
    state_->out = out_pipe[0];
    state_->err = err_pipe[0];
    if (state_->pid < 0) {
        CloseFd(state_->in);
        CloseFd(state_->out);
        CloseFd(state_->err);
        return;
    }
    ::fcntl(state_->in, F_SETFL, O_NONBLOCK);
    // With nothing to send, closing at once is what lets the child see the end of its input.
    if (state_->input.empty()) CloseFd(state_->in);
}

ChildProcess::~ChildProcess() {
    if (state_->pid > 0) {
        Kill();
        Wait();
    }
}

bool ChildProcess::Started() const {
    return state_->pid > 0;
}

// Only sends the signal and leaves the pid set, so Wait must still follow to reap the child.
void ChildProcess::Kill() {
    if (state_->pid <= 0 || state_->killed) return;
    ::kill(state_->pid, SIGKILL);
    state_->killed = true;
}

ProcessResult ChildProcess::Wait() {
    ProcessResult result;
    State& s = *state_;
    if (s.pid <= 0) return result;
    // All streams are served together so that a chatty child never blocks on a full pipe.
    while (s.in >= 0 || s.out >= 0 || s.err >= 0) {
        // poll skips negative descriptors and leaves their revents at 0, so a closed stream simply
        // drops out.
        pollfd fds[3] = {{s.in, POLLOUT, 0}, {s.out, POLLIN, 0}, {s.err, POLLIN, 0}};
        // Once the child is killed the deadline has done its work, and the loop just drains the
        // pipes to their end.
        const int ready = ::poll(fds, 3, s.killed ? -1 : MillisecondsUntil(s.deadline));
        if (ready < 0 && errno != EINTR) break;
        if (ready == 0) {
            Kill();
            continue;
        }
        if (fds[0].revents != 0) {
            // The pipe is non-blocking, so this takes what fits and the rest waits for a later
            // round. A child that closed its input gives EPIPE, which ends the writing but not the
            // collecting.
            const ssize_t n = ::write(s.in, s.input.data() + s.written, s.input.size() - s.written);
            if (n > 0) s.written += static_cast<std::size_t>(n);
            const bool refused = n < 0 && errno != EAGAIN && errno != EINTR;
            if (refused || s.written == s.input.size()) CloseFd(s.in);
        }
        std::string* sinks[2] = {&result.out, &result.err};
        int* fds_of[2] = {&s.out, &s.err};
        for (int i = 0; i < 2; ++i) {
            if (fds[i + 1].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(*fds_of[i], buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                CloseFd(*fds_of[i]);
            }
        }
    }
    // A child may close its streams and still run on.
    int status = 0;
    // WNOHANG answers 0 while the child runs; a blocking wait could not notice the deadline.
    while (::waitpid(s.pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= s.deadline) Kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal, or one Kill was called on, keeps the -1.
    if (WIFEXITED(status) && !s.killed) result.exit_status = WEXITSTATUS(status);
    // The system may reuse a reaped pid, so nothing may signal it after this.
    s.pid = -1;
    return result;
}

}  // namespace korvel::test
