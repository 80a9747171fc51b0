# cpp-httplib as one target: on Linux Debian's build (libcpp-httplib-dev, a header and a shared
# library); on Windows the single-header form from Debian's source package, whose folder the
# Windows build puts in its prefix of header-only libraries.
add_library(korvel_httplib INTERFACE)
if(WIN32)
  find_path(KORVEL_HTTPLIB_DIR httplib.h REQUIRED)
  target_include_directories(korvel_httplib SYSTEM INTERFACE ${KORVEL_HTTPLIB_DIR})
  target_link_libraries(korvel_httplib INTERFACE ws2_32)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(korvel_httplib INTERFACE PkgConfig::CPP_HTTPLIB)
endif()
