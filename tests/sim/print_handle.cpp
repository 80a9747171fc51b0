// Prints the handle Korvel_Connect gives in this process, for tests that hand it to another one.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "device/korvel_library.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    KorvelHandle handle = Korvel_Connect(std::atoi(argv[1]));
    std::printf("%" PRIxPTR "\n", reinterpret_cast<uintptr_t>(handle));
    return handle == nullptr ? 1 : 0;
}
