// For the test and benchmark programs that run on a library of this build tree rather than
// search for one as KorvelCtrl and korvelctl do: it is loaded before main, or the program ends
// saying why.
#include <cstdio>
#include <cstdlib>

#include "device/library_loader.h"

namespace {

const bool kLoaded = [] {
    const korvel::LibraryLoad load =
        korvel::LoadDeviceLibrary({"this program", KORVEL_LIBRARY_AT_START, {}});
    if (!load.library) {
        std::fprintf(stderr, "%s\n", load.diagnosis.c_str());
        std::exit(2);
    }
    return true;
}();

}  // namespace
