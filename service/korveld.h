#ifndef KORVEL_SERVICE_KORVELD_H
#define KORVEL_SERVICE_KORVELD_H

#include <ostream>
#include <string>
#include <vector>

namespace korvel::service {

// korveld's exit status.
enum class KorveldExit : int {
    kStopped = 0,   // a stop request (Ctrl+C, SIGTERM) ended it
    kFailed = 1,    // it could not listen, or its audit log cannot be written
    kUsage = 2,     // a bad command line or token file
    kLibrary = 10,  // the device library is missing or cannot be used
};

// The whole program: `arguments` without the program's name. Serves until a stop request.
int RunKorveld(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace korvel::service

#endif
