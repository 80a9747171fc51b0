# What both mingw-w64 toolchain files share; each sets KORVEL_MINGW_TRIPLET first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER /usr/bin/${KORVEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${KORVEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${KORVEL_MINGW_TRIPLET}-windres)

# Libraries, headers and packages only from the target's folders and the prefixes given on the
# command line (Qt, GoogleTest and the header-only libraries), never from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${KORVEL_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that CMake or CTest start run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)

# GCC 12 warns -Wrestrict inside libstdc++'s own "literal" + std::string at -O2 (GCC bug 105329).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
