// The other end of the process tests: does one simple thing its arguments name.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/environment.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = korvel::test::ArgumentsOf(argc, argv);
    const std::string role = args.size() > 1 ? args[1] : "";
    if (role == "args") {
        // One argument a line, between brackets so that spaces at the ends show.
        for (std::size_t i = 2; i < args.size(); ++i) std::printf("[%s]\n", args[i].c_str());
    } else if (role == "env" && args.size() == 3) {
        std::printf("%s\n", korvel::test::GetEnv(args[2]).value_or("(unset)").c_str());
    } else if (role == "copy") {
        std::cout << std::cin.rdbuf();
    } else if (role == "fail" && args.size() == 4) {
        std::fprintf(stderr, "%s\n", args[3].c_str());
        return std::stoi(args[2]);
    } else if (role == "hang") {
        std::this_thread::sleep_for(std::chrono::hours(1));
    } else {
        return 2;
    }
    return 0;
}
