// The same-controls dialog's start-up, ended after the first frame.
#include "bench/first_frame_watcher.h"
#include "bench/same_controls_dialog.h"

int main(int argc, char** argv) {
    return korvel::bench::RunToFirstFrame<korvel::bench::SameControlsDialog>(argc, argv);
}
