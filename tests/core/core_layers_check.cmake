# Fails when the core's layers stop running one way: a file in device/ that includes anything
# but device/ and the standard library, a file in models/ that includes more than device/,
# base/ and models/, Qt in either, or an undefined symbol of the device archive that the models
# archive defines (a declaration in device/ that only models/ can satisfy, used from device/).
# Run with -DSOURCE_DIR=<project> -DDEVICE_ARCHIVE=<file> -DMODELS_ARCHIVE=<file> -DNM=<nm>.
cmake_minimum_required(VERSION 3.22)
set(problems "")

function(check_includes folder allowed)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      set(bad FALSE)
      if(line MATCHES "\"([^/\"]+)/[^\"]*\"")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed)
          set(bad TRUE)
        endif()
      elseif(line MATCHES "\"[^\"]*\"")
        set(bad TRUE)  # every project include names its folder
      elseif(line MATCHES "<Qt?[A-Z]")
        set(bad TRUE)
      endif()
      if(bad)
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        list(APPEND problems "${name}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

check_includes(device "device")
check_includes(models "device;base;models")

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
  if(name IN_LIST models_defines)
    list(APPEND problems "korvel_device needs ${name}, which korvel_models defines")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "the core's layers run back up:\n  ${text}")
endif()
