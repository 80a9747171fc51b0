# cpp-httplib as one target: on Linux Debian's build (libcpp-httplib-dev, a header and a shared
# library); on Windows the single-header form from Debian's source package, whose folder the
# Windows build puts in its prefix of header-only libraries.
add_library(korvel_httplib INTERFACE)
if(WIN32)
  find_path(KORVEL_HTTPLIB_DIR httplib.h REQUIRED)
  target_include_directories(korvel_httplib SYSTEM INTERFACE ${KORVEL_HTTPLIB_DIR})
  target_link_libraries(korvel_httplib INTERFACE ws2_32)
  # The header uses inet_pton and inet_ntop, which the Windows headers declare only from Vista
  # on; older mingw-w64 releases default to XP. Windows 10 is what the zips are made for.
  target_compile_definitions(korvel_httplib INTERFACE _WIN32_WINNT=0x0A00)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(korvel_httplib INTERFACE PkgConfig::CPP_HTTPLIB)
endif()
