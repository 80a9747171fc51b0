// Starts another program and collects what it printed, the same way on POSIX and on Windows.
#ifndef KORVEL_TESTS_SUPPORT_CHILD_PROCESS_H
#define KORVEL_TESTS_SUPPORT_CHILD_PROCESS_H

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel::test {

struct ProcessResult {
    int exit_status = -1;  // -1 when the process did not exit by itself
    std::string out;       // with Windows line ends turned into "\n"
    std::string err;
};

struct ProcessOptions {
    // Added to, or replacing, this process's environment.
    std::map<std::string, std::string> environment;
    // Standard input; the child sees its end after this text.
    std::string input;
    // An existing file standard output goes to instead of being captured (e.g. /dev/full).
    std::string stdout_file;
    // A child still running after this is killed, so that a hang fails the test, not the run.
    std::chrono::milliseconds time_limit = std::chrono::seconds(60);
};

// A running child with its standard streams on pipes; a child still running when this goes
// away is killed.
class ChildProcess {
  public:
    // Paths and arguments are UTF-8.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const ProcessOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const;
    // Ends the child at once, wherever it is, as a crash or a power cut would.
    void Kill();
    // Collects the output to its end and the exit status; a second call answers -1.
    ProcessResult Wait();

    struct State;

  private:
    std::unique_ptr<State> state_;
};

// Runs a program to its end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

// The running program's own file, to start it again in another role.
std::string ThisProgram();

// False for an argument this platform cannot hand to a child unchanged: a Windows command line
// is UTF-16, so its arguments must be valid UTF-8 here.
bool CanPassAsArgument(const std::string& argument);

// A file every write to fails as a full disk does (/dev/full); none on Windows.
std::optional<std::string> FullDevice();

}  // namespace korvel::test

#endif
