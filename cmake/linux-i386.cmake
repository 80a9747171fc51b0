# Builds for 32-bit x86 Linux with the system's own GCC and -m32 (g++-multilib), the build a
# vendor's 32-bit libKorvelAPI.so needs. Nothing 32-bit runs natively here: programs that CMake
# or CTest start run under qemu-i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER /usr/bin/gcc)
set(CMAKE_CXX_COMPILER /usr/bin/g++)
set(CMAKE_C_FLAGS_INIT -m32)
# GCC 12 warns -Wrestrict inside libstdc++'s own "literal" + std::string at -O2 (GCC bug 105329).
set(CMAKE_CXX_FLAGS_INIT "-m32 -Wno-restrict")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)

# Libraries from the multilib folders and the prefixes given on the command line (GoogleTest
# built for -m32), never the 64-bit ones the host's packages leave in /usr/lib/x86_64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_SYSTEM_LIBRARY_PATH /usr/lib32 /lib32 /usr/lib/gcc/x86_64-linux-gnu/12/32)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu
    /usr/lib/x86_64-linux-gnu/cmake/GTest)

# The loader is the one libc6-i386 installs; -L / lets qemu-i386 find it and the 32-bit
# libraries by their usual paths.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-i386 -L /)
