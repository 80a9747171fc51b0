# Cross-builds for 32-bit Windows, for a vendor's 32-bit KorvelAPI.dll. Qt must be built for
# i686 with the same recipe (scripts/windows_qt.sh PREFIX --arch i686). Not built by CI.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(KORVEL_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
