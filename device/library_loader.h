// Finds the device library, checks that this program can use it, and installs its functions
// as the table every device call goes through. What goes wrong is said in words a user can act
// on, before any window or command starts.
#ifndef KORVEL_DEVICE_LIBRARY_LOADER_H
#define KORVEL_DEVICE_LIBRARY_LOADER_H

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/library_table.h"

namespace korvel {

struct LibrarySearch {
    std::string program_name;                // named in a diagnosis: "korvelctl", "KorvelCtrl"
    std::optional<std::string> chosen_path;  // korvelctl's --library, UTF-8
    std::string how_to_choose;               // e.g. "--library PATH or KORVEL_LIBRARY=PATH"
};

// A file the search looked at, and why there.
struct LibraryPlace {
    std::string path;    // UTF-8
    std::string origin;  // "--library", "KORVEL_LIBRARY", "the program's folder", ...
};

struct LoadedLibrary {
    std::string path;  // absolute, UTF-8
    std::string origin;
    unsigned bits = 0;
    CallingConvention convention = CallingConvention::kCdecl;
    // How the convention was settled; empty where the platform has only one.
    std::string convention_origin;
    std::array<std::string, kLibraryFunctionCount> symbols;  // the names they were found under
    std::vector<std::pair<std::string, std::string>> version_texts;
};

struct LibraryLoad {
    std::optional<LoadedLibrary> library;  // set when the table is installed
    std::string diagnosis;                 // otherwise, what is wrong and what to do
};

// The files the search will try, in order; --library and KORVEL_LIBRARY name the only one.
std::vector<LibraryPlace> LibraryPlaces(const LibrarySearch& search);

// Loads the first of LibraryPlaces that exists and installs its table.
LibraryLoad LoadDeviceLibrary(const LibrarySearch& search);

// The same checks and installation for a library already in memory, whose symbols `lookup`
// resolves (null for a name it does not have). LoadDeviceLibrary uses it after loading a file.
LibraryLoad InstallResolvedLibrary(const LibraryPlace& place, unsigned bits,
                                   const std::function<void*(const std::string&)>& lookup);

// What LoadDeviceLibrary installed in this process, if it did.
const std::optional<LoadedLibrary>& LoadedDeviceLibrary();

}  // namespace korvel

#endif
