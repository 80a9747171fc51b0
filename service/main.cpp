#include <iostream>

#include "base/platform.h"
#include "service/korveld.h"

int main(int argc, char** argv) {
    // Ctrl+C and SIGTERM become stop requests before any thread starts.
    korvel::base::HoldStopRequests();
    std::vector<std::string> arguments = korvel::base::Utf8Arguments(argc, argv);
    arguments.erase(arguments.begin());
    return korvel::service::RunKorveld(arguments, std::cout, std::cerr);
}
