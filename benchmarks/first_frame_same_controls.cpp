// The same-controls dialog's start-up, ended after the first frame.
#include "benchmarks/first_frame_watcher.h"
#include "benchmarks/same_controls_dialog.h"

int main(int argc, char** argv) {
    return korvel::bench::RunToFirstFrame<korvel::bench::SameControlsDialog>(argc, argv);
}
