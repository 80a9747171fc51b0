#include <iostream>
#include <string>
#include <vector>

#include "cli/korvelctl.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return korvel::cli::RunKorvelctl(arguments, std::cout, std::cerr);
}
