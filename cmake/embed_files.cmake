# Turns files into a C++ source of byte arrays, so a program carries them with no file beside it.
# Script mode, so the Windows cross build needs nothing but CMake on the host:
#   cmake -DOUTPUT=out.cpp -DBASE_DIR=dir -DFILES=a.html,b.js -DNAMESPACE=ns -P embed_files.cmake
# The output defines `std::span<const EmbeddedFile> EmbeddedFiles()` (see service/web_files.h),
# one entry a file, named by its path under BASE_DIR with a leading slash, in the order given.
# It depends on nothing but the files' bytes: the same files give the same source.
foreach(variable OUTPUT BASE_DIR FILES NAMESPACE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "embed_files.cmake: ${variable} is not set")
  endif()
endforeach()

string(REPLACE "," ";" FILES "${FILES}")
set(arrays "")
set(entries "")
set(number 0)
foreach(relative IN LISTS FILES)
  file(READ "${BASE_DIR}/${relative}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Sixteen bytes a line keeps the source readable in a diff.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  # A zero byte after the file's own keeps the array non-empty for an empty file.
  string(APPEND arrays "// ${relative}\nconstexpr unsigned char kFile${number}[] = {\n    ${bytes}0x00};\n\n")
  string(APPEND entries "    {\"/${relative}\", {reinterpret_cast<const char*>(kFile${number}), ${size}}},\n")
  math(EXPR number "${number} + 1")
endforeach()

set(source "// Written by cmake/embed_files.cmake from ${number} files; edit those, not this.
#include \"service/web_files.h\"

namespace ${NAMESPACE} {

namespace {

${arrays}const EmbeddedFile kFiles[] = {
${entries}};

}  // namespace

std::span<const EmbeddedFile> EmbeddedFiles() {
    return kFiles;
}

}  // namespace ${NAMESPACE}
")

file(WRITE "${OUTPUT}" "${source}")
