// Loading a shared library (a .so or a DLL) at run time, and what the platform can tell about
// the file: posix_shared_library.cpp or windows_shared_library.cpp, chosen by the build.
#ifndef KORVEL_BASE_SHARED_LIBRARY_H
#define KORVEL_BASE_SHARED_LIBRARY_H

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace korvel::base {

struct OpenedLibrary {
    void* handle = nullptr;  // null when it could not be loaded
    std::string error;       // the platform's reason, one line
};

// Loads `path` for the rest of the process; nothing is ever unloaded, since its functions stay
// in use. On Windows the DLLs it needs are looked for beside it first, and a failure never
// shows a system dialog.
OpenedLibrary OpenSharedLibrary(const std::filesystem::path& path);

// The exported function or object called `name`, or null.
void* SharedLibrarySymbol(void* library, const std::string& name);

// The running program's own file.
std::filesystem::path ProgramFile();

// The version texts a Windows file carries (product, company, file version), in that order
// and only those it has; none on other platforms.
std::vector<std::pair<std::string, std::string>> FileVersionTexts(
    const std::filesystem::path& path);

}  // namespace korvel::base

#endif
