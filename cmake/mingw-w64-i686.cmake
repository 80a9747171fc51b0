# Cross-builds for 32-bit Windows, for a vendor's 32-bit KorvelAPI.dll (scripts/windows.sh
# --arch i686, which CI runs; nothing 32-bit runs here, so the zip is checked statically).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(KORVEL_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
