/*
 * Converts the process arguments to UTF-8, drops the program name and exits with RunKorvelctl's
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "base/platform.h"
#include "cli/korvelctl.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments = korvel::base::Utf8Arguments(argc, argv);
    arguments.erase(arguments.begin());
    return korvel::cli::RunKorvelctl(arguments, std::cout, std::cerr);
}
