#ifndef KORVEL_TESTS_CLI_SIM_BENCH_H
#define KORVEL_TESTS_CLI_SIM_BENCH_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace korvel::test {

// A simulated bench of its own in a temporary folder: the default units, shaped with korvel-sim,
// and korvelctl run against it.
class SimBench {
  public:
    SimBench();
    ~SimBench();
    SimBench(const SimBench&) = delete;
    SimBench& operator=(const SimBench&) = delete;

    // With `stdout_file`, korvelctl's standard output goes there instead of being captured.
    ProcessResult Ctl(const std::vector<std::string>& arguments,
                      const std::string& stdout_file = "") const;
    // `program` (korvelctl, or a shell that starts it) running on the bench while the test goes
    // on; its standard output goes to the bench folder's file `stdout_name`, to be read as it
    // grows.
    std::unique_ptr<ChildProcess> Start(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        const std::string& stdout_name) const;
    // Waits until the file holds at least `lines` whole lines (a minute at most, so a hang
    // fails the test) and returns what it holds.
    std::string WaitForLines(const std::string& name, std::size_t lines) const;
    // `program` (korvelctl or korvel-sim) run on the bench to its end, with `environment` added.
    ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment = {}) const;
    // Shapes the bench; a failure here is the test's own mistake.
    void Sim(const std::vector<std::string>& arguments) const;
    // The words a unit holds, by setting index ("rimo:0", "CAM1", ...).
    std::vector<uint32_t> Words(const std::string& unit) const;
    std::string BenchBytes() const;
    // Library calls logged on the bench so far.
    std::size_t LoggedCalls() const;
    // Each logged call as "FUNCTION -> RESULT" (e.g. "Korvel_ReadStatus -> 3"), oldest first.
    std::vector<std::string> CallLog() const;
    // The bench file's path, for a korvelctl started by the test itself.
    std::string BenchPath() const { return bench_; }
    // A file in the bench's folder.
    std::string PathOf(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    std::string ReadFile(const std::string& name) const;

  private:
    ProcessOptions OnTheBench() const;

    TempFolder folder_;
    std::string directory_;
    std::string bench_;
};

}  // namespace korvel::test

#endif
