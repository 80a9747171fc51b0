// Prints what Korvel_ReadStatus answers on the single unit of a model, for tests that need a
// call made by another process.
#include <cstdio>
#include <cstdlib>

#include "device/korvel_library.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    KorvelHandle handle = Korvel_Connect(std::atoi(argv[1]));
    uint32_t status_word = 0;
    std::printf("%d\n", static_cast<int>(Korvel_ReadStatus(handle, &status_word)));
    return 0;
}
