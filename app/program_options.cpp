/*
 * Scans the arguments from left to right for a request for help or the version. The text is
 * returned, not printed, so main can write it and end before it creates the application object.
 */
#include "app/program_options.h"

#include <string_view>

namespace korvel::app {

namespace {

constexpr std::string_view kHelp =
    "Usage: KorvelCtrl [QT-OPTION]...\n"
    "Remote-control Korvel USB video converters (Rimo, Selk, Tarn, Ulvo) in one\n"
    "window: a tab per model and the buttons Read, Apply, Status, Version, Set ID\n"
    "and Get ID.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "Qt's own options are accepted too, such as -platform NAME and -display DISPLAY.\n"
    "\n"
    "Environment:\n"
    "  KORVEL_LIBRARY    the device library to load instead of the simulated one\n"
    "  KORVEL_SIM_BENCH  the simulated library's bench file\n"
    "\n"
    "Exit status: 0 the window was closed; 1 no display to show it on; 2 the device\n"
    "library cannot be used.\n"
    "\n"
    "For scripts and racks see korvelctl(1); the simulated bench, korvel-sim(1).\n";

}  // namespace

std::optional<std::string> InformationAskedFor(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Qt options take a value, which may look like anything.
        if (argument == "-platform" || argument == "-display") {
            // In "-display --help" the second word is the display's value: this step and the
            // loop's own pass over both, so no help is printed.
            ++i;
            continue;
        }
        if (argument == "-h" || argument == "--help" || argument == "-?") return std::string(kHelp);
        if (argument == "-v" || argument == "--version") {
            return std::string("KorvelCtrl ") + KORVEL_VERSION + "\n";
        }
    }
    // Arguments unknown here are passed over without complaint; main hands the same argv to Qt
    // afterwards.
    return std::nullopt;
}

}  // namespace korvel::app
