# Fails unless DLL is named KorvelAPI.dll, exports exactly EXPECTED by name, and every program
# in IMPORTERS imports those functions from "KorvelAPI.dll" by name (so the maker's DLL can
# take our place beside them).
get_filename_component(dll_name "${DLL}" NAME)
if(NOT dll_name STREQUAL "KorvelAPI.dll")
  message(FATAL_ERROR "the library is ${dll_name}, not KorvelAPI.dll")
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
set(expected ${EXPECTED})
list(SORT expected)
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "KorvelAPI.dll exports\n  ${exports}\nexpected\n  ${expected}")
endif()

foreach(program IN LISTS IMPORTERS)
  execute_process(COMMAND "${OBJDUMP}" -p "${program}" OUTPUT_VARIABLE imports)
  # One "DLL Name:" block per imported DLL; take the KorvelAPI.dll one.
  string(FIND "${imports}" "DLL Name: KorvelAPI.dll" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${program} does not import KorvelAPI.dll")
  endif()
  string(SUBSTRING "${imports}" ${at} -1 block)
  string(FIND "${block}" "\n\n" end)
  string(SUBSTRING "${block}" 0 ${end} block)
  string(REGEX MATCHALL "Korvel_[A-Za-z]+" used "${block}")
  if(NOT used)
    message(FATAL_ERROR "${program} imports nothing by name from KorvelAPI.dll")
  endif()
  foreach(name IN LISTS used)
    list(FIND expected "${name}" known)
    if(known EQUAL -1)
      message(FATAL_ERROR "${program} imports ${name}, which KorvelAPI.dll does not export")
    endif()
  endforeach()
endforeach()
message(STATUS "KorvelAPI.dll exports: ${exports}")
