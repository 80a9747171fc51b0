// The built korveld serving a simulated bench of the test's own on a free loopback port.
#ifndef KORVEL_TESTS_SERVICE_KORVELD_PROCESS_H
#define KORVEL_TESTS_SERVICE_KORVELD_PROCESS_H

#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/cli/sim_bench.h"
#include "tests/support/child_process.h"

namespace korvel::test {

class KorveldProcess {
  public:
    // Polls every 0.1 s and keeps its audit log in the bench's folder; `arguments` come after.
    explicit KorveldProcess(const SimBench& bench, std::vector<std::string> arguments = {});
    ~KorveldProcess();

    bool Serving() const { return port_ > 0; }
    int Port() const { return port_; }
    // A client of its own, with a time limit so a hang fails the test.
    std::unique_ptr<httplib::Client> Client() const;
    // A request to end (SIGTERM) where there is one, else the end a crash would be; then what
    // it printed.
    ProcessResult Stop();
    void Kill();
    std::string AuditLog() const;

  private:
    const SimBench& bench_;
    std::unique_ptr<ChildProcess> child_;
    int port_ = 0;
    bool stopped_ = false;
};

// The lines of korveld's answer to a Server-Sent Events request, collected on a thread of
// their own until the wanted text arrives or time runs out.
class EventStream {
  public:
    explicit EventStream(const KorveldProcess& korveld);
    ~EventStream();
    // Waits (10 s at most) until what arrived contains `text`; answers all that arrived.
    std::string WaitFor(const std::string& text);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace korvel::test

#endif
