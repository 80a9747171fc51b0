// The bare dialog's start-up, ended after the first frame.
#include "bench/bare_dialog.h"
#include "bench/first_frame_watcher.h"

int main(int argc, char** argv) {
    return korvel::bench::RunToFirstFrame<korvel::bench::BareDialog>(argc, argv);
}
