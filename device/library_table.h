// The device library's twelve functions as one table of entry points. Every call the device
// layer makes goes through it, whichever build filled it: a file loaded at start (the simulated
// library, the maker's) or the tests' scripted fake.
#ifndef KORVEL_DEVICE_LIBRARY_TABLE_H
#define KORVEL_DEVICE_LIBRARY_TABLE_H

#include <array>
#include <cstddef>
#include <string_view>

#include "device/library_functions.h"

namespace korvel {

// Only 32-bit x86 has two: cdecl (the caller pops the arguments) and stdcall (the callee does).
// Everywhere else there is one, and kCdecl stands for it.
enum class CallingConvention { kCdecl, kStdcall };

std::string_view CallingConventionName(CallingConvention convention);

struct LibraryTable {
    std::array<void*, kLibraryFunctionCount> entries{};
    CallingConvention convention = CallingConvention::kCdecl;

    void*& operator[](LibraryFunction function) {
        return entries[static_cast<std::size_t>(function)];
    }
    void* operator[](LibraryFunction function) const {
        return entries[static_cast<std::size_t>(function)];
    }
};

// The table the device layer calls through, for the rest of the process. Until one is installed
// every call fails as the library's internal error (a handle of 0 for the connects).
void InstallLibraryTable(const LibraryTable& table);
const LibraryTable& InstalledLibraryTable();
bool LibraryTableInstalled();

}  // namespace korvel

#endif
