#ifndef KORVEL_TESTS_GUI_SIM_WINDOW_FIXTURE_H
#define KORVEL_TESTS_GUI_SIM_WINDOW_FIXTURE_H

#include <QTemporaryDir>
#include <string>

#include "tests/gui/main_window_fixture.h"

// The main window on the simulated library, each test with a bench of its own in a temporary
// folder, shaped and inspected with korvel-sim.
class SimWindowTest : public MainWindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs korvel-sim on the test's bench with these space-separated arguments and returns what
    // it printed; it must succeed.
    std::string Sim(const std::string& arguments) const;

    QTemporaryDir bench_dir;
    std::string bench;
};

#endif
