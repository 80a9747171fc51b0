/*
 * Starts a program with fork and execv, collects its two output streams through pipes and reports
 * how it ended. The parent reads both pipes to their end before it waits for the child, so a child
 * with much to say is never left blocked on a full pipe. The result starts with exit status -1,
 * which stays when no child could be started or when a signal ended it.
 */
#include "tests/cli/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace korvel::test {

namespace {

// Handed to alarm in the child. A pending alarm survives execv, so it still ends the program that
// replaces the child.
constexpr unsigned kLongestRunSeconds = 60;

// Both pipes are drained together so a chatty child cannot block on a full one.
void Drain(int out_fd, int err_fd, ProcessResult& result) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // An entry closed earlier has fd -1, which poll skips. Any event leads to a read, not
            // just POLLIN, because a hang-up may be reported alone and the read of 0 bytes is what
            // closes that pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const std::string& stdout_file) {
    int out_pipe[2];
    int err_pipe[2];
    ProcessResult result;
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return result;

    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) ::close(fd);
        return result;
    }
    if (pid == 0) {
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::dup2(err_pipe[1], STDERR_FILENO);
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) ::close(fd);
        if (!stdout_file.empty()) {
            // Opened without O_CREAT, so the file must already exist; otherwise the child exits
            // with 126. A failed execv gives 127.
            const int file = ::open(stdout_file.c_str(), O_WRONLY);
            if (file < 0) ::_exit(126);
            ::dup2(file, STDOUT_FILENO);
            ::close(file);
        }
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv reads the argument list up to a null pointer.
        argv.push_back(nullptr);
        // A program that hangs is killed (exit status -1) instead of hanging the test.
        ::alarm(kLongestRunSeconds);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The parent's own write ends have to be closed by now: while one is open, the read never
    // reports the end of the stream and this would not return.
    Drain(out_pipe[0], err_pipe[0], result);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal, the alarm's included, fails this check and keeps the -1.
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    return result;
}

}  // namespace korvel::test
