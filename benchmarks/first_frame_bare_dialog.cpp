// The bare dialog's start-up, ended after the first frame.
#include "benchmarks/bare_dialog.h"
#include "benchmarks/first_frame_watcher.h"

int main(int argc, char** argv) {
    return korvel::bench::RunToFirstFrame<korvel::bench::BareDialog>(argc, argv);
}
