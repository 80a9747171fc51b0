# Fails when the device archive needs a symbol that the models archive defines: a declaration in
# device/ that only models/ can satisfy, used from device/. Includes alone cannot show that;
# scripts/layer_check.py checks the includes of every folder.
# Run with -DDEVICE_ARCHIVE=<file> -DMODELS_ARCHIVE=<file> -DNM=<nm>.
cmake_minimum_required(VERSION 3.22)
set(problems "")

function(archive_symbols archive option out)
  execute_process(COMMAND "${NM}" -g ${option} "${archive}" OUTPUT_VARIABLE listing
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "${NM} ${option} ${archive} failed")
  endif()
  # Rows read "0000000000000000 T name" or "                 U name"; member headers have no
  # type letter.
  string(REGEX MATCHALL "[ \t][A-Za-z][ \t]+[^ \t\n]+" rows "${listing}")
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^[ \t][A-Za-z][ \t]+" "" name "${row}")
    list(APPEND names "${name}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

archive_symbols("${DEVICE_ARCHIVE}" --undefined-only device_needs)
archive_symbols("${MODELS_ARCHIVE}" --defined-only models_defines)
if(NOT device_needs OR NOT models_defines)
  message(FATAL_ERROR "no symbols read from ${DEVICE_ARCHIVE} or ${MODELS_ARCHIVE}")
endif()
foreach(name IN LISTS device_needs)
  # Type info (_ZTI, _ZTS) lives with a class's first virtual function, the settings record's
  # destructor, which is made in models; the vptr sanitizer has device's code name it on every
  # checked use. That is instrumentation, not a call up: construction would need the vtable or
  # a constructor, and those stay checked.
  if(name MATCHES "^_ZT[IS]")
    continue()
  endif()
  if(name IN_LIST models_defines)
    list(APPEND problems "korvel_device needs ${name}, which korvel_models defines")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "korvel_device reaches up to korvel_models:\n  ${text}")
endif()
