// What a file's own header says it is, read before it is loaded: a library for which system,
// processor and width. A loader's own error for a file of the wrong kind says little ("wrong
// ELF class", "%1 is not a valid Win32 application"); this says which.
#ifndef KORVEL_DEVICE_LIBRARY_FILE_H
#define KORVEL_DEVICE_LIBRARY_FILE_H

#include <filesystem>
#include <string>

namespace korvel {

enum class BinaryFormat { kUnreadable, kOther, kElf, kPe };

struct LibraryFileFormat {
    BinaryFormat format = BinaryFormat::kUnreadable;
    bool library = false;  // a shared object or a DLL, not a program
    unsigned bits = 0;     // 32 or 64 when known
    std::string machine;   // "x86", "x86-64", "ARM64", ... or "machine 0x1234"
    std::string problem;   // why the file could not be read or is no executable at all
};

LibraryFileFormat ReadLibraryFileFormat(const std::filesystem::path& path);

}  // namespace korvel

#endif
