# Reads KorvelAPI.dll's and the programs' PE tables (OBJDUMP -p) on the build machine:
#   DEF       the .def file naming the functions the library exports (sim/korvel_api.def)
#   DLL       must be named KorvelAPI.dll and export exactly those, by their plain names, so
#             that the maker's DLL can take its place
#   PROGRAMS  must not import KorvelAPI.dll (they load it at run time from their own folder),
#             and must hold the name of each of those functions, to look it up by
# Every problem found is listed, one a line, before the script fails.
cmake_minimum_required(VERSION 3.22)
if(NOT DEF OR NOT (DLL OR PROGRAMS))
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=... -DDEF=... [-DDLL=...] [-DPROGRAMS=...] "
                      "-P ${CMAKE_SCRIPT_MODE_FILE}")
endif()

# The names after EXPORTS, one a line; comments start with ';', which CMake lists would split.
file(READ "${DEF}" def)
string(REGEX REPLACE ";[^\n]*" "" def "${def}")
string(REGEX REPLACE "^.*EXPORTS" "" def "${def}")
string(REGEX MATCHALL "\n[ \t]*[A-Za-z_][A-Za-z0-9_]*" expected "${def}")
list(TRANSFORM expected STRIP)
list(SORT expected)
list(LENGTH expected expected_count)
if(expected_count EQUAL 0)
  message(FATAL_ERROR "no function to expect in ${DEF}")
endif()

set(problems)
if(DLL)
  get_filename_component(dll_name "${DLL}" NAME)
  if(NOT dll_name STREQUAL "KorvelAPI.dll")
    list(APPEND problems "the library is ${dll_name}, not KorvelAPI.dll")
  endif()
  execute_process(COMMAND "${OBJDUMP}" -p "${DLL}" OUTPUT_VARIABLE table RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
  endif()
  # The name table's rows read "\t[   0] Korvel_Apply".
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\][^\n]*\n)*)"
         _ "${table}")
  # Brackets would confuse CMake's lists: strip the indexes, then split the lines.
  string(REGEX REPLACE "[ \t]*\\[[ 0-9]+\\][ \t]*" "" names "${CMAKE_MATCH_1}")
  string(STRIP "${names}" names)
  string(REPLACE "\n" ";" exports "${names}")
  list(SORT exports)
  if(NOT exports STREQUAL expected)
    set(missing ${expected})
    set(extra ${exports})
    if(exports)
      list(REMOVE_ITEM missing ${exports})
    endif()
    list(REMOVE_ITEM extra ${expected})
    list(LENGTH exports count)
    list(JOIN missing " " missing)
    list(JOIN extra " " extra)
    list(APPEND problems "${dll_name} exports ${count} names, missing: [${missing}], extra: [${extra}]")
  else()
    message(STATUS "${dll_name} exports the ${expected_count} functions by name")
  endif()
endif()

foreach(program IN LISTS PROGRAMS)
  get_filename_component(program_name "${program}" NAME)
  execute_process(COMMAND "${OBJDUMP}" -p "${program}" OUTPUT_VARIABLE imports
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${program} failed")
  endif()
  # Windows matches DLL names without regard to case.
  string(TOLOWER "${imports}" imports)
  if(imports MATCHES "\tdll name: korvelapi\\.dll\n")
    list(APPEND problems "${program_name} imports KorvelAPI.dll: it must load it at run time")
  endif()
  # GetProcAddress takes the plain names as strings: a misspelt one would fail only at run time.
  # Other runs of such bytes (in code, say) prove nothing, so only missing names count.
  file(STRINGS "${program}" held REGEX "^Korvel_[A-Za-z]+$")
  set(unnamed ${expected})
  if(held)
    list(REMOVE_ITEM unnamed ${held})
  endif()
  if(unnamed)
    list(JOIN unnamed " " unnamed)
    list(APPEND problems "${program_name} does not name [${unnamed}] to look up in KorvelAPI.dll")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" problems)
  message(FATAL_ERROR "${problems}")
endif()
